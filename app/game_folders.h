// Where this run finds its data and keeps the player's files, chosen once at start.
#pragma once
#include <string>

#include "base/game_paths.h"

// What the choice is made from, so a test can give its own.
struct FolderClues {
    const char* dataOption;   // --data DIR, or null
    const char* executable;   // the binary's own path (/proc/self/exe), or null
    const char* home;         // $HOME, or null
    const char* xdgDataHome;  // $XDG_DATA_HOME, or null
};

// In this order: --data DIR; the working folder when it holds a data file (a
// source build, a copied folder, the tests: the player's files stay there too);
// <prefix>/share/games/hollowmarch for a binary in <prefix>/lib/games/hollowmarch;
// the binary's own folder when it holds a data file; else the working folder.
// An installed game keeps the player's files in $XDG_DATA_HOME/hollowmarch
// (~/.local/share/hollowmarch), made at the first save. Paths are absolute,
// without symlinks. False, with a line in `problem`, when --data names no folder.
bool chooseGameFolders(const FolderClues& clues, GameFolders& folders, std::string& problem);

// The same from this process: its binary and its environment, into gameFolders.
bool findGameFolders(const char* dataOption, std::string& problem);
