// Where this run finds its data and keeps the player's files, chosen once at start.
#include "app/game_folders.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

static const char* const dataFiles[] = {"Graphic.dat", "Sound.dat", "Music.dat", "Data.dat", "font.ttf"};
static const char* const installedBinaryFolder = "/lib/games/hollowmarch";
static const char* const installedDataFolder = "/share/games/hollowmarch/";

// `path` made absolute without symlinks; "" when it does not exist.
static std::string realPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? resolved : "";
}

static bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Whether `folder` ("" for the working one) holds any of the data files, even a broken one.
static bool holdsDataFile(const std::string& folder)
{
    struct stat info;
    for (const char* file : dataFiles)
        if (lstat((folder + file).c_str(), &info) == 0) return true;
    return false;
}

// A build folder's game folder: <build>/game beside <build>/CMakeCache.txt.
static bool inSourceBuild(const std::string& folder)
{
    struct stat info;
    return lstat((folder + "../CMakeCache.txt").c_str(), &info) == 0;
}

static bool endsWith(const std::string& text, const char* end)
{
    size_t n = std::strlen(end);
    return text.size() >= n && text.compare(text.size() - n, n, end) == 0;
}

// $XDG_DATA_HOME/hollowmarch/, else ~/.local/share/hollowmarch/; a relative
// XDG_DATA_HOME is invalid and ignored. "" without either.
static std::string playerFolderFor(const FolderClues& clues)
{
    if (clues.xdgDataHome != nullptr && clues.xdgDataHome[0] == '/') return std::string(clues.xdgDataHome) + "/hollowmarch/";
    if (clues.home != nullptr && clues.home[0] == '/') return std::string(clues.home) + "/.local/share/hollowmarch/";
    return "";
}

bool chooseGameFolders(const FolderClues& clues, GameFolders& folders, std::string& problem)
{
    folders = GameFolders{installWorkingFolder, "", "", ""};
    if (clues.dataOption != nullptr) {
        std::string data = realPath(clues.dataOption);
        if (data.empty() || !isFolder(data)) {
            problem = std::string("--data: ") + clues.dataOption + " is not a folder";
            return false;
        }
        folders.data = data == "/" ? data : data + "/";
        folders.player = playerFolderFor(clues);
        return true;
    }
    char here[PATH_MAX];
    std::string working = getcwd(here, sizeof here) != nullptr ? std::string(here) + "/" : "";
    if (holdsDataFile("")) {
        if (!working.empty() && inSourceBuild(working)) folders.kind = installSourceTree;
        return true;
    }
    std::string binary = clues.executable != nullptr ? realPath(clues.executable) : "";
    std::string binaryFolder = binary.substr(0, binary.rfind('/') + 1);
    if (binaryFolder.empty()) return true;
    std::string withoutSlash = binaryFolder.substr(0, binaryFolder.size() - 1);
    if (endsWith(withoutSlash, installedBinaryFolder)) {
        folders.prefix = withoutSlash.substr(0, withoutSlash.size() - std::strlen(installedBinaryFolder));
        folders.kind = folders.prefix == "/usr" ? installPackage : installPrefix;
        folders.data = (folders.prefix.empty() ? "" : folders.prefix) + installedDataFolder;
        folders.player = playerFolderFor(clues);
        return true;
    }
    if (holdsDataFile(binaryFolder)) {  // a copied or built game started from another folder
        folders.kind = inSourceBuild(binaryFolder) ? installSourceTree : installWorkingFolder;
        folders.data = binaryFolder;
        folders.player = binaryFolder;
    }
    return true;
}

bool findGameFolders(const char* dataOption, std::string& problem)
{
    FolderClues clues = {dataOption, "/proc/self/exe", std::getenv("HOME"), std::getenv("XDG_DATA_HOME")};
    return chooseGameFolders(clues, gameFolders, problem);
}
