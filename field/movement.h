// Actor movement: straight moves at constant velocity, tested against the map axis by axis.
#pragma once

struct Actor;

// The way a single-axis step goes; it picks the probe side and the edges crossed.
constexpr int wayLeft  = 0;
constexpr int wayRight = 1;
constexpr int wayUp    = 2;
constexpr int wayDown  = 3;

// Float to int toward zero, as a cast would; values beyond the int range
// saturate and NaN gives 0 instead of being undefined.
int truncToInt(double value);

// Velocity from an angle (radians, y down) and a speed (tiles per frame), for `steps` frames.
void startActorMove(Actor& actor, int steps, float angle, float speed);

// Straight towards (tx, ty) for as many whole steps as fit; a queued move stays.
// A speed of 0 or less (or NaN) starts nothing.
void moveActorTo(Actor& actor, float tx, float ty, float speed);

// Queues the move behind a running one (one slot, the later call wins), or
// starts it at once when the actor stands. A speed of 0 or less starts or queues nothing.
void queueActorMove(Actor& actor, float tx, float ty, float speed);

// Puts the actor at (tx, ty); a running move goes on from there.
void setActorPosition(Actor& actor, float tx, float ty);

// One frame of a move: each axis tested from the old position, a refused one
// stays; facing follows the velocity; a queued move starts when this one ends.
void stepActor(Actor& actor);

// May an actor at (x, y) move by (dx, dy) the given way? Exactly one of dx, dy
// is non-zero. A side cell outside the map takes no part (only the target cell
// is held to the map's bounds).
bool stepAllowed(float x, float y, float dx, float dy, int way);
