// Where the game's files are: the data it ships and the player's own files.
#include "base/game_paths.h"

#include <cerrno>
#include <sys/stat.h>

GameFolders gameFolders = {installWorkingFolder, "", "", ""};

std::string dataPath(const char* name)
{
    return gameFolders.data + name;
}

std::string playerPath(const char* name)
{
    return gameFolders.player + name;
}

bool makePlayerFolder()
{
    const std::string& folder = gameFolders.player;
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (folder.empty()) return true;
    struct stat info;
    if (stat(folder.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    return true;
}
