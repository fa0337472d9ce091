// Where this run finds its data and keeps the player's files, chosen once at start.
#pragma once
#include <string>

#include "base/game_paths.h"

// What the choice is made from, so a test can give its own.
struct FolderClues {
    const char* dataOption;     // --data DIR, or null
    const char* executable;     // the binary's own path (/proc/self/exe), or null
    const char* home;           // $HOME, or null
    const char* xdgDataHome;    // $XDG_DATA_HOME, or null
    const char* passwordHome;   // the user's home in the password database, or null
    const char* installPrefix;  // where the build was made to be installed, or null
};

// In this order: --data DIR; <prefix>/share/games/hollowmarch for a binary in
// <prefix>/lib/games/hollowmarch, whatever the working folder holds; the
// working folder when it holds a data file (a source build, a copied folder,
// the tests: the player's files stay there too); the binary's own folder when
// it holds a data file; else the working folder. When the binary cannot be
// found (no /proc), an install under the build's own prefix is taken when its
// data folder is there, and `notes` says so.
//
// An installed game and --data keep the player's files in
// $XDG_DATA_HOME/hollowmarch when that is absolute, else in
// $HOME/.local/share/hollowmarch, else under the password database's home;
// made at the first save. Without any of them nothing is saved, and `notes`
// says so. Paths are absolute, without symlinks. `notes` gets whole lines for
// stderr. False, with a line in `problem`, when --data names no folder.
bool chooseGameFolders(const FolderClues& clues, GameFolders& folders, std::string& problem, std::string& notes);

// The same from this process: its binary and its environment, into gameFolders.
bool findGameFolders(const char* dataOption, std::string& problem, std::string& notes);
