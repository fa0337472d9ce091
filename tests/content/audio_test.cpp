// audio_test.cpp -- the generated sounds: format, length, level, loop seam, variety, balance, determinism
#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "resources/music_manifest.h"
#include "resources/sound_manifest.h"

namespace {

// Decodes each sound named in the two manifests from the content folder and measures it, then runs
// the generator itself to compare its output. The list of expected files is built once, before the
// tests run, and most tests walk it, using the music flag to pick tracks or effects. Samples go
// from decode() into a Decoded, and the level, channel and fingerprint helpers work on that copy.
// The generator tests write into temporary folders and leave the content folder alone.
const std::string filesDir = HOLLOW_CONTENT_DIR "/files";
const char* const generator = HOLLOW_CONTENT_DIR "/bin/gen_audio";
const char* const fontPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

// The file name points into the manifest entry and is not owned. Both length limits are inclusive.
struct ExpectedSound {
    const char* file;
    unsigned channels;
    float minSeconds, maxSeconds;
    bool music;
};

// Every file of the two sound manifests: effects in mono but for the two
// jingles (me_), which are in stereo like the tracks.
std::vector<ExpectedSound> expectedSoundsOf()
{
    std::vector<ExpectedSound> expected;
    for (const SoundEntry& e : soundManifest)
        expected.push_back({e.entry, std::strncmp(e.entry, "me_", 3) == 0 ? 2u : 1u, 0.1f, 4.0f, false});
    for (const MusicEntry& e : musicManifest) expected.push_back({e.entry, 2, 40.0f, 180.0f, true});
    return expected;
}
const std::vector<ExpectedSound> expectedSounds = expectedSoundsOf();

const int minusOneDbfs = 29204;   // 32767 * 10^(-1/20)

// The sample count covers all channels together: two seconds of stereo at 44100 Hz are 176400
// samples.
struct Decoded {
    unsigned channels = 0;
    unsigned rate = 0;
    std::vector<int16_t> samples;   // interleaved
};

// Returns true only if the whole file was read. The buffer is sized from the header's total, so a
// stream that ends early gives a smaller count and fails.
bool decode(const std::string& path, Decoded& out)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        return false;
    out.channels = file.getChannelCount();
    out.rate = file.getSampleRate();
    out.samples.resize((size_t)file.getSampleCount());
    return file.read(out.samples.data(), out.samples.size()) == out.samples.size();
}

// Dividing by the channels first turns samples into frames: 176400 / 2 / 44100 = 2 seconds.
double seconds(const Decoded& d)
{
    return (double)d.samples.size() / d.channels / d.rate;
}

// Starts at sample c and strides by the channel count, so in stereo channel 1 takes samples 1, 3,
// 5 and so on.
std::vector<int> channel(const Decoded& d, unsigned c)
{
    std::vector<int> out;
    for (size_t i = c; i < d.samples.size(); i += d.channels)
        out.push_back(d.samples[i]);
    return out;
}

// Level relative to full scale, over all channels at once: a steady amplitude of 3277 gives about
// -20 dB. The tiny 1e-12 keeps the logarithm finite for pure silence, which comes out at -240 dB.
double rmsDb(const Decoded& d)
{
    double sum = 0.0;
    for (int16_t s : d.samples)
        sum += (double)s * s;
    return 20.0 * std::log10(std::sqrt(sum / d.samples.size()) / 32768.0 + 1e-12);
}

// Simple fingerprint of an effect: how long it is, where its energy sits in time,
// and how bright it is (zero crossings per second of the first channel).
struct Fingerprint {
    double duration;
    double energyCentre;   // seconds
    double crossingRate;   // per second
};

// The energy centre is the mean sample index weighted by squared amplitude: two equal spikes at
// samples 0 and 44100 of a 44100 Hz clip give 0.5 s. Silence divides by 1 instead of 0 and lands
// at 0. Zero counts as positive, so -1 to 0 is a crossing and 0 to 1 is not.
Fingerprint fingerprint(const Decoded& d)
{
    std::vector<int> x = channel(d, 0);
    double energy = 0.0, weighted = 0.0;
    int crossings = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double e = (double)x[i] * x[i];
        energy += e;
        weighted += e * i;
        if (i > 0 && (x[i - 1] < 0) != (x[i] < 0))
            ++crossings;
    }
    return Fingerprint{seconds(d), weighted / std::max(energy, 1.0) / d.rate, crossings / seconds(d)};
}

std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// mkdtemp fills in the X's in place, so the pattern must be a writable array. Failure comes back
// as an empty string, which callers must check before building paths from it.
std::string makeTempDir()
{
    char pattern[] = "/tmp/hollow_audio_XXXXXX";
    const char* made = mkdtemp(pattern);
    return made ? made : "";
}

// Passes the same folder for both directory arguments. The result is the raw status from system(),
// so compare it only with zero.
int runGenerator(const std::string& dir)
{
    std::string command = std::string("\"") + generator + "\" \"" + dir + "\" \"" + dir + "\" \"" + fontPath
                        + "\" >/dev/null 2>&1";
    return std::system(command.c_str());
}

void removeDir(const std::string& dir)
{
    std::system(("rm -rf \"" + dir + "\"").c_str());
}

} // namespace

TEST(GeneratedAudio, EveryFileDecodesWithItsFormatLengthAndLevel)
{
    for (const ExpectedSound& e : expectedSounds) {
        SCOPED_TRACE(e.file);
        Decoded d;
        ASSERT_TRUE(decode(filesDir + "/" + e.file, d));
        EXPECT_EQ(d.rate, 44100u);
        EXPECT_EQ(d.channels, e.channels);
        EXPECT_GE(seconds(d), e.minSeconds);
        EXPECT_LE(seconds(d), e.maxSeconds);
        int peak = 0;
        for (int16_t s : d.samples)
            peak = std::max(peak, std::abs((int)s));
        EXPECT_LE(peak, minusOneDbfs) << "clips above -1 dBFS";
        EXPECT_GT(rmsDb(d), -35.0) << "too quiet to be heard over the music";
    }
}

// The game loops whole files: the step from the last sample back to the first must look
// like any other step. The codec's own error at the stream's ends is about one step, hence the 1.5.
TEST(GeneratedAudio, MusicLoopsWithoutAClickAtTheSeam)
{
    for (const ExpectedSound& e : expectedSounds) {
        if (!e.music)
            continue;
        SCOPED_TRACE(e.file);
        Decoded d;
        ASSERT_TRUE(decode(filesDir + "/" + e.file, d));
        for (unsigned c = 0; c < d.channels; ++c) {
            std::vector<int> x = channel(d, c);
            ASSERT_GT(x.size(), 2u);
            std::vector<int> steps;
            for (size_t i = 1; i < x.size(); ++i)
                steps.push_back(std::abs(x[i] - x[i - 1]));
            // Finds the step that 99.9% of steps do not exceed, without a full sort; a few sharp
            // attacks therefore don't raise the limit. With 1,000,000 steps it is the one at index
            // 999,000. A typical step of 300 allows a seam of 450.
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            int typical = steps[steps.size() * 999 / 1000];
            int seam = std::abs(x.front() - x.back());
            EXPECT_LE(seam, typical * 3 / 2) << "channel " << c << ": seam " << seam << ", typical step " << typical;
        }
        // No gap either: neither end fades towards silence.
        size_t edge = d.rate / 2 * d.channels;
        // Copying the whole track keeps its rate and channel count; the samples are then cut to
        // the first and last half second, 44100 values in stereo at 44100 Hz. Falling 12 dB below
        // the track's own level means about a quarter of its amplitude.
        Decoded head = d, tail = d;
        head.samples.assign(d.samples.begin(), d.samples.begin() + edge);
        tail.samples.assign(d.samples.end() - edge, d.samples.end());
        EXPECT_GT(rmsDb(head), rmsDb(d) - 12.0) << "the track fades in";
        EXPECT_GT(rmsDb(tail), rmsDb(d) - 12.0) << "the track fades out";
    }
}

TEST(GeneratedAudio, EffectsAreDistinctFromOneAnother)
{
    std::vector<Fingerprint> prints;
    std::vector<std::string> names;
    for (const ExpectedSound& e : expectedSounds) {
        if (e.music)
            continue;
        Decoded d;
        ASSERT_TRUE(decode(filesDir + "/" + e.file, d)) << e.file;
        prints.push_back(fingerprint(d));
        names.push_back(e.file);
    }
    for (size_t a = 0; a < prints.size(); ++a) {
        for (size_t b = a + 1; b < prints.size(); ++b) {
            const Fingerprint& p = prints[a];
            const Fingerprint& q = prints[b];
            // One clear difference is enough. Crossing rates of 1000 and 1300 pass by ratio, while
            // 1000 and 1100 need the duration or energy centre to differ by more than 0.04 s.
            bool differ = std::fabs(p.duration - q.duration) > 0.04
                       || std::fabs(p.energyCentre - q.energyCentre) > 0.04
                       || std::max(p.crossingRate, q.crossingRate) > 1.2 * std::min(p.crossingRate, q.crossingRate);
            EXPECT_TRUE(differ) << names[a] << " and " << names[b] << " are too alike";
        }
    }
}

// Music plays at 90-100 % and effects at 80-100 %: each track must sit below the effects' average.
TEST(GeneratedAudio, MusicSitsBelowTheEffects)
{
    double effectSum = 0.0;
    int effectCount = 0;
    // Track levels are kept until the loop ends, because the effects' average is not known before
    // then.
    std::vector<double> musicLevels;
    for (const ExpectedSound& e : expectedSounds) {
        Decoded d;
        ASSERT_TRUE(decode(filesDir + "/" + e.file, d)) << e.file;
        if (e.music) {
            musicLevels.push_back(rmsDb(d));
        } else {
            effectSum += rmsDb(d);
            ++effectCount;
        }
    }
    ASSERT_GT(effectCount, 0);
    // A mean of decibel values, so a long effect weighs no more than a short one. Effects at -14
    // and -18 dB average -16, and each track must then be below -17.
    double effectLevel = effectSum / effectCount;
    for (double level : musicLevels)
        EXPECT_LT(level, effectLevel - 1.0);
}

TEST(GeneratedAudio, GeneratorWritesIdenticalBytesOnEveryRun)
{
    std::string first = makeTempDir(), second = makeTempDir();
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    ASSERT_EQ(runGenerator(first), 0);
    ASSERT_EQ(runGenerator(second), 0);
    for (const ExpectedSound& e : expectedSounds) {
        std::string a = readBytes(first + "/" + e.file);
        // An unopened file also reads as empty, so without this check a file absent from both
        // folders would pass as identical.
        EXPECT_FALSE(a.empty()) << e.file;
        EXPECT_TRUE(a == readBytes(second + "/" + e.file)) << e.file << " differs between runs";
    }
    removeDir(first);
    removeDir(second);
}

TEST(GeneratedAudio, GeneratorFailsWhenItCannotWrite)
{
    EXPECT_NE(runGenerator("/nonexistent/hollow_audio_out"), 0);
}
