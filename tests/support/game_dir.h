// Tests on the real content run inside build/game and save screenshots beside it.
#pragma once
#include <string>

#include "support/test_support.h"

// Enters the game's folder, where its own files lie, and leaves it on destruction.
struct GameDir {
    GameDir();
    ~GameDir();
    std::string previous;
};

// build/screenshots/<name>, the folder created when missing.
std::string screenshotPath(const char* name);

// A scratch folder holding links to the game's files, for tests that let the
// game write option.sav: it lands there, not beside the build.
struct LinkedGameFiles {
    LinkedGameFiles();
    ScratchDir dir;
};

// Runs loading frames until every stage is done (at most 60 frames).
void loadTheGame();
