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

bool exists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

void makeFolders(const std::string& path)
{
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0755);
    mkdir(path.c_str(), 0755);
}

void touch(const std::string& path)
{
    writeFile(path, bytesOf("x"));
}

TEST(GameFoldersTest, EachLayoutFindsItsDataAndThePlayersFolder)
{
    ScratchDir scratch;
    const std::string s = scratch.path + "/";
    makeFolders(s + "prefix/lib/games/hollowmarch");
    makeFolders(s + "prefix/share/games/hollowmarch");
    makeFolders(s + "prefix/games");
    touch(s + "prefix/lib/games/hollowmarch/hollowmarch");
    ASSERT_EQ(symlink("../lib/games/hollowmarch/hollowmarch", (s + "prefix/games/hollowmarch").c_str()), 0);
    makeFolders(s + "work");
    touch(s + "work/Graphic.dat");
    makeFolders(s + "build/game");
    touch(s + "build/CMakeCache.txt");
    touch(s + "build/game/font.ttf");
    makeFolders(s + "copy");
    touch(s + "copy/hollowmarch");
    touch(s + "copy/Data.dat");
    makeFolders(s + "bare");
    touch(s + "bare/hollowmarch");
    makeFolders(s + "data");
    ASSERT_EQ(symlink("data", (s + "data-link").c_str()), 0);
    const std::string installed = s + "prefix/lib/games/hollowmarch/hollowmarch";
    const std::string home = s + "home", xdg = s + "xdg";

    struct Case {
        const char* name;
        const char* cwd;  // under the scratch folder
        std::string dataOption;
        std::string executable;
        const char* xdg;
        InstallKind kind;
        std::string data;
        std::string player;
    };
    // clang-format off
    const Case cases[] = {
        {"installed",            "",           "", installed,                         nullptr,      installPrefix,        s + "prefix/share/games/hollowmarch/", home + "/.local/share/hollowmarch/"},
        {"through a link",       "",           "", s + "prefix/games/hollowmarch",    nullptr,      installPrefix,        s + "prefix/share/games/hollowmarch/", home + "/.local/share/hollowmarch/"},
        {"XDG_DATA_HOME",        "",           "", installed,                         xdg.c_str(),  installPrefix,        s + "prefix/share/games/hollowmarch/", xdg + "/hollowmarch/"},
        {"relative XDG ignored", "",           "", installed,                         "xdg",        installPrefix,        s + "prefix/share/games/hollowmarch/", home + "/.local/share/hollowmarch/"},
        {"working folder",       "work",       "", installed,                         nullptr,      installWorkingFolder, "",                                    ""},
        {"source build",         "build/game", "", installed,                         nullptr,      installSourceTree,    "",                                    ""},
        {"--data",               "work",       s + "data-link", installed,            nullptr,      installWorkingFolder, s + "data/",                           home + "/.local/share/hollowmarch/"},
        {"beside the binary",    "",           "", s + "copy/hollowmarch",            nullptr,      installWorkingFolder, s + "copy/",                           s + "copy/"},
        {"nothing anywhere",     "",           "", s + "bare/hollowmarch",            nullptr,      installWorkingFolder, "",                                    ""},
        {"no binary",            "",           "", "",                                nullptr,      installWorkingFolder, "",                                    ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        ASSERT_EQ(chdir((s + c.cwd).c_str()), 0) << c.name;
        FolderClues clues = {c.dataOption.empty() ? nullptr : c.dataOption.c_str(),
                             c.executable.empty() ? nullptr : c.executable.c_str(), home.c_str(), c.xdg};
        GameFolders folders;
        std::string problem;
        ASSERT_TRUE(chooseGameFolders(clues, folders, problem)) << c.name << ": " << problem;
        EXPECT_EQ(folders.kind, c.kind) << c.name;
        EXPECT_EQ(folders.data, c.data) << c.name;
        EXPECT_EQ(folders.player, c.player) << c.name;
    }
    EXPECT_FALSE(exists(home)) << "nothing is made at start";

    GameFolders folders;
    std::string problem;
    FolderClues missing = {"no-such-folder", installed.c_str(), home.c_str(), nullptr};
    EXPECT_FALSE(chooseGameFolders(missing, folders, problem));
    EXPECT_EQ(problem, "--data: no-such-folder is not a folder");
    const std::string file = s + "work/Graphic.dat";
    FolderClues aFile = {file.c_str(), installed.c_str(), home.c_str(), nullptr};
    EXPECT_FALSE(chooseGameFolders(aFile, folders, problem));
    ASSERT_EQ(chdir(scratch.path.c_str()), 0);
}

// An installed game: data from the install, the player's files in a folder of
// their own, made at the first save. A folder left by 1.0.0 (the player's files
// beside links to the data) still gives its files; its links are not followed.
class PlayerFolderTest : public ::testing::Test {
protected:
    ScratchDir scratch;
    GameWindow game;
    std::string data = scratch.path + "/share/games/hollowmarch/";
    std::string player = scratch.path + "/home/.local/share/hollowmarch/";

    void SetUp() override
    {
        makeFolders(data);
        ASSERT_EQ(chdir(data.c_str()), 0);
        writeGameFiles();
        ASSERT_EQ(chdir(scratch.path.c_str()), 0);
        gameFolders = GameFolders{installPrefix, data, player, scratch.path};
    }
    void TearDown() override { gameFolders = GameFolders{installWorkingFolder, "", "", ""}; }

    static void loadToTitle()
    {
        for (int frame = 0; frame < 40 && loadStage < loadStageCount; frame++) runFrameWith({});
    }
};

TEST_F(PlayerFolderTest, TheFirstSaveMakesThePlayersFolder)
{
    loadToTitle();
    EXPECT_EQ(scene, 1);
    EXPECT_EQ(dataProblemCount, 0);
    EXPECT_FALSE(exists(scratch.path + "/home")) << "not made at start";
    seLevel = 9;
    saveOptions();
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
    writeFile(scratch.path + "/broken.dat", bytesOf("broken"));
    ASSERT_EQ(symlink((scratch.path + "/broken.dat").c_str(), (player + "Data.dat").c_str()), 0);
    makeFolders(player + "font.ttf");  // where ln -sfn put a link inside a folder
    loadToTitle();
    EXPECT_EQ(scene, 1) << "the data comes from the install";
    EXPECT_EQ(dataProblemCount, 0);
    EXPECT_EQ(seLevel, 10);
    EXPECT_EQ(bgmLevel, 0);
}

}  // namespace
