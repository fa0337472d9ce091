// What a player hears: the game's own sound code playing the real Music.dat and
// Sound.dat through a real sound server (support/sound_server.h), measured in
// dBFS off its null sink's monitor. Levels follow 20·log10(level / 10) from
// level 10 and are silent at 0; the default levels give the same mix on every
// release (the Debian 12 figures below); the title track is heard whole.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "audio/audio_objects.h"
#include "audio/options.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "resources/archive.h"
#include "support/game_dir.h"
#include "support/sound_measure.h"
#include "support/sound_server.h"

namespace {

constexpr size_t rate = 44100;

// Debian 12 (SFML 2.5.1, OpenAL Soft 1.19, PulseAudio 16.1), the mix the
// other releases are held to: the title track's RMS over its 0.5–2.5 s at
// music level 6, and se_cursor's peak and RMS at effect level 6.
constexpr double debian12TitleRms = -24.26;
constexpr double debian12CursorPeak = -10.34;
constexpr double debian12CursorRms = -27.50;

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct Heard {
    Match match;
    double peak, rms;  // dBFS over the matched part
};

Heard measure(const Signal& heard, const Signal& known, size_t from, size_t length, size_t maxLag)
{
    Heard h{locate(heard, known, from, length, maxLag), 0, 0};
    const size_t at = h.match.lag < 0 ? 0 : (size_t)h.match.lag;
    h.peak = peakDbfs(heard, at, at + length);
    h.rms = rmsDbfs(heard, at, at + length);
    return h;
}

class HeardTest : public ::testing::Test {
protected:
    SoundServer server;  // before the sound objects, which must go first
    GameDir inGame;      // the archives are read by their bare names, here and later
    std::optional<AudioObjects> audio;
    Signal title, cursor;
    void SetUp() override
    {
        if (!server.missing.empty()) GTEST_SKIP() << server.missing;
        ASSERT_TRUE(server.running()) << server.problem();
        ASSERT_TRUE(openAudio(audio, stderr)) << "the game found no device on " << server.kindName();
        for (int batch = 0; batch < 4; batch++) loadSoundBatch(batch);
        ASSERT_EQ(soundEffectCount, 12);
        title = decodeArchiveEntry(HOLLOW_GAME_DIR "/Music.dat", "bgm_title.ogg");
        cursor = decodeArchiveEntry(HOLLOW_GAME_DIR "/Sound.dat", "se_cursor.ogg");
        ASSERT_GT(title.seconds(), 10.0);
        ASSERT_GT(cursor.seconds(), 0.05);
        std::printf("sound server: %s as %s\n", server.kindName().c_str(), server.user.c_str());
    }
    void TearDown() override
    {
        stopMusic();
        audio.reset();
    }
    // The title from its start at music level `level`, for `ms`.
    Signal hearTitle(int level, int ms)
    {
        bgmLevel = level;
        stopMusic();
        EXPECT_TRUE(server.startRecording()) << server.problem();
        playMusic(sjis("タイトル").c_str());
        sleepMs(ms);
        stopMusic();
        return signalOf(server.stopRecording());
    }
    // se_cursor once at effect level `level`.
    Signal hearCursor(int level)
    {
        seLevel = level;
        EXPECT_TRUE(server.startRecording()) << server.problem();
        EXPECT_GE(playSound(sjis("操作").c_str()), 0);
        sleepMs(400);
        return signalOf(server.stopRecording());
    }
    // The title or se_cursor heard at `level` and found in the recording. A
    // loaded machine can put a glitch into the stretch measured, which is the
    // gap test's business, not a level's: then (with shorterWillDo, where
    // only the gain counts) a tenth of a second of it that matches is taken,
    // or it is heard again (three times at most).
    Heard titleAt(int level, int ms, size_t from, size_t length, size_t maxLag, bool shorterWillDo)
    {
        Heard h{};
        for (int attempt = 0; attempt < 3 && h.match.correlation <= 0.9; attempt++) {
            if (attempt > 0) std::printf("music level %d heard again: correlation %.3f\n", level, h.match.correlation);
            const Signal heard = hearTitle(level, ms);
            EXPECT_GT(heard.seconds(), (ms + 100) / 1000.0) << server.problem();
            h = measure(heard, title, from, length, maxLag);
            for (size_t part = from; shorterWillDo && h.match.correlation <= 0.9 && part + rate / 10 <= from + length;
                 part += rate / 10) {
                const Heard shorter = measure(heard, title, part, rate / 10, maxLag + (part - from));
                if (shorter.match.correlation > 0.95) {
                    std::printf("music level %d: a glitch in the stretch; measured on its tenth from %.1f s\n", level,
                                (double)part / rate);
                    h = shorter;
                }
            }
        }
        return h;
    }
    Heard cursorAt(int level)
    {
        Heard h{};
        for (int attempt = 0; attempt < 3 && h.match.correlation <= 0.9; attempt++) {
            if (attempt > 0) std::printf("effect level %d heard again: correlation %.3f\n", level, h.match.correlation);
            const Signal heard = hearCursor(level);
            EXPECT_GT(heard.seconds(), 0.3) << server.problem();
            h = measure(heard, cursor, 0, cursor.frames(), heard.frames() - cursor.frames());
        }
        return h;
    }
};

double dB(double ratio) { return 20 * std::log10(ratio); }

// Every level against level 10, from the same stretch of the track: the
// least-squares gain of what was heard over the decoded track.
TEST_F(HeardTest, MusicFollowsItsLevelAndIsSilentAtZero)
{
    double gainAt10 = 0;
    for (int level = 10; level >= 0; level--) {
        if (level == 0) {
            const Signal heard = hearTitle(level, 900);
            ASSERT_GT(heard.seconds(), 0.9) << server.problem();
            EXPECT_EQ(peakDbfs(heard), -INFINITY) << "music level 0 is digital silence";
            continue;
        }
        const Heard h = titleAt(level, 900, rate / 4, rate / 2, rate / 2, true);
        ASSERT_GT(h.match.correlation, 0.9) << "level " << level << ": the title is not in the recording";
        if (level == 10) gainAt10 = h.match.gain;
        const double relative = dB(h.match.gain / gainAt10);
        std::printf("music level %2d: %+6.2f dB from level 10, RMS %6.2f dBFS, peak %6.2f dBFS\n", level, relative,
                    h.rms, h.peak);
        EXPECT_NEAR(relative, dB(level / 10.0), 1.0) << "music level " << level;
    }
}

TEST_F(HeardTest, EffectsFollowTheirLevelAndAreSilentAtZero)
{
    double gainAt10 = 0;
    for (int level = 10; level >= 0; level--) {
        if (level == 0) {
            const Signal heard = hearCursor(level);
            ASSERT_GT(heard.seconds(), 0.3) << server.problem();
            EXPECT_EQ(peakDbfs(heard), -INFINITY) << "effect level 0 is digital silence";
            continue;
        }
        const Heard h = cursorAt(level);
        ASSERT_GT(h.match.correlation, 0.9) << "level " << level << ": se_cursor is not in the recording";
        if (level == 10) gainAt10 = h.match.gain;
        const double relative = dB(h.match.gain / gainAt10);
        std::printf("effect level %2d: %+6.2f dB from level 10, RMS %6.2f dBFS, peak %6.2f dBFS\n", level, relative,
                    h.rms, h.peak);
        EXPECT_NEAR(relative, dB(level / 10.0), 1.0) << "effect level " << level;
    }
}

// The mix at the levels a new player has: music and effects as loud, and as
// loud against each other, as on Debian 12, whichever SFML plays them.
TEST_F(HeardTest, TheDefaultLevelsGiveDebian12sMix)
{
    const Heard m = titleAt(levelDefault, 2800, rate / 2, 2 * rate, rate, false);
    ASSERT_GT(m.match.correlation, 0.9) << "the title is not in the recording";
    const Heard e = cursorAt(levelDefault);
    ASSERT_GT(e.match.correlation, 0.9) << "se_cursor is not in the recording";
    std::printf("default levels through %s: title RMS %.2f dBFS; se_cursor peak %.2f, RMS %.2f dBFS\n",
                server.kindName().c_str(), m.rms, e.peak, e.rms);
    EXPECT_NEAR(m.rms, debian12TitleRms, 1.0) << "the title music at level 6";
    EXPECT_NEAR(e.peak, debian12CursorPeak, 1.0) << "se_cursor at level 6";
    EXPECT_NEAR(e.rms, debian12CursorRms, 1.0) << "se_cursor at level 6";
}

// The recording is the track itself, and the stream never starved: followed
// through the recording a quarter second at a time, the track never falls
// behind by more than the bound from one window to the next, and no stretch
// of silence the track does not have is heard. A starving stream's gaps are
// tens of milliseconds; 10 ms is the bound on a quiet machine. On a loaded one
// (a load above one runnable thread per core) a desktop would stutter too and
// the bound is 50 ms, the load and the bound printed; HOLLOW_GAP_MS sets it by
// hand, HOLLOW_GAP_SECONDS how much of the track is heard (4 s).
TEST_F(HeardTest, TheTitleIsHeardWholeWithoutGaps)
{
    const char* longer = std::getenv("HOLLOW_GAP_SECONDS");
    const size_t seconds = longer != nullptr ? (size_t)std::atoi(longer) : 4;
    const Signal heard = hearTitle(10, (int)(seconds * 1000 + 300));
    const Heard start = measure(heard, title, 0, rate / 2, rate / 2);
    ASSERT_GT(start.match.correlation, 0.95) << "what was heard does not start as the title track";
    const size_t minFrames = rate / 100;
    ASSERT_TRUE(silentRuns(title, 0, seconds * rate, minFrames).empty()) << "the track itself has a pause";
    const Followed followed = follow(heard, start.match.lag, title, 0, seconds * rate, rate / 4);
    const size_t from = (size_t)start.match.lag;
    double longestSilence = 0;
    for (const Gap& g : silentRuns(heard, from, from + seconds * rate + (size_t)std::max(0L, followed.drift), 0))
        longestSilence = std::max(longestSilence, g.ms());
    const double longestJump = (double)followed.longestJump * 1000.0 / rate;
    double loads[1] = {0};
    getloadavg(loads, 1);
    const double load = loads[0] / (double)std::thread::hardware_concurrency();
    double bound = load < 1.0 ? 10.0 : 50.0;
    if (const char* asked = std::getenv("HOLLOW_GAP_MS")) bound = std::atof(asked);
    std::printf("title over %zu s: worst window's correlation %.4f; fell behind by %.1f ms at most at once, %.1f ms in "
                "all; longest silence %.1f ms (load %.2f per core, bound %.0f ms)\n",
                seconds, followed.worstCorrelation, longestJump, followed.drift * 1000.0 / rate, longestSilence, load,
                bound);
    EXPECT_GT(followed.worstCorrelation, 0.9) << "a stretch of the recording is not the track";
    EXPECT_LE(longestJump, bound) << "the title fell behind by " << longestJump << " ms at once: a gap";
    EXPECT_LE(longestSilence, bound) << "the title had " << longestSilence << " ms of silence";
}

// The server's CPU time so far, in clock ticks (utime + stime of each of its programs).
long serverTicks(const SoundServer& server)
{
    long ticks = 0;
    for (pid_t pid : server.serverPids()) {
        FILE* stat = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
        if (stat == nullptr) continue;
        char text[1024] = {0};
        size_t n = std::fread(text, 1, sizeof text - 1, stat);
        std::fclose(stat);
        text[n] = '\0';
        const char* after = std::strrchr(text, ')');
        long utime = 0, stime = 0;
        if (after != nullptr && std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime,
                                            &stime) == 2)
            ticks += utime + stime;
    }
    return ticks;
}

// How often the server must feed the game's music, in ms: PipeWire's
// node.latency of the stream (the graph's period follows the smallest one),
// else PulseAudio's buffer for it. Read off pactl list sink-inputs, the
// recorder being a source output; -1 when the stream is not there.
double musicLatencyMs(SoundServer& server)
{
    std::string said;
    if (!server.pactl({"list", "sink-inputs"}, &said)) return -1;
    size_t at = said.find("node.latency = \"");
    if (at != std::string::npos) {
        double frames = 0, rate = 0;
        if (std::sscanf(said.c_str() + at + 16, "%lf/%lf", &frames, &rate) == 2 && rate > 0) return frames * 1000 / rate;
    }
    at = said.find("Buffer Latency: ");
    return at == std::string::npos ? -1 : std::atof(said.c_str() + at + 16) / 1000.0;
}

// SFML 3's miniaudio asks for 0.5 ms unless told otherwise, which keeps the
// server waking every half millisecond; the game asks for a frame or two, and
// a latency the player asked for stays theirs.
class HeardLatencyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(HeardLatencyTest, TheMusicStreamAsksForAFramesWorthOfBuffer)
{
    SoundServer server;
    if (!server.missing.empty()) GTEST_SKIP() << server.missing;
    ASSERT_TRUE(server.running()) << server.problem();
    const std::string asked = GetParam();
    if (asked.empty()) {
        unsetenv("PULSE_LATENCY_MSEC");
    } else {
        setenv("PULSE_LATENCY_MSEC", asked.c_str(), 1);
    }
    GameDir inGame;
    std::optional<AudioObjects> audio;
    ASSERT_TRUE(openAudio(audio, stderr));
    loadSoundBatch(3);
    bgmLevel = levelDefault;
    playMusic(sjis("タイトル").c_str());
    sleepMs(500);
    const long before = serverTicks(server);
    sleepMs(3000);
    const long ticks = serverTicks(server) - before;
    const double latency = musicLatencyMs(server);
    stopMusic();
    audio.reset();
    unsetenv("PULSE_LATENCY_MSEC");
    std::printf("PULSE_LATENCY_MSEC %s: the music's latency on %s %.2f ms; the server used %ld ticks in 3 s of the "
                "title\n", asked.empty() ? "unset" : asked.c_str(), server.kindName().c_str(), latency, ticks);
    ASSERT_GE(latency, 0) << "the music's stream is not on the server";
    EXPECT_GE(latency, 4.0) << "the server wakes far more often than a 60 fps game needs";
    if (asked.empty()) {
        EXPECT_LE(latency, 100.0) << "more latency than a game's sound can stand";
    } else {
        EXPECT_GE(latency, std::atof(asked.c_str()) / 8) << "the player's own latency was overridden";
    }
}

INSTANTIATE_TEST_SUITE_P(PlayersLatency, HeardLatencyTest, ::testing::Values("", "80"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).empty() ? std::string("Unset") : "Set" + std::string(info.param);
                         });

}  // namespace
