// What is drawn over the boss in its turn of the y-order: the ice box while it
// is frozen, and its hit point badge and gauge.
#pragma once

constexpr int bossStartHp = 7000;  // hit points at the start of every game

// Kept by the battle, drawn here; startPlay gives each its start-of-game value.
extern int bossHp;     // may fall a little below 0 before the victory check
extern int bossHpMax;  // gauge scale

// Ice box, HP badge and gauge over the boss at pixel position (px, py).
void drawBossOverlays(float px, float py);
