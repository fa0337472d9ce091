// The boss: its patrol, burning, freezing and draining, and the overlays drawn over it.
#pragma once

constexpr int bossStartHp = 7000;  // hit points at the start of every game

// Battle globals of the boss; startPlay gives each its start-of-game value.
extern int bossHp;                   // may fall a little below 0 before the victory check
extern int bossHpMax;                // gauge scale
extern int bossWaypoint;             // patrol point last aimed at, 1..6
extern bool bossWaypointDescending;  // the patrol counts down
extern int burnEmitter;              // emitter slot of the flames, -1 none

constexpr int bossPatrolPoints = 6;

// One frame of the boss, after the party's: damage, then freeze or patrol and areas.
void updateBoss();
// When the boss stands, aims it at the next patrol point.
void pickBossWaypoint();

// The script's ボス炎上: the sound, and flames and burning unless it already burns visibly.
void igniteBoss();
// The script's ボス凍結: 600 frames standing still.
void freezeBoss();
// Hit points down by `amount`, not below 0.
void drainBoss(int amount);
// Water on a burning boss: the fire goes out and its flames die away.
void quenchBoss();
// Flames stop spawning (the vanish); burning itself is left as it is.
void stopBossFlames();

// Ice box, HP badge and gauge over the boss at pixel position (px, py).
void drawBossOverlays(float px, float py);

// A new game: full hit points, no flames, the patrol from its first point.
void resetBoss();
