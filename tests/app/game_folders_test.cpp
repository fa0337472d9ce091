// Where a run finds its data and keeps the player's files: the working folder,
// an install found from the binary's own place, --data, and the player's folder.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/display.h"
#include "app/error_report.h"
#include "app/game_folders.h"
#include "app/loading.h"
#include "audio/options.h"
#include "base/data_problems.h"
#include "base/frame_state.h"
#include "support/test_support.h"

namespace {

// Uses lstat, so a link counts as existing even when its target is gone. Every failure, not just a
// missing path, reads as false.
bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Makes the folder and every missing parent. Results of mkdir are ignored because most parents
// already exist; a failure shows up later, when something is written there.
void makeFolders(const std::string& path)
{
    // The search starts at 1 to skip the leading slash of an absolute path. For "/a/b/c" the loop
    // makes "/a" and "/a/b", and the call after it makes "/a/b/c". With a trailing slash the loop
    // already makes the last folder and the final call changes nothing.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

void touch(const std::string& path)
{
    writeFile(path, bytesOf("x"));
}

// Builds one tree holding every layout, then runs chooseGameFolders over it once per table row,
// changing only the working folder and the clues.
TEST(GameFoldersTest, EachLayoutFindsItsDataAndThePlayersFolder)
{
    ScratchDir scratch;
    const std::string s = scratch.path + "/";
    makeFolders(s + "prefix/lib/games/hollowmarch");
    makeFolders(s + "prefix/share/games/hollowmarch");
    makeFolders(s + "prefix/games");
    touch(s + "prefix/lib/games/hollowmarch/hollowmarch");
    touch(s + "prefix/share/games/hollowmarch/Graphic.dat");
    // The link's target is relative to the folder the link is in: from prefix/games it leads to
    // prefix/lib/games/hollowmarch/hollowmarch, the same binary the "installed" case names
    // directly.
    ASSERT_EQ(symlink("../lib/games/hollowmarch/hollowmarch", (s + "prefix/games/hollowmarch").c_str()), 0);
    makeFolders(s + "work");
    touch(s + "work/Graphic.dat");
    makeFolders(s + "stray");
    ASSERT_EQ(symlink("nowhere", (s + "stray/font.ttf").c_str()), 0);  // a dangling link is enough to count
    makeFolders(s + "build/game");
    // The build's cache file sits one level above the game folder. This is the layout for which
    // the "source build" case expects installSourceTree.
    touch(s + "build/CMakeCache.txt");
    touch(s + "build/game/font.ttf");
    touch(s + "build/game/hollowmarch");
    makeFolders(s + "copy");
    touch(s + "copy/hollowmarch");
    touch(s + "copy/Data.dat");
    // A binary with no data beside it, for the cases where the binary's own place must lead to
    // nothing. The copy folder above is its opposite, with binary and data together.
    makeFolders(s + "bare");
    touch(s + "bare/hollowmarch");
    makeFolders(s + "data");
    // The --data cases pass this link and expect "data/" back, so the option's path must come out
    // resolved and ending in a slash.
    ASSERT_EQ(symlink("data", (s + "data-link").c_str()), 0);
    // Nothing is ever made at the noProc path, so it acts as a binary link that cannot be read.
    const std::string installed = s + "prefix/lib/games/hollowmarch/hollowmarch", noProc = s + "proc/self/exe";
    const std::string prefixData = s + "prefix/share/games/hollowmarch/";
    // These three folders are only named, never made, so the expected player paths hold without
    // anything existing there.
    const std::string home = s + "home", xdg = s + "xdg", pw = s + "pw";
    const std::string inHome = home + "/.local/share/hollowmarch/", inPw = pw + "/.local/share/hollowmarch/";

    // An empty dataOption, executable or installPrefix is passed on as a null clue. The three home
    // fields are pointers already and go through unchanged, so a row writes nullptr for an unset
    // variable.
    struct Case {
        const char* name;
        const char* cwd;  // under the scratch folder
        std::string dataOption;
        std::string executable;
        const char* home;
        const char* xdg;
        const char* passwordHome;
        std::string installPrefix;  // the build's own
        InstallKind kind;
        std::string data;
        std::string player;  // "" for the working folder, or none at all with a note
        const char* note;    // what the line on stderr says, "" for none
    };
    // Borrowed pointers: the strings they come from must outlive the table and stay unchanged.
    const char* h = home.c_str();
    const char* p = pw.c_str();
    // clang-format off
    const Case cases[] = {
        {"installed",                "",           "", installed,                      h, nullptr,      p, "",          installPrefix,        prefixData, inHome,              ""},
        {"through a link",           "",           "", s + "prefix/games/hollowmarch", h, nullptr,      p, "",          installPrefix,        prefixData, inHome,              ""},
        {"XDG_DATA_HOME",            "",           "", installed,                      h, xdg.c_str(),  p, "",          installPrefix,        prefixData, xdg + "/hollowmarch/", ""},
        {"relative XDG ignored",     "",           "", installed,                      h, "xdg",        p, "",          installPrefix,        prefixData, inHome,              ""},
        {"installed, data in cwd",   "work",       "", installed,                      h, nullptr,      p, "",          installPrefix,        prefixData, inHome,              ""},
        {"installed, a stray link",  "stray",      "", installed,                      h, nullptr,      p, "",          installPrefix,        prefixData, inHome,              ""},
        {"installed, in its data",   "prefix/share/games/hollowmarch", "", installed,  h, nullptr,      p, "",          installPrefix,        prefixData, inHome,              ""},
        {"no HOME: the passwords",   "",           "", installed,                      nullptr, nullptr, p, "",         installPrefix,        prefixData, inPw,                ""},
        {"relative XDG, no HOME",    "",           "", installed,                      nullptr, "xdg",  p, "",          installPrefix,        prefixData, inPw,                ""},
        {"relative HOME",            "",           "", installed,                      "home", nullptr, p, "",          installPrefix,        prefixData, inPw,                ""},
        {"no home anywhere",         "work",       "", installed,                      nullptr, "xdg",  nullptr, "",    installPrefix,        prefixData, "",                  "no folder for the player's files"},
        {"working folder",           "work",       "", s + "bare/hollowmarch",         h, nullptr,      p, "",          installWorkingFolder, "",         "",                  ""},
        {"source build",             "build/game", "", s + "build/game/hollowmarch",   h, nullptr,      p, "",          installSourceTree,    "",         "",                  ""},
        {"--data",                   "work",       s + "data-link", installed,         h, nullptr,      p, "",          installWorkingFolder, s + "data/", inHome,             ""},
        {"--data, no home anywhere", "work",       s + "data-link", installed,         nullptr, nullptr, nullptr, "",   installWorkingFolder, s + "data/", "",                 "no folder for the player's files"},
        {"beside the binary",        "",           "", s + "copy/hollowmarch",         h, nullptr,      p, "",          installWorkingFolder, s + "copy/", s + "copy/",        ""},
        {"nothing anywhere",         "",           "", s + "bare/hollowmarch",         h, nullptr,      p, "",          installWorkingFolder, "",         "",                  ""},
        {"no binary",                "",           "", "",                             h, nullptr,      p, "",          installWorkingFolder, "",         "",                  ""},
        {"no /proc: the prefix",     "work",       "", noProc,                         h, nullptr,      p, s + "prefix/", installPrefix,      prefixData, inHome,              "reading the data installed in"},
        {"no /proc, no install",     "work",       "", noProc,                         h, nullptr,      p, s + "bare",  installWorkingFolder, "",         "",                  "reading the data in the working folder"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The path is absolute, so a row does not depend on where the row before it left the
        // process. It has to come before the choice, which records the folder it started in.
        ASSERT_EQ(chdir((s + c.cwd).c_str()), 0) << c.name;
        FolderClues clues = {c.dataOption.empty() ? nullptr : c.dataOption.c_str(),
                             c.executable.empty() ? nullptr : c.executable.c_str(),
                             c.home,
                             c.xdg,
                             c.passwordHome,
                             c.installPrefix.empty() ? nullptr : c.installPrefix.c_str()};
        // Fresh for each row, so a note or folder left by an earlier row cannot satisfy this one.
        GameFolders folders;
        std::string problem, notes;
        ASSERT_TRUE(chooseGameFolders(clues, folders, problem, notes)) << c.name << ": " << problem;
        EXPECT_EQ(folders.kind, c.kind) << c.name;
        EXPECT_EQ(folders.data, c.data) << c.name;
        EXPECT_EQ(folders.player, c.player) << c.name;
        // An empty cwd expects the scratch folder with its one slash; "work" expects the same plus
        // "work/". This holds even where the data is found elsewhere.
        EXPECT_EQ(folders.working, s + c.cwd + (c.cwd[0] != '\0' ? "/" : "")) << c.name << ": the folder it started in";
        // An empty player path has two meanings, the working folder or no folder at all, and
        // noPlayerFolder tells them apart. Building a std::string makes this compare text, not
        // pointers.
        const bool nowhere = c.note == std::string("no folder for the player's files");
        EXPECT_EQ(folders.noPlayerFolder, nowhere) << c.name;
        if (c.note[0] == '\0') {
            EXPECT_EQ(notes, "") << c.name;
        } else {
            EXPECT_NE(notes.find(c.note), std::string::npos) << c.name << ": " << notes;
            EXPECT_EQ(notes.find("hollowmarch: "), 0u) << c.name << ": " << notes;
            // The first newline must be the last character. Empty notes would pass this line,
            // since both sides become npos, but the search for the note's text has failed by then.
            EXPECT_EQ(notes.find('\n'), notes.size() - 1) << c.name << ": one line: " << notes;
        }
    }
    EXPECT_FALSE(exists(home)) << "nothing is made at start";

    GameFolders folders;
    std::string problem, notes;
    // The path is relative and is looked up from "work", where the last row left the process. The
    // message must repeat the argument as it was given.
    FolderClues missing = {"no-such-folder", installed.c_str(), home.c_str(), nullptr, nullptr, nullptr};
    EXPECT_FALSE(chooseGameFolders(missing, folders, problem, notes));
    EXPECT_EQ(problem, "--data: no-such-folder is not a folder");
    // A path that exists but is a regular file must be refused too.
    const std::string file = s + "work/Graphic.dat";
    FolderClues aFile = {file.c_str(), installed.c_str(), home.c_str(), nullptr, nullptr, nullptr};
    EXPECT_FALSE(chooseGameFolders(aFile, folders, problem, notes));
    ASSERT_EQ(chdir(scratch.path.c_str()), 0);
}

// An installed game: data from the install, the player's files in a folder of
// their own, made at the first save. A folder left by 1.0.0 (the player's files
// beside links to the data) still gives its files; its links are not followed.
class PlayerFolderTest : public ::testing::Test {
protected:
    // Must stay declared before data and player, whose initialisers read its path.
    ScratchDir scratch;
    GameWindow game;
    // Both folders end in a slash because file names are appended to them directly.
    std::string data = scratch.path + "/share/games/hollowmarch/";
    std::string player = scratch.path + "/home/.local/share/hollowmarch/";

    void SetUp() override
    {
        makeFolders(data);
        // writeGameFiles writes into the working folder, so the process steps into the install and
        // then back out. Staying there would let the data be found without gameFolders.
        ASSERT_EQ(chdir(data.c_str()), 0);
        writeGameFiles();
        ASSERT_EQ(chdir(scratch.path.c_str()), 0);
        gameFolders = GameFolders{installPrefix, data, player, scratch.path, "", false};
    }
    // gameFolders is global, so it is put back for the tests that run next.
    void TearDown() override { gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false}; }

    static void loadToTitle()
    {
        // The limit of 40 frames keeps a stuck load from hanging the test. Running out is not
        // reported here, so callers check the scene themselves.
        for (int frame = 0; frame < 40 && loadStage < loadStageCount; frame++) runFrameWith({});
    }
};

TEST_F(PlayerFolderTest, TheFirstSaveMakesThePlayersFolder)
{
    loadToTitle();
    EXPECT_EQ(scene, sceneTitle);
    // A first run has no option.sav, and that must not count as a problem.
    EXPECT_EQ(dataProblemCount, 0);
    EXPECT_FALSE(exists(scratch.path + "/home")) << "not made at start";
    seLevel = 9;
    saveOptions();
    // Two four-byte numbers, lowest byte first: the effects level 9 just set, then the music
    // level, still at its starting 6.
    EXPECT_EQ(readFile(player + "option.sav"), std::vector<char>({9, 0, 0, 0, 6, 0, 0, 0}));
    EXPECT_TRUE(writeDisplayConfig(playerPath(displayConfigFile).c_str(), DisplayChoice{false, 3}));
    EXPECT_TRUE(exists(player + "display.cfg"));
    EXPECT_FALSE(exists(data + "option.sav")) << "nothing is written into the install";
    EXPECT_EQ(dataProblemCount, 0);
}

TEST_F(PlayerFolderTest, AFolderLeftByTheLauncherKeepsItsFilesAndItsLinksAreIgnored)
{
    makeFolders(player);
    writeFile(player + "option.sav", {10, 0, 0, 0, 0, 0, 0, 0});
    // The old launcher's links, one left dangling and one to a broken file.
    ASSERT_EQ(symlink((scratch.path + "/gone/Graphic.dat").c_str(), (player + "Graphic.dat").c_str()), 0);
    // This link does lead to a file, so following it would load broken data instead of the
    // install's.
    writeFile(scratch.path + "/broken.dat", bytesOf("broken"));
    ASSERT_EQ(symlink((scratch.path + "/broken.dat").c_str(), (player + "Data.dat").c_str()), 0);
    makeFolders(player + "font.ttf");  // where ln -sfn put a link inside a folder
    loadToTitle();
    EXPECT_EQ(scene, sceneTitle) << "the data comes from the install";
    EXPECT_EQ(dataProblemCount, 0);
    // Both levels differ from the starting 6, so they can only have come from the saved file.
    EXPECT_EQ(seLevel, 10);
    EXPECT_EQ(bgmLevel, 0);
}

}  // namespace
