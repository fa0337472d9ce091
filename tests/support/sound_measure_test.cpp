// The measures the real-server tests trust: a gap put into a known signal is
// found, at its length, and so is the level it was scaled by.
#include <cmath>

#include <gtest/gtest.h>

#include "support/sound_measure.h"

namespace {

// Two seconds of a stereo chord that changes every 50 ms, so that no two
// windows look alike.
Signal tune()
{
    Signal s;
    s.channels = 2;
    for (size_t f = 0; f < 2 * 44100; f++) {
        const double t = (double)f / 44100, note = 220.0 * (1 + (double)((f / 2205) % 7) / 7);
        s.samples.push_back((float)(0.3 * std::sin(2 * M_PI * note * t)));
        s.samples.push_back((float)(0.2 * std::sin(2 * M_PI * 1.5 * note * t)));
    }
    return s;
}

TEST(SoundMeasureTest, AGapPutIntoATrackIsFoundAtItsLength)
{
    const Signal known = tune();
    struct Case {
        double leadMs, gapMs, gain;
        size_t at;  // where the gap goes: between two windows of 11025 frames, or inside one
    };
    const Case cases[] = {{60, 0, 1.0, 44100}, {60, 15, 0.5, 44100}, {25, 40, 0.25, 49000}, {0, 120, 1.0, 30000},
                          {10, 8, 1.0, 70000}};
    for (const Case& c : cases) {
        Signal heard;
        const size_t lead = (size_t)(c.leadMs * 44.1), gap = (size_t)(c.gapMs * 44.1), at = c.at;
        heard.samples.assign(lead * 2, 0.0f);
        for (size_t f = 0; f < known.frames(); f++) {
            if (f == at) heard.samples.insert(heard.samples.end(), gap * 2, 0.0f);
            for (int ch = 0; ch < 2; ch++) heard.samples.push_back((float)c.gain * known.samples[f * 2 + ch]);
        }
        const Match start = locate(heard, known, 0, 22050, 22050);
        EXPECT_EQ(start.lag, (long)lead) << c.gapMs;
        EXPECT_NEAR(start.correlation, 1.0, 1e-6) << c.gapMs;
        EXPECT_NEAR(20 * std::log10(start.gain), 20 * std::log10(c.gain), 0.01) << c.gapMs;
        const Followed followed = follow(heard, start.lag, known, 0, known.frames(), 44100 / 4);
        EXPECT_NEAR((double)followed.longestJump, (double)gap, 2.0) << c.gapMs;
        EXPECT_NEAR((double)followed.drift, (double)gap, 2.0) << c.gapMs;
        EXPECT_GT(followed.worstCorrelation, c.gapMs == 0 ? 0.99 : 0.5) << c.gapMs;
        const std::vector<Gap> silences = silentRuns(heard, lead, heard.frames(), 44);
        ASSERT_EQ(silences.size(), gap > 44 ? 1u : 0u) << c.gapMs;
        if (!silences.empty()) {
            EXPECT_NEAR(silences[0].ms(), c.gapMs, 0.1) << c.gapMs;
        }
    }
}

TEST(SoundMeasureTest, LevelsInDbfs)
{
    Signal s;
    s.channels = 1;
    for (int i = 0; i < 44100; i++) s.samples.push_back((float)(0.5 * std::sin(2 * M_PI * 441 * i / 44100.0)));
    EXPECT_NEAR(peakDbfs(s), -6.02, 0.01);
    EXPECT_NEAR(rmsDbfs(s), -9.03, 0.01);
    s.samples.assign(100, 0.0f);
    EXPECT_EQ(peakDbfs(s), -INFINITY);
    EXPECT_EQ(rmsDbfs(s), -INFINITY);
}

}  // namespace
