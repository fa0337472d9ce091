// The two volume levels and option.sav, where they persist.
#pragma once
#include <cstdint>

constexpr int32_t levelMin = 0;
constexpr int32_t levelMax = 10;
constexpr int32_t levelDefault = 6;

// Levels 0…10; option.sav holds them in this order.
extern int32_t seLevel;   // sound effects
extern int32_t bgmLevel;  // music

// Reads option.sav from the player's folder. A missing or short file keeps
// the defaults (a short or unreadable one is noted as a data problem); a stored
// level outside 0…10 is clamped into it. Without a player folder: the defaults.
void loadOptions();

// Writes option.sav with savePlayerFile, so a crash or a power cut leaves the
// previous file or the new one whole. A failure is noted as a data problem.
void saveOptions();
