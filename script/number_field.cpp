// Numbers read from script lines without scanf's undefined overflow.
#include "script/number_field.h"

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
