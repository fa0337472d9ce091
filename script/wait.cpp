// WAIT's frame count, read from its line without overflow.
#include "script/wait.h"

#include <cerrno>
#include <cstdlib>

static const char* skipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') p++;
    return p;
}

// Reads " : <number>" at p. False (p unchanged) when either part is missing.
// The number is clamped to ±waitFramesMax, enough to keep seconds × 60 + frames
// exact in a long long whatever was written.
static bool readField(const char*& p, long long& value)
{
    const char* q = skipBlanks(p);
    if (*q != ':') return false;
    q = skipBlanks(q + 1);
    char* end = nullptr;
    errno = 0;
    long long n = std::strtoll(q, &end, 10);  // saturates at LLONG_MIN/MAX on overflow
    if (end == q) return false;
    value = n < -waitFramesMax ? -waitFramesMax : n > waitFramesMax ? waitFramesMax : n;
    p = end;
    return true;
}

int waitFrameCount(const std::string& line)
{
    const char* p = line.c_str();
    if (line.compare(0, 4, "WAIT") != 0) return 0;
    p += 4;
    long long seconds = 0;
    long long frames = 0;
    if (readField(p, seconds)) readField(p, frames);
    long long total = seconds * 60 + frames;
    return (int)(total < 0 ? 0 : total > waitFramesMax ? waitFramesMax : total);
}
