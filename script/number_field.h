// Numbers read from script lines without scanf's undefined overflow.
#pragma once

// Reads " : <decimal int>" at p, blanks around the colon optional as with
// scanf's " : %d". The number is clamped to lo..hi, so text of any length
// saturates instead of wrapping. On success p moves past the number; false,
// with p and value unchanged, when the colon or the number is missing.
bool readNumberField(const char*& p, int lo, int hi, int& value);

// Reads " : <decimal number>" at p as a speed: finite and above 0, capped at
// `max`. On success p moves past the number; false, with p and value
// unchanged, when the field is missing, not a number, infinite (1e39 counts,
// as it overflows a float), NaN, zero or negative.
bool readSpeedField(const char*& p, float max, float& value);
