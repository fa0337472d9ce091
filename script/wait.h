// WAIT's frame count, read from its line without overflow.
#pragma once
#include <string>

// The longest WAIT: ten minutes at 60 frames a second. A longer one would
// only stall its event, and a bound keeps the countdown far from int's limits.
constexpr int waitFramesMax = 60 * 60 * 10;

// Frames of "WAIT : seconds : frames", seconds × 60 + frames, clamped to
// 0..waitFramesMax. A number that is missing or not a number reads as 0 and
// ends the parse, as sscanf would; a number of any length saturates instead
// of wrapping at the edges of int.
int waitFrameCount(const std::string& line);
