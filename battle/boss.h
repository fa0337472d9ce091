// The boss: its patrol, burning, freezing and draining.
#pragma once

#include "battle/script_calls.h"  // igniteBoss, freezeBoss, drainBoss
#include "field/boss_overlays.h"  // its hit points, which the field draws over it

// Battle globals of the boss; startPlay gives each its start-of-game value.
extern int bossWaypoint;             // patrol point last aimed at, 1..6
extern bool bossWaypointDescending;  // the patrol counts down
extern int burnEmitter;              // emitter slot of the flames, -1 none

constexpr int bossPatrolPoints = 6;

// One frame of the boss, after the party's: damage, then freeze or patrol and areas.
void updateBoss();
// When the boss stands, aims it at the next patrol point.
void pickBossWaypoint();

// Water on a burning boss: the fire goes out and its flames die away.
void quenchBoss();
// Flames stop spawning (the vanish); burning itself is left as it is.
void stopBossFlames();

// A new game: full hit points, no flames, the patrol from its first point.
void resetBoss();
