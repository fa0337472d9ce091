// The test harness's own sound server (support/sound_server.h): it starts as an
// ordinary user, the game's sound code plays through it, its null sink's
// monitor records what plays, and a server killed and started again answers
// on the same socket.
#include <sys/stat.h>
#include <thread>

#include <gtest/gtest.h>

#include "audio/audio_objects.h"
#include "audio/options.h"
#include "base/text.h"
#include "resources/archive.h"
#include "support/sound_measure.h"
#include "support/sound_server.h"

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

TEST(SoundServerTest, RunsAsAnOrdinaryUserAndPointsThisProcessAtItself)
{
    const char* was = getenv("ALSOFT_DRIVERS");  // make test sets it to null
    const std::string before = was != nullptr ? was : "(unset)";
    const bool hadPulseServer = getenv("PULSE_SERVER") != nullptr;
    SoundServer server;
    if (!server.missing.empty()) GTEST_SKIP() << server.missing;
    ASSERT_TRUE(server.running()) << server.problem();
    EXPECT_NE(server.user, "root");
    struct stat info {};
    ASSERT_EQ(stat(server.dir.c_str(), &info), 0);
    EXPECT_NE(info.st_uid, 0u) << "the server's folder is its user's";
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(std::string(getenv("PULSE_SERVER")), server.pulseServer);
    EXPECT_EQ(std::string(getenv("XDG_RUNTIME_DIR")), server.dir);
    EXPECT_EQ(getenv("ALSOFT_DRIVERS"), nullptr);
    std::string info_;
    ASSERT_TRUE(server.pactl({"info"}, &info_));
    EXPECT_NE(info_.find("Default Sink: cap"), std::string::npos) << info_;
    const std::string dir = server.dir;
    server.stop();
    EXPECT_NE(stat(dir.c_str(), &info), 0) << "stop() removes the folder";
    EXPECT_EQ(std::string(getenv("ALSOFT_DRIVERS") ? getenv("ALSOFT_DRIVERS") : "(unset)"), before)
        << "the environment is put back";
    EXPECT_EQ(getenv("PULSE_SERVER") != nullptr, hadPulseServer);
}

// What the game plays is what the recording holds: the title track, found in
// it by correlation, at the level it was played.
TEST(SoundServerTest, RecordsWhatTheGamePlays)
{
    SoundServer server;
    if (!server.missing.empty()) GTEST_SKIP() << server.missing;
    ASSERT_TRUE(server.running()) << server.problem();
    std::optional<AudioObjects> audio;
    ASSERT_TRUE(openAudio(audio, stderr));
    readArchiveDirectory(musicArchive, HOLLOW_GAME_DIR "/Music.dat");
    const Signal title = decodeArchiveEntry(HOLLOW_GAME_DIR "/Music.dat", "bgm_title.ogg");
    ASSERT_GT(title.seconds(), 10.0);
    ASSERT_TRUE(server.startRecording()) << server.problem();
    bgmLevel = 10;
    playMusic(sjis("タイトル").c_str());
    sleepMs(2500);
    stopMusic();
    const Signal heard = signalOf(server.stopRecording());
    ASSERT_GT(heard.seconds(), 2.0) << server.problem();
    const Match match = locate(heard, title, 44100 / 2, 44100, 44100 * 2);
    EXPECT_GT(match.correlation, 0.95) << "lag " << match.lag;
    audio.reset();
}

// What issue 40's restart needs of the harness: kill the server, and a new
// one answers on the same socket with the null sink as the default again.
TEST(SoundServerTest, AKilledServerStartsAgainOnTheSameSocket)
{
    SoundServer server;
    if (!server.missing.empty()) GTEST_SKIP() << server.missing;
    ASSERT_TRUE(server.running()) << server.problem();
    const std::vector<pid_t> first = server.serverPids();
    server.kill();
    EXPECT_FALSE(server.running());
    EXPECT_FALSE(server.pactl({"info"})) << "nothing answers while it is down";
    ASSERT_TRUE(server.start()) << server.problem();
    EXPECT_TRUE(server.running());
    EXPECT_NE(server.serverPids(), first);
    EXPECT_EQ(std::string(getenv("PULSE_SERVER")), server.pulseServer);
    ASSERT_TRUE(server.startRecording()) << server.problem();
    sleepMs(300);
    const Recording heard = server.stopRecording();
    EXPECT_GT(heard.seconds(), 0.1) << "the monitor records after the restart";
    server.signal(SIGSTOP);
    EXPECT_FALSE(server.pactl({"info"}, nullptr, 1000)) << "a stalled server does not answer";
    server.signal(SIGCONT);
    EXPECT_TRUE(server.pactl({"info"}));
}

}  // namespace
