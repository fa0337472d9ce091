// Numbers read from script lines without scanf's undefined overflow.
#include "script/number_field.h"

#include <cmath>
#include <cstdlib>

static const char* skipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') p++;
    return p;
}

bool readNumberField(const char*& p, int lo, int hi, int& value)
{
    const char* q = skipBlanks(p);
    if (*q != ':') return false;
    q = skipBlanks(q + 1);
    char* end = nullptr;
    long long n = std::strtoll(q, &end, 10);  // saturates at LLONG_MIN/MAX on overflow
    if (end == q) return false;
    value = n < lo ? lo : n > hi ? hi : (int)n;
    p = end;
    return true;
}

bool readSpeedField(const char*& p, float max, float& value)
{
    const char* q = skipBlanks(p);
    if (*q != ':') return false;
    q = skipBlanks(q + 1);
    char* end = nullptr;
    float n = std::strtof(q, &end);  // an overflow gives HUGE_VALF, refused below
    if (end == q || !std::isfinite(n) || !(n > 0.0f)) return false;
    value = n > max ? max : n;
    p = end;
    return true;
}
