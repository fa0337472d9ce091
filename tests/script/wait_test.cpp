// WAIT's frame count: seconds × 60 + frames, read without overflow and clamped.
#include <gtest/gtest.h>

#include "script/wait.h"

namespace {

TEST(WaitFrameCount, ReadsClampsAndNeverWraps)
{
    struct Case {
        const char* line;
        int frames;
    };
    // clang-format off
    const Case cases[] = {
        {"WAIT : 0 : 40",                         40},
        {"WAIT : 1 : 30",                         90},
        {"WAIT:2:5",                              125},  // blanks are optional, as with sscanf
        {"WAIT :\t+1 :  -30",                     30},
        {"WAIT",                                  0},    // missing numbers read as 0
        {"WAIT : 3",                              180},
        {"WAIT : x : 50",                         0},    // a parse that fails stops there
        {"WAIT : 2 : x",                          120},
        {"WAITING : 5 : 0",                       0},
        {"WAIT : 600 : 0",                        waitFramesMax},
        {"WAIT : 599 : 60",                       waitFramesMax},
        {"WAIT : 600 : 1",                        waitFramesMax},
        {"WAIT : 35791395 : 0",                   waitFramesMax},  // × 60 passes INT_MAX
        {"WAIT : 0 : 2147483647",                 waitFramesMax},
        {"WAIT : 0 : -2147483648",                0},
        {"WAIT : -35791395 : 0",                  0},
        {"WAIT : 99999999999999999999999 : 5",    waitFramesMax},  // beyond long long
        {"WAIT : 1 : -99999999999999999999999",   0},
        {"WAIT : -1 : 90",                        30},
        {"WAIT : -1000 : 60040",                  40},   // parts beyond the longest wait still add up
        {"WAIT : 36000 : -2159999",               1},
        {"WAIT : -35791394 : 2147483647",         7},    // both parts at the edges of int
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(waitFrameCount(c.line), c.frames) << c.line;
}

}  // namespace
