// Saves the way careful programs make them: a fresh temporary file that no
// planted link can redirect, synced before and after the rename, and two
// games saving at once both keeping whole files.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "base/data_problems.h"
#include "base/game_paths.h"
#include "base/safe_save.h"
#include "support/test_support.h"
#include "base/file_calls.h"

namespace {

bool recording = false;
std::vector<std::string> recorded;
std::string failingCall;
int failingError = 0;

std::string pathOfDescriptor(int fd)
{
    char target[4096] = {};
    ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, (size_t)length) : "?";
}

// Whether this call is the one set to fail; it fails once.
bool failsNow(const char* what)
{
    if (failingCall != what) return false;
    failingCall.clear();
    errno = failingError;
    return true;
}

}  // namespace

extern "C" int __real_fsync(int fd);
extern "C" int __real_rename(const char* from, const char* to);

extern "C" int __wrap_fsync(int fd)
{
    if (recording) recorded.push_back("fsync " + pathOfDescriptor(fd));
    if (failsNow("fsync")) return -1;
    return __real_fsync(fd);
}

extern "C" int __wrap_rename(const char* from, const char* to)
{
    if (recording) recorded.push_back(std::string("rename ") + from + " " + to);
    if (failsNow("rename")) return -1;
    return __real_rename(from, to);
}

void startRecordingFileCalls()
{
    recorded.clear();
    recording = true;
}

std::vector<std::string> stopRecordingFileCalls()
{
    recording = false;
    return recorded;
}

void failNextFileCall(const char* what, int error)
{
    failingCall = what;
    failingError = error;
}

std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.push_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

std::string textOf(const std::string& path)
{
    std::vector<char> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool isLink(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool save(const std::string& path, const std::string& text)
{
    return saveFileSafely(path, text.data(), text.size());
}

// Whatever sits at a temporary name beforehand, left by a crash or planted
// there, is neither written through nor removed, and the save succeeds.
TEST(SafeSaveTest, NothingAtATemporaryNameIsFollowedOrTouched)
{
    ScratchDir scratch;
    const std::string s = scratch.path + "/";
    const std::string mine = "option.sav." + std::to_string(getpid()) + "-0.tmp";  // the first name this process tries
    struct Case {
        const char* what;
        std::string at;    // the planted name
        bool link;         // a link to the victim, else a file of its own
    };
    const Case cases[] = {
        {"a link at the old fixed name",     "option.sav.tmp",        true},
        {"a link at this game's first name", mine,                    true},
        {"a stale file at that name",        mine,                    false},
        {"a dangling link at that name",     mine,                    true},
    };
    for (const Case& c : cases) {
        std::remove(c.at.c_str());
        writeFile(s + "victim", bytesOf("victim's own text"));
        const bool dangling = std::string(c.what).find("dangling") != std::string::npos;
        if (!c.link) writeFile(c.at, bytesOf("left by a crash"));
        else ASSERT_EQ(symlink(dangling ? "nowhere" : (s + "victim").c_str(), c.at.c_str()), 0);
        writeFile("option.sav", bytesOf("old"));
        ASSERT_TRUE(save("option.sav", "new levels")) << c.what << ": " << std::strerror(errno);
        EXPECT_EQ(textOf("option.sav"), "new levels") << c.what;
        EXPECT_FALSE(isLink("option.sav")) << c.what << ": the plant was renamed into place";
        EXPECT_EQ(textOf(s + "victim"), "victim's own text") << c.what;
        EXPECT_EQ(isLink(c.at), c.link) << c.what << ": the plant is left as it was";
        if (!c.link) {
            EXPECT_EQ(textOf(c.at), "left by a crash") << c.what;
        }
        std::remove(c.at.c_str());
        EXPECT_EQ(namesIn("."), (std::vector<std::string>{"option.sav", "victim"})) << c.what << ": no temporary file left";
    }
}

// The file is synced before it replaces the old one, and the folder after, so
// a power cut leaves one of the two whole.
TEST(SafeSaveTest, SyncsTheFileThenRenamesThenSyncsTheFolder)
{
    ScratchDir scratch;
    mkdir("player", 0700);
    const std::string path = scratch.path + "/player/display.cfg";
    startRecordingFileCalls();
    ASSERT_TRUE(save(path, "fullscreen=0\nscale=2\n"));
    std::vector<std::string> calls = stopRecordingFileCalls();
    ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
    const std::string temporary = calls[0].substr(6);
    EXPECT_EQ(calls[0].compare(0, 6 + path.size(), "fsync " + path), 0) << "the temporary file, beside it: " << calls[0];
    EXPECT_EQ(calls[1], "rename " + temporary + " " + path);
    EXPECT_EQ(calls[2], "fsync " + scratch.path + "/player");
    EXPECT_EQ(textOf(path), "fullscreen=0\nscale=2\n");
}

// A save that fails at any step leaves the old file as it was, says why, and
// leaves no temporary file behind.
TEST(SafeSaveTest, AFailedStepLeavesTheOldFileAndNoTemporary)
{
    ScratchDir scratch;
    struct Case {
        const char* call;
        int error;
    };
    const Case cases[] = {{"fsync", EIO}, {"rename", EXDEV}};
    for (const Case& c : cases) {
        writeFile("option.sav", bytesOf("old"));
        failNextFileCall(c.call, c.error);
        errno = 0;
        EXPECT_FALSE(save("option.sav", "new")) << c.call;
        EXPECT_EQ(errno, c.error) << c.call;
        EXPECT_EQ(textOf("option.sav"), "old") << c.call;
        EXPECT_EQ(namesIn("."), std::vector<std::string>{"option.sav"}) << c.call;
    }
}

// The file gets the mode a new file gets from the umask, as 0644 would.
TEST(SafeSaveTest, TheFileTakesTheUmasksMode)
{
    ScratchDir scratch;
    for (mode_t mask : {022, 027, 077}) {
        mode_t before = umask(mask);
        std::remove("option.sav");
        bool saved = save("option.sav", "x");
        umask(before);
        ASSERT_TRUE(saved);
        struct stat info;
        ASSERT_EQ(stat("option.sav", &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask) << std::oct << mask;
    }
}

// Two games saving at once: every save of each succeeds, and the file is
// always one of them whole.
TEST(SafeSaveTest, TwoGamesSavingAtOnceBothSucceed)
{
    ScratchDir scratch;
    const int saves = 300;
    pid_t games[2];
    for (int g = 0; g < 2; g++) {
        games[g] = fork();
        ASSERT_GE(games[g], 0);
        if (games[g] == 0) {
            const std::string text(8, g == 0 ? 'a' : 'b');
            int failed = 0;
            for (int i = 0; i < saves; i++)
                if (!save("option.sav", text)) failed++;
            _exit(failed > 100 ? 100 : failed);
        }
    }
    for (pid_t game : games) {
        int status = -1;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves that failed";
    }
    const std::string text = textOf("option.sav");
    EXPECT_TRUE(text == std::string(8, 'a') || text == std::string(8, 'b')) << text;
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"option.sav"});
}

// The player's folder is made for this user only where that user may: never
// inside another user's folder (a game started through sudo -E), never one
// that belongs to someone else; a folder of root's (/tmp) takes anyone's.
// The folders belong to "alice": the test's user, or one root gives them to.
TEST(PlayerFolderOwnerTest, AFolderOfAnotherUserIsNeitherMadeNorWritten)
{
    ScratchDir scratch;
    const std::string s = scratch.path + "/";
    const unsigned root = 0, alice = geteuid() == 0 ? 4242 : (unsigned)geteuid(), bob = alice + 1;
    for (const char* folder : {"home", "home/.local", "made"}) {
        ASSERT_EQ(mkdir((s + folder).c_str(), 0755), 0);
        if (geteuid() == 0) {
            ASSERT_EQ(chown((s + folder).c_str(), alice, alice), 0);
        }
    }
    writeFile(s + "file", bytesOf("x"));
    const std::string inTmp = "/tmp/hollowtest-owner-" + std::to_string(getpid()) + "/";
    struct Case {
        const char* what;
        std::string folder;
        unsigned user;
        PlayerFolderStatus status;
        bool there;  // afterwards
    };
    // clang-format off
    const Case cases[] = {
        {"root through sudo -E, in alice's home", s + "home/.local/share/hollowmarch/", root,  playerFolderNotOwned, false},
        {"bob, in alice's home",                  s + "home/.local/share/hollowmarch/", bob,   playerFolderNotOwned, false},
        {"bob, alice's folder already there",     s + "made/",                          bob,   playerFolderNotOwned, true},
        {"alice, her folder already there",       s + "made/",                          alice, playerFolderReady,    true},
        {"bob, in root's /tmp",                   inTmp,                                bob,   playerFolderReady,    true},
        {"a file in the way",                     s + "file/hollowmarch/",              alice, playerFolderNotMade,  false},
        {"alice, in her own home",                s + "home/.local/share/hollowmarch/", alice, playerFolderReady,    true},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(makeFolderFor(c.folder, c.user), c.status) << c.what;
        struct stat info;
        EXPECT_EQ(stat(c.folder.c_str(), &info) == 0, c.there) << c.what << ": made, or left as it was";
    }
    rmdir(inTmp.c_str());
}

// A folder of another user is not written to: the save is refused, and noted once.
TEST(PlayerFolderOwnerTest, ASaveIntoAnotherUsersFolderIsRefusedAndNoted)
{
    ScratchDir scratch;
    // Root gives a folder away; anyone else finds one of root's.
    std::string player = "/usr/share/";
    if (geteuid() == 0) {
        player = scratch.path + "/theirs/";
        ASSERT_EQ(mkdir(player.c_str(), 0755), 0);
        ASSERT_EQ(chown(player.c_str(), 4242, 4242), 0);
    }
    forgetDataProblems();
    GameFolders saved = gameFolders;
    gameFolders = GameFolders{installPrefix, "", player, "/usr/local", "", false};
    EXPECT_FALSE(savePlayerFile(playerPath("option.sav"), "12345678", 8));
    EXPECT_FALSE(savePlayerFile(playerPath("option.sav"), "12345678", 8));
    gameFolders = saved;
    struct stat info;
    EXPECT_NE(stat((player + "option.sav").c_str(), &info), 0) << "nothing written";
    ASSERT_EQ(dataProblemCount, 1);
    EXPECT_EQ(dataProblems[0].kind, problemNotOwned);
    EXPECT_EQ(dataProblems[0].path, player + "option.sav");
    forgetDataProblems();
}

}  // namespace
