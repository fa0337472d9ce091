// WAIT's frame count, read from its line without overflow.
#include "script/wait.h"

#include <climits>

#include "script/number_field.h"

int waitFrameCount(const std::string& line)
{
    const char* p = line.c_str();
    if (line.compare(0, 4, "WAIT") != 0) return 0;
    p += 4;
    // Each part clamped to int only: seconds × 60 + frames is then exact in a
    // long long, so a sum that stays inside int is the plain sum.
    int seconds = 0;
    int frames = 0;
    if (readNumberField(p, INT_MIN, INT_MAX, seconds))
        readNumberField(p, INT_MIN, INT_MAX, frames);
    long long total = (long long)seconds * 60 + frames;
    return (int)(total < 0 ? 0 : total > waitFramesMax ? waitFramesMax : total);
}
