// Where the game's files are: the data it ships and the player's own files.
#include "base/game_paths.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "base/data_problems.h"
#include "base/safe_save.h"

// Builds file paths by putting a folder from gameFolders before a name, and saves player files.
// savePlayerFile first has makeFolderFor check or create the player's folder, then hands the bytes
// to saveFileSafely, turning a failure of either into a data problem.
GameFolders gameFolders = {installWorkingFolder, "", "", "", "", false};

std::string dataPath(const char* name)
{
    return gameFolders.data + name;
}

std::string playerPath(const char* name)
{
    return gameFolders.player + name;
}

bool hasPlayerFolder()
{
    return !gameFolders.noPlayerFolder;
}

PlayerFolderStatus makeFolderFor(const std::string& folder, unsigned user)
{
    if (folder.empty()) return playerFolderReady;
    std::string whole = folder.back() == '/' ? folder : folder + "/";
    unsigned above = 0;  // the owner of the last folder on the way that exists
    // Visits each ancestor from the top: "/a/b/" gives "/a", then "/a/b". Starting at 1 skips the
    // root slash, whose owner is taken as 0.
    for (size_t slash = whole.find('/', 1); slash != std::string::npos; slash = whole.find('/', slash + 1)) {
        const std::string part = whole.substr(0, slash);
        struct stat info;
        if (stat(part.c_str(), &info) == 0) {
            if (!S_ISDIR(info.st_mode)) {
                errno = ENOTDIR;
                return playerFolderNotMade;
            }
            above = info.st_uid;
            continue;
        }
        if (errno != ENOENT) return playerFolderNotMade;
        if (above != user && above != 0) return playerFolderNotOwned;
        // EEXIST is accepted because another process may make the folder after the stat.
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return playerFolderNotMade;
        above = user;
    }
    // Root's folders may be passed through on the way, but the last one must be the user's own.
    return above == user ? playerFolderReady : playerFolderNotOwned;
}

bool savePlayerFile(const std::string& path, const void* bytes, size_t size)
{
    if (gameFolders.noPlayerFolder) return false;  // said once at start
    switch (makeFolderFor(gameFolders.player, (unsigned)geteuid())) {
    case playerFolderReady:
        break;
    case playerFolderNotMade:
        // errno is read at once, before another call can change it.
        noteDataProblem(problemNotSaved, path, nullptr, errno);
        return false;
    case playerFolderNotOwned:
        noteDataProblem(problemNotOwned, path);
        return false;
    }
    if (saveFileSafely(path, bytes, size)) return true;
    noteDataProblem(problemNotSaved, path, nullptr, errno);
    return false;
}
