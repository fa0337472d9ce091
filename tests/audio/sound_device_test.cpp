// The sound device's life heard through a real sound server
// (support/sound_server.h): killed and started again mid-title and mid-battle,
// the game plays again within 3 s of the server's return, and burns no core
// while it is gone; stopped (SIGSTOP) at the start, the title is drawn all the
// same and the sound joins when the server answers. Plus the probe that tells
// whether a server listens, and the reading of what the library said.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <cstring>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/frame.h"
#include "app/loading.h"
#include "audio/audio_objects.h"
#include "audio/options.h"
#include "audio/sound_device.h"
#include "base/frame_state.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "support/game_dir.h"
#include "support/sound_measure.h"
#include "support/sound_server.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t rate = 44100;

double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// This process's CPU time, user and system, in scheduler ticks.
long cpuTicks()
{
    FILE* stat = std::fopen("/proc/self/stat", "r");
    if (stat == nullptr) return -1;
    char buffer[1024] = {};
    const size_t got = std::fread(buffer, 1, sizeof buffer - 1, stat);
    std::fclose(stat);
    buffer[got] = '\0';
    const char* after = std::strrchr(buffer, ')');  // the name may hold spaces
    long utime = 0, stime = 0;
    if (after == nullptr ||
        std::sscanf(after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2)
        return -1;
    return utime + stime;
}

// Frames as the game's loop runs them, sound-wise: the per-frame call, at 60
// a second. Returns the longest call, in milliseconds.
double framesFor(int ms)
{
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    double longest = 0;
    while (Clock::now() < end) {
        const Clock::time_point start = Clock::now();
        tendSoundDevice();
        longest = std::max(longest, secondsBetween(start, Clock::now()) * 1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return longest;
}

// stderr into a file while it lives; what was written, read back.
struct CaughtStderr {
    std::string path;
    int saved = -1;
    CaughtStderr()
    {
        char name[] = "/tmp/hollowerr.XXXXXX";
        const int fd = mkstemp(name);
        path = name;
        std::fflush(stderr);
        saved = dup(2);
        dup2(fd, 2);
        close(fd);
    }
    // The game's own lines ("hollowmarch: ..."), without the libraries' chatter.
    std::string gameLines() const
    {
        std::string all = text(), lines;
        for (size_t at = 0; at < all.size();) {
            size_t end = all.find('\n', at);
            end = end == std::string::npos ? all.size() : end + 1;
            if (all.compare(at, 12, "hollowmarch:") == 0) lines += all.substr(at, end - at);
            at = end;
        }
        return lines;
    }
    std::string text() const
    {
        std::fflush(stderr);
        FILE* file = std::fopen(path.c_str(), "r");
        std::string all;
        for (int c; file != nullptr && (c = std::fgetc(file)) != EOF;) all += (char)c;
        if (file != nullptr) std::fclose(file);
        return all;
    }
    ~CaughtStderr()
    {
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        unlink(path.c_str());
    }
};

// Where in `track` the heard stretch from frame `at` (0.1 s of it) lies,
// searched between `from` and `to` (track frames).
Match whereInTrack(const Signal& heard, size_t at, const Signal& track, size_t from, size_t to)
{
    Signal piece;
    piece.samples.assign(heard.samples.begin() + (long)(at * 2), heard.samples.begin() + (long)((at + rate / 10) * 2));
    Signal part;
    part.samples.assign(track.samples.begin() + (long)(from * 2), track.samples.begin() + (long)(to * 2));
    Match m = locate(part, piece, 0, rate / 10, to - from - rate / 10);
    if (m.lag >= 0) m.lag += (long)from;
    return m;
}

class SoundDeviceTest : public ::testing::Test {
protected:
    SoundServer server;  // before the sound objects, which must go first
    GameDir inGame;
    std::optional<AudioObjects> audio;
    void SetUp() override
    {
        if (!server.missing.empty()) GTEST_SKIP() << server.missing;
        ASSERT_TRUE(server.running()) << server.problem();
    }
    void TearDown() override
    {
        stopMusic();
        audio.reset();
    }
};

struct Scene {
    const char* name;
    const char* label;  // UTF-8
    const char* track;  // in Music.dat
    const char* effect;
    const char* effectFile;  // in Sound.dat
    bool measureCpu;
};

const Scene scenes[] = {
    {"mid-title", "タイトル", "bgm_title.ogg", "操作", "se_cursor.ogg", true},
    {"mid-battle", "バトル", "bgm_boss_a.ogg", "ダメージ", "se_damage.ogg", false},
};

// The server killed mid-track and started again: the track goes on from where
// it was heard last, and the next effect is heard, within 3 s of the return;
// while it is gone the process uses no more CPU than while playing, and one
// line says so.
TEST_F(SoundDeviceTest, SoundComesBackAfterTheServerRestarts)
{
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        CaughtStderr err;
        ASSERT_TRUE(openAudio(audio, stderr)) << "no device on " << server.kindName();
        for (int batch = 0; batch < 4; batch++) loadSoundBatch(batch);
        ASSERT_EQ(soundEffectCount, 12);
        const Signal track = decodeArchiveEntry(HOLLOW_GAME_DIR "/Music.dat", scene.track);
        const Signal effect = decodeArchiveEntry(HOLLOW_GAME_DIR "/Sound.dat", scene.effectFile);
        bgmLevel = 10;
        seLevel = 10;
        playMusic(sjis(scene.label).c_str());
        framesFor(2500);
        ASSERT_TRUE(soundDevicePlaying());
        long playing = 0;
        if (scene.measureCpu) {
            const long before = cpuTicks();
            framesFor(5000);
            playing = cpuTicks() - before;
        }
        const double heardAt = musicPlayer->getPlayingOffset().asSeconds();
        const int returnsBefore = soundDeviceReturns();
        server.kill();
        framesFor(2500);
        EXPECT_FALSE(soundDevicePlaying()) << "the loss was not noticed";
        if (scene.measureCpu) {
            const long before = cpuTicks();
            framesFor(5000);
            const long gone = cpuTicks() - before;
            std::printf("%s on %s: CPU %ld ticks in 5 s playing, %ld with the server gone\n", scene.name,
                        server.kindName().c_str(), playing, gone);
            // A core burned is 5 s of ticks; a frame loop's wobble is a few.
            EXPECT_LE(gone, playing + 20) << "the process works harder with the server gone";
        }
        ASSERT_TRUE(server.start()) << server.problem();
        const Clock::time_point back = Clock::now();
        ASSERT_TRUE(server.startRecording()) << server.problem();
        double longestFrame = 0;
        while (!soundDevicePlaying() && secondsBetween(back, Clock::now()) < 3.0)
            longestFrame = std::max(longestFrame, framesFor(16));
        const double deviceBack = secondsBetween(back, Clock::now());
        longestFrame = std::max(longestFrame, framesFor(1500));
        stopMusic();  // the effect heard alone
        framesFor(100);
        EXPECT_GE(playSound(sjis(scene.effect).c_str()), 0);
        framesFor(700);
        const Recording recording = server.stopRecording();
        const Signal heard = signalOf(recording);
        EXPECT_EQ(soundDeviceReturns(), returnsBefore + 1);

        const size_t first = firstSoundingFrame(heard);
        ASSERT_LT(first + rate / 2, heard.frames()) << "nothing was heard after the server's return";
        const double soundBack = secondsBetween(back, recording.started) + (double)first / rate;
        // Where the track went on: within a second or so before where it was heard at the kill.
        const size_t at = first + rate / 5;
        const size_t from = heardAt > 2.5 ? (size_t)((heardAt - 2.5) * rate) : 0;
        const size_t to = std::min(track.frames(), (size_t)((heardAt + 1.0) * rate));
        const Match resumed = whereInTrack(heard, at, track, from, to);
        const double resumedAt = (double)resumed.lag / rate - 0.2;
        // The effect, in the last 0.9 s.
        const size_t tail = heard.frames() - (size_t)(0.9 * rate);
        Signal end;
        end.samples.assign(heard.samples.begin() + (long)(tail * 2), heard.samples.end());
        const Match effectHeard = locate(end, effect, 0, std::min(effect.frames(), rate / 4),
                                         end.frames() - std::min(effect.frames(), rate / 4));
        std::printf("%s on %s: device back %.2f s and sound heard %.2f s after the server's return; the track went "
                    "on at %.2f s (heard at %.2f s at the kill; correlation %.3f); the effect's correlation %.3f; the longest sound call of a frame %.1f ms\n",
                    scene.name, server.kindName().c_str(), deviceBack, soundBack, resumedAt, heardAt,
                    resumed.correlation, effectHeard.correlation, longestFrame);
        EXPECT_LE(soundBack, 3.0) << "sound came back late";
        EXPECT_GT(resumed.correlation, 0.9) << "what was heard is not the track near where it was";
        EXPECT_GT(effectHeard.correlation, 0.9) << "the effect after the return was not heard";
        const std::string said = err.gameLines();
        EXPECT_EQ(said, scene.measureCpu ? "hollowmarch: the sound server went away: playing without sound until it is back\n"
                                         : "")
            << "one line, the first time in a run";
        stopMusic();
        audio.reset();
    }
}

// The server stopped before the game starts: the window draws its loading
// frames and the title without waiting on it, the no-sound line comes after
// soundServerWaitMs, and once the server answers the title music is heard.
TEST_F(SoundDeviceTest, AStalledServerLeavesTheTitleDrawing)
{
    server.signal(SIGSTOP);
    // A start that waits on the server fails here rather than hang: the server
    // is let go after 8 s whatever happens.
    std::atomic<bool> released{false};
    std::thread watchdog([&] {
        for (int i = 0; i < 800 && !released; i++) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        server.signal(SIGCONT);
    });
    CaughtStderr err;
    Clock::time_point started = Clock::now();
    GameWindow game;
    const double opening = secondsBetween(started, Clock::now());
    int frames = 0;
    double longest = 0;
    while (secondsBetween(started, Clock::now()) < 4.0) {
        const Clock::time_point frameStart = Clock::now();
        runFrameWith({});
        longest = std::max(longest, secondsBetween(frameStart, Clock::now()));
        frames++;
    }
    const bool titleShown = scene == sceneTitle && loadStage == loadStageCount;
    const std::string saidWhileStopped = err.gameLines();
    released = true;
    watchdog.join();
    const Clock::time_point answered = Clock::now();
    ASSERT_TRUE(server.startRecording()) << server.problem();
    while (!soundDevicePlaying() && secondsBetween(answered, Clock::now()) < 5.0) runFrameWith({});
    const double joined = secondsBetween(answered, Clock::now());
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(2000);
    while (Clock::now() < end) runFrameWith({});
    const Recording recording = server.stopRecording();
    const Signal heard = signalOf(recording);
    const Signal title = decodeArchiveEntry(HOLLOW_GAME_DIR "/Music.dat", "bgm_title.ogg");
    const size_t first = firstSoundingFrame(heard);
    const Match m = first + rate < heard.frames() ? locate(heard, title, 0, rate / 4, heard.frames() - rate / 2) : Match{};
    std::printf("stalled %s: start waited %.2f s; %d frames in 4 s, longest %.0f ms; sound joined %.2f s after "
                "SIGCONT; title correlation %.3f; effects %d\n",
                server.kindName().c_str(), opening, frames, longest * 1000, joined, m.correlation, soundEffectCount);
    EXPECT_LT(opening, 1.0) << "the start waited on the stopped server";
    EXPECT_GT(frames, 4 * 20) << "frames were not drawn while the server was stopped";
    EXPECT_TRUE(titleShown) << "the title was not reached";
    EXPECT_EQ(saidWhileStopped, "hollowmarch: no sound device could be opened: playing without sound\n");
    EXPECT_TRUE(soundDevicePlaying()) << "the sound did not join once the server answered";
    EXPECT_LT(joined, 3.0);
    EXPECT_GT(m.correlation, 0.9) << "the title music is not heard once the server answers";
    EXPECT_EQ(soundEffectCount, 12) << "the effects were not decoded when the device joined";
}

// Quitting while the start still waits on a stopped server: the process ends
// at once, its device thread with it, rather than wait for the server.
TEST_F(SoundDeviceTest, TheGameEndsWhileTheServerIsStopped)
{
    // The child is a fork: of a process with no thread but this one (ctest
    // runs each test in a process of its own), as a game that starts is.
    int threads = 0;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (dirent* entry = readdir(tasks))
            if (entry->d_name[0] != '.') threads++;
        closedir(tasks);
    }
    if (threads > 1) GTEST_SKIP() << "needs a process of its own; " << threads << " threads run here";
    server.signal(SIGSTOP);
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        FILE* quiet = std::fopen("/dev/null", "w");
        const bool opened = openAudio(audio, quiet != nullptr ? quiet : stderr);
        std::exit(opened ? 3 : 0);  // the static destructors run, as at the game's end
    }
    ASSERT_GT(child, 0);
    int status = -1;
    bool ended = false;
    for (int tries = 0; tries < 50 && !ended; tries++) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    server.signal(SIGCONT);
    ASSERT_TRUE(ended) << "the process waited on the stopped server at its end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// A listening socket at `path` while it lives.
struct Listener {
    int fd = -1;
    explicit Listener(const std::string& path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        unlink(path.c_str());
        fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (bind(fd, (const sockaddr*)&address, sizeof address) != 0 || listen(fd, 4) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~Listener()
    {
        if (fd >= 0) close(fd);
    }
};

// Where the probe looks: PULSE_SERVER's unix socket first, else the runtime
// folder's; PipeWire's only when asked. No server gives no answer.
TEST(SoundServerProbeTest, ItFindsTheSocketsTheLibrariesWouldUse)
{
    ScratchDir scratch;
    const std::string dir = scratch.path;
    mkdir((dir + "/pulse").c_str(), 0700);
    Listener pulse(dir + "/pulse/native");
    Listener pipewire(dir + "/pipewire-0");
    Listener other(dir + "/elsewhere");
    ASSERT_TRUE(pulse.fd >= 0 && pipewire.fd >= 0 && other.fd >= 0);
    struct Case {
        const char* pulseServer;  // nullptr: unset; "@" stands for the folder
        const char* runtime;      // XDG_RUNTIME_DIR: "@" the folder, else a folder with nothing
        bool pulseOnly;
        bool listens;
    } cases[] = {
        {nullptr, "@", true, true},
        {nullptr, "/nonexistent", true, false},
        {nullptr, "/nonexistent", false, false},
        {"unix:@/elsewhere", "/nonexistent", true, true},
        {"@/elsewhere", "/nonexistent", true, true},
        {"{0123abcd}unix:@/elsewhere", "/nonexistent", true, true},
        {"tcp:localhost:4713 unix:@/elsewhere", "/nonexistent", true, true},
        {"tcp:localhost:4713", "@", true, false},
        {"unix:/nonexistent/pulse", "@", true, false},
        {"unix:/nonexistent/pulse", "@", false, true},  // PipeWire's own socket answers
    };
    const char* oldPulse = std::getenv("PULSE_SERVER");
    const char* oldRuntime = std::getenv("XDG_RUNTIME_DIR");
    const std::string keptPulse = oldPulse ? oldPulse : "", keptRuntime = oldRuntime ? oldRuntime : "";
    unsetenv("PIPEWIRE_REMOTE");
    unsetenv("PIPEWIRE_RUNTIME_DIR");
    auto fill = [&](const char* text) {
        std::string s = text;
        for (size_t at; (at = s.find('@')) != std::string::npos;) s.replace(at, 1, dir);
        return s;
    };
    for (const Case& c : cases) {
        if (c.pulseServer == nullptr) unsetenv("PULSE_SERVER");
        else setenv("PULSE_SERVER", fill(c.pulseServer).c_str(), 1);
        setenv("XDG_RUNTIME_DIR", fill(c.runtime).c_str(), 1);
        EXPECT_EQ(soundServerListens(c.pulseOnly), c.listens)
            << "PULSE_SERVER=" << (c.pulseServer ? c.pulseServer : "(unset)") << " XDG_RUNTIME_DIR=" << c.runtime
            << (c.pulseOnly ? " PulseAudio only" : "");
    }
    if (oldPulse) setenv("PULSE_SERVER", keptPulse.c_str(), 1);
    else unsetenv("PULSE_SERVER");
    if (oldRuntime) setenv("XDG_RUNTIME_DIR", keptRuntime.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

// What the sound library says while the first sound object is made: nothing
// at all means a device, a failure means none, miniaudio's fall-back to its
// null device alone a silent one. SFML 2 never says the last, so one reading
// serves both generations.
TEST(SoundDeviceFromTest, WhatTheSoundLibrarySaidTellsWhetherThereIsADevice)
{
    const struct {
        const char* said;
        SoundDevice device;
    } cases[] = {
        {"", soundDeviceOpened},
        {"Failed to open the audio device\n", soundDeviceMissing},
        {"Failed to initialize the audio playback device: Failed to open backend device\n", soundDeviceMissing},
        {"Using NULL audio playback device\n", soundDeviceSilent},
        {"Failed to open backend device\nUsing NULL audio playback device\n", soundDeviceMissing},
        {"something else entirely\n", soundDeviceMissing},
    };
    for (const auto& c : cases) EXPECT_EQ(soundDeviceFrom(c.said), c.device) << c.said;
}

}  // namespace
