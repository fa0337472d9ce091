// Where the game's files are: the data it ships and the player's own files.
#pragma once
#include <string>

// How the running game was installed; it decides which fix a report gives.
enum InstallKind {
    installWorkingFolder,  // data in the working folder: a copied folder, the tests
    installSourceTree,     // data in the working folder of a source build (build/game)
    installPrefix,         // cmake --install under some prefix
    installPackage,        // the Debian package, under /usr
};

// For the run. Each folder is "" for the working folder, else absolute and
// ending in '/'. The prefix is the install's, for installPrefix.
struct GameFolders {
    InstallKind kind;
    std::string data;    // Graphic.dat, Sound.dat, Music.dat, Data.dat, font.ttf
    std::string player;  // option.sav, display.cfg
    std::string prefix;
};
extern GameFolders gameFolders;

// A shipped file's path, and a player file's.
std::string dataPath(const char* name);
std::string playerPath(const char* name);

// Creates the player's folder and its parents when missing (the working folder
// always exists). False, with errno set, when it cannot be made.
bool makePlayerFolder();
