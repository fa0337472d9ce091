// Tests on the real content run inside build/game and save screenshots beside it.
#pragma once
#include <string>

// Enters the game's folder, where its own files lie, and leaves it on destruction.
struct GameDir {
    GameDir();
    ~GameDir();
    std::string previous;
};

// build/screenshots/<name>, the folder created when missing.
std::string screenshotPath(const char* name);
