// Tests on the real content run inside build/game and save screenshots beside it.
#include "support/game_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/loading.h"

// The working directory is shared by the whole process, so the old one is kept for the destructor
// to restore.
GameDir::GameDir()
{
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    EXPECT_EQ(chdir(HOLLOW_GAME_DIR), 0);
}

GameDir::~GameDir()
{
    EXPECT_EQ(chdir(previous.c_str()), 0);
}

std::string screenshotPath(const char* name)
{
    std::string dir = std::string(HOLLOW_GAME_DIR) + "/../screenshots";
    // The result is ignored, so an already existing folder does no harm.
    mkdir(dir.c_str(), 0755);
    return dir + "/" + name;
}

LinkedGameFiles::LinkedGameFiles()
{
    for (const char* file : {"Graphic.dat", "Sound.dat", "Music.dat", "Data.dat", "font.ttf", "font-en.ttf"}) {
        std::string target = std::string(HOLLOW_GAME_DIR) + "/" + file;
        // The link's name is relative, so it lands in the directory current after `dir` is
        // constructed; a name already there fails the expectation.
        EXPECT_EQ(symlink(target.c_str(), file), 0) << file;
    }
}

void loadTheGame()
{
    // The bound ends a stalled load, which the check below then reports.
    for (int frame = 0; frame < 60 && loadStage < loadStageCount; frame++) runFrameWith({});
    EXPECT_EQ(loadStage, loadStageCount);
}
