// Field drawing: everything that stands on the field, back to front, with its animation.
#pragma once

struct Actor;

// The opening fade the play scene runs at the start of every game; the field
// reads them, the battle flow drives them.
extern int openingCountdown;  // frames left of the opening; -1 idle (also before the first game)
extern int fieldAlpha;        // 0..255: actors during the opening, map objects always

constexpr int flashRampLength = 17;
// Alpha of the flash overlay by an actor's `flash`; it rises to 255 at 8 and falls to 0 at 16.
extern const int flashAlphaRamp[flashRampLength];

constexpr int drawListCapacity = 11;  // 5 members, the boss, 5 map objects

struct DrawEntry {
    Actor* actor;
    int key;  // trunc(y × 100)
};

// Ascending by key with the plain exchange sort: equal keys end up in the
// order this exact procedure leaves them (not a stable sort).
void sortByDepth(DrawEntry* entries, int n);

// One animation step of a character: the attack strip once, else the walking
// cycle; nothing while frozen.
void advanceAnimation(Actor& actor);

// Draws the character's sheet (cell already cut) at its place, with the
// overlay's, the opening's or its own alpha.
void drawActorSprite(Actor& actor, bool isOverlay, float px, float py);

// Draws the active members, the boss and the map objects onto the window in
// depth order, advancing each character's animation. A running flash steps
// one place along the ramp per drawn frame, so a flash set to 16 fades in
// and out over 16 frames.
void drawField();
