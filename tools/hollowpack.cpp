// hollowpack: builds, lists, extracts and checks the game's packed archives.
#include <cstdio>

#include "tools/hollowpack_commands.h"

int main(int argc, char** argv)
{
    return runHollowpack(argc, argv, stdout, stderr);
}
