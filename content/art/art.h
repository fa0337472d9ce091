// The art generator's families of output files, each written by one function.
#pragma once
#include <string>

// Each returns false when a file could not be written.
bool writeFaceSheets(const std::string& filesDir);
bool writeWindows(const std::string& filesDir);
bool writeBackdrops(const std::string& filesDir);
// The word pictures: Japanese in the game's face (`fontPath`), English in the
// proportional face (`englishFontPath`).
bool writeWords(const std::string& filesDir, const char* fontPath, const char* englishFontPath);
