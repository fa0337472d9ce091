// Where the game's files are: the data it ships and the player's own files.
#pragma once
#include <cstddef>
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
    std::string data;     // Graphic.dat, Sound.dat, Music.dat, Data.dat, font.ttf
    std::string player;   // option.sav, display.cfg
    std::string prefix;
    std::string working;  // the working folder at start, ending in '/', for what the player is told; "" when unknown
    bool noPlayerFolder;  // no home to keep the player's files in: none is read, none is saved
};
extern GameFolders gameFolders;

// A shipped file's path, and a player file's.
std::string dataPath(const char* name);
std::string playerPath(const char* name);

// Whether the run keeps the player's files anywhere.
bool hasPlayerFolder();

enum PlayerFolderStatus {
    playerFolderReady,
    playerFolderNotMade,   // errno says why
    playerFolderNotOwned,  // it, or the nearest folder above it that exists, is another user's
};

// Makes `folder` and its missing parents (mode 0700) for `user`, unless the
// folder belongs to another user, or the nearest existing folder above a
// missing one belongs to a user other than `user` or root: a game started
// through sudo -E must not leave root's folders in the home it came from.
PlayerFolderStatus makeFolderFor(const std::string& folder, unsigned user);

// Saves a player file (normally playerPath of its name) whole, through
// saveFileSafely, into the player's folder, made for this process's user at
// the first save (the working folder is used as it is). A failure is noted as
// a data problem; without a player folder nothing is written and nothing noted.
bool savePlayerFile(const std::string& path, const void* bytes, size_t size);
