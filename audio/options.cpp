// The two volume levels and option.sav, where they persist.
#include "audio/options.h"

#include <cstdio>

static const char* optionsPath = "option.sav";
static const char* optionsTempPath = "option.sav.tmp";

VolumeLevels volumeLevels = {levelDefault, levelDefault};
int32_t& seLevel = volumeLevels.se;
int32_t& bgmLevel = volumeLevels.bgm;

static int32_t readLevel(const unsigned char* p)
{
    int32_t v = (int32_t)((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
    return v < levelMin ? levelMin : v > levelMax ? levelMax : v;
}

static void writeLevel(unsigned char* p, int32_t v)
{
    for (int b = 0; b < 4; b++) p[b] = (unsigned char)((uint32_t)v >> (8 * b));
}

void loadOptions()
{
    seLevel = levelDefault;
    bgmLevel = levelDefault;
    FILE* file = std::fopen(optionsPath, "rb");
    if (file == nullptr) return;
    unsigned char bytes[8];
    size_t read = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    if (read != sizeof bytes) return;
    seLevel = readLevel(bytes);
    bgmLevel = readLevel(bytes + 4);
}

void saveOptions()
{
    unsigned char bytes[8];
    writeLevel(bytes, seLevel);
    writeLevel(bytes + 4, bgmLevel);
    FILE* file = std::fopen(optionsTempPath, "wb");
    if (file == nullptr) return;
    bool ok = std::fwrite(bytes, 1, sizeof bytes, file) == sizeof bytes;
    ok = std::fflush(file) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(optionsTempPath, optionsPath) != 0) std::remove(optionsTempPath);
}
