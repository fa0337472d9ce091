// The two volume levels and option.sav, where they persist.
#include "audio/options.h"

#include <cerrno>
#include <cstdio>

#include "base/data_problems.h"
#include "base/game_paths.h"
#include "base/little_endian.h"

// Holds the two levels that the volume calculations read, and moves them to and from an eight-byte
// file: the effects level first, then the music level, each a little-endian 32-bit integer.
// Loading clamps what it reads; saving writes the levels as they stand.
int32_t seLevel = levelDefault;
int32_t bgmLevel = levelDefault;

static int32_t readLevel(const unsigned char* p)
{
    int32_t v = readInt32LE(p);
    return v < levelMin ? levelMin : v > levelMax ? levelMax : v;
}

static void writeLevel(unsigned char* p, int32_t v)
{
    // Shifting the unsigned value fixes the byte order whatever the machine's own: 10 is stored as
    // 0A 00 00 00.
    for (int b = 0; b < 4; b++) p[b] = (unsigned char)((uint32_t)v >> (8 * b));
}

void loadOptions()
{
    // Set first, so that each early return below leaves the defaults.
    seLevel = levelDefault;
    bgmLevel = levelDefault;
    if (!hasPlayerFolder()) return;
    const std::string optionsPath = playerPath("option.sav");
    FILE* file = std::fopen(optionsPath.c_str(), "rb");
    if (file == nullptr) {
        if (errno != ENOENT) noteDataProblem(problemUnreadable, optionsPath.c_str(), nullptr, errno);  // none yet is the first run
        return;
    }
    unsigned char bytes[8];
    size_t read = std::fread(bytes, 1, sizeof bytes, file);
    // errno is taken before fclose can change it; a file that is merely short gives 0.
    int error = std::ferror(file) ? errno : 0;
    std::fclose(file);
    if (read != sizeof bytes) {
        noteDataProblem(problemUnreadable, optionsPath.c_str(), nullptr, error);
        return;
    }
    seLevel = readLevel(bytes);
    bgmLevel = readLevel(bytes + 4);
}

void saveOptions()
{
    unsigned char bytes[8];
    writeLevel(bytes, seLevel);
    writeLevel(bytes + 4, bgmLevel);
    savePlayerFile(playerPath("option.sav"), bytes, sizeof bytes);
}
