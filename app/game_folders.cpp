// Where this run finds its data and keeps the player's files, chosen once at start.
#include "app/game_folders.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef HOLLOW_INSTALL_PREFIX
#define HOLLOW_INSTALL_PREFIX "/usr/local"  // CMake's own default, for a build that does not say
#endif

static const char* const dataFiles[] = {"Graphic.dat", "Sound.dat", "Music.dat", "Data.dat", "font.ttf"};
static const char* const installedBinaryFolder = "/lib/games/hollowmarch";
static const char* const installedDataFolder = "/share/games/hollowmarch/";

// `path` made absolute without symlinks; "" when it does not exist.
static std::string realPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) return "";
    std::string whole = resolved;
    std::free(resolved);
    return whole;
}

// The working folder, ending in '/'; "" when it cannot be named (removed, or too deep).
static std::string workingFolder()
{
    char* here = getcwd(nullptr, 0);
    if (here == nullptr) return "";
    std::string folder = here;
    std::free(here);
    return folder == "/" ? folder : folder + "/";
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

static bool isAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// $XDG_DATA_HOME/hollowmarch/, else $HOME/.local/share/hollowmarch/, else the
// same under the password database's home; a relative path is invalid and
// ignored. "" without any.
static std::string playerFolderFor(const FolderClues& clues)
{
    if (isAbsolute(clues.xdgDataHome)) return std::string(clues.xdgDataHome) + "/hollowmarch/";
    if (isAbsolute(clues.home)) return std::string(clues.home) + "/.local/share/hollowmarch/";
    if (isAbsolute(clues.passwordHome)) return std::string(clues.passwordHome) + "/.local/share/hollowmarch/";
    return "";
}

// The player's folder of an installed game or of --data; never the working folder.
static void choosePlayerFolder(const FolderClues& clues, GameFolders& folders, std::string& notes)
{
    folders.player = playerFolderFor(clues);
    if (!folders.player.empty()) return;
    folders.noPlayerFolder = true;
    notes += "hollowmarch: no folder for the player's files (neither XDG_DATA_HOME nor HOME is an absolute path, and "
             "the password database names no home): the volumes and the window's size are not kept\n";
}

// The data of an install under `prefix` ("" for the root).
static void takeInstall(const FolderClues& clues, const std::string& prefix, GameFolders& folders, std::string& notes)
{
    folders.prefix = prefix;
    folders.kind = prefix == "/usr" ? installPackage : installPrefix;
    folders.data = prefix + installedDataFolder;
    choosePlayerFolder(clues, folders, notes);
}

// The build's install prefix without its trailing slashes, "" for the root.
static std::string plainPrefix(const char* prefix)
{
    std::string plain = prefix;
    while (!plain.empty() && plain.back() == '/') plain.pop_back();
    return plain;
}

bool chooseGameFolders(const FolderClues& clues, GameFolders& folders, std::string& problem, std::string& notes)
{
    folders = GameFolders{installWorkingFolder, "", "", "", workingFolder(), false};
    if (clues.dataOption != nullptr) {
        std::string data = realPath(clues.dataOption);
        if (data.empty() || !isFolder(data)) {
            problem = std::string("--data: ") + clues.dataOption + " is not a folder";
            return false;
        }
        folders.data = data == "/" ? data : data + "/";
        choosePlayerFolder(clues, folders, notes);
        return true;
    }
    std::string binary = clues.executable != nullptr ? realPath(clues.executable) : "";
    const int binaryError = errno;
    std::string binaryFolder = binary.substr(0, binary.rfind('/') + 1);
    if (binaryFolder.empty() && clues.executable != nullptr) {
        // No /proc: where the build was meant to be installed, if it is there.
        const std::string unknown = std::string("hollowmarch: the game's own place is unknown (") + clues.executable +
                                    ": " + std::strerror(binaryError) + "): ";
        std::string prefix = clues.installPrefix != nullptr ? plainPrefix(clues.installPrefix) : "";
        if (clues.installPrefix != nullptr && isFolder(prefix + installedDataFolder)) {
            takeInstall(clues, prefix, folders, notes);
            notes = unknown + "reading the data installed in " + folders.data + "\n" + notes;
            return true;
        }
        notes += unknown + "reading the data in the working folder\n";
    }
    std::string withoutSlash = binaryFolder.empty() ? "" : binaryFolder.substr(0, binaryFolder.size() - 1);
    if (!binaryFolder.empty() && endsWith(withoutSlash, installedBinaryFolder)) {
        // Installed: its own data only; a working folder holding a file of the same name is nobody's concern.
        takeInstall(clues, withoutSlash.substr(0, withoutSlash.size() - std::strlen(installedBinaryFolder)), folders, notes);
        return true;
    }
    if (holdsDataFile("")) {
        if (!folders.working.empty() && inSourceBuild(folders.working)) folders.kind = installSourceTree;
        return true;
    }
    if (binaryFolder.empty()) return true;
    if (holdsDataFile(binaryFolder)) {  // a copied or built game started from another folder
        folders.kind = inSourceBuild(binaryFolder) ? installSourceTree : installWorkingFolder;
        folders.data = binaryFolder;
        folders.player = binaryFolder;
    }
    return true;
}

bool findGameFolders(const char* dataOption, std::string& problem, std::string& notes)
{
    const struct passwd* user = getpwuid(getuid());
    FolderClues clues = {dataOption,
                         "/proc/self/exe",
                         std::getenv("HOME"),
                         std::getenv("XDG_DATA_HOME"),
                         user != nullptr ? user->pw_dir : nullptr,
                         HOLLOW_INSTALL_PREFIX};
    return chooseGameFolders(clues, gameFolders, problem, notes);
}
