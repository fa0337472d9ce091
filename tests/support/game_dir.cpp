// Tests on the real content run inside build/game and save screenshots beside it.
#include "support/game_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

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
    mkdir(dir.c_str(), 0755);
    return dir + "/" + name;
}
