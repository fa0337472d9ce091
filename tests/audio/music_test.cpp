// Music: tracks by label, their volumes, restarts and the one-second fade.
#include <thread>

#include <gtest/gtest.h>

#include <SFML/Audio/SoundSource.hpp>

#include "base/text.h"
#include "audio/music.h"
#include "audio/options.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "support/test_support.h"

namespace {

// Plays generated Ogg tracks from a small archive and reads the outcome from the shared music
// state: player, buffer, label, level and fade. Every test starts with the archive's directory
// loaded and bgmLevel at 10, then drives playMusic, stopMusic or the fade steps by hand, so a
// fade's progress depends on calls and not on the clock. The label is checked apart from the
// player's status, because it can name a track that is not playing.
class MusicTest : public ::testing::Test {
protected:
    GameAudio audio;
    ScratchDir dir;
    void SetUp() override
    {
        // Each track has its own length, so the duration alone tells which entry was opened. The
        // title comes first, which makes it the fallback for an unknown label.
        packArchive("Music.dat", {{"bgm_title.ogg", oggBytes(4.0f, 2)},
                                  {"bgm_boss_a.ogg", oggBytes(5.0f, 2)},
                                  {"bgm_dungeon_c.ogg", oggBytes(6.0f, 2)}});
        readArchiveDirectory(musicArchive, "Music.dat");
        bgmLevel = 10;
    }
    // Runs before the fixture's members are destroyed, so the music stops while audio still
    // exists.
    void TearDown() override { stopMusic(); }
    static float trackSeconds() { return musicPlayer->getDuration().asSeconds(); }
};

TEST_F(MusicTest, LabelsChooseTrackGainAndLoop)
{
    struct Case {
        const char* label;
        int level;
        float seconds;
        float volume;
    };
    const Case cases[] = {
        {"タイトル", 10, 4.0f, 100},
        {"バトル", 1, 5.0f, 9},       // 10 × 90 / 100, truncated
        {"エンディング", 6, 6.0f, 60},
        {"バトル", 0, 5.0f, 0},       // silent, yet playing
        {"ない曲", 10, 4.0f, 100},    // unknown: the first entry at full gain
    };
    for (const Case& c : cases) {
        // Empties the current label, so each case is a fresh start and not a repeat of the track
        // already playing.
        stopMusic();
        // Set before playMusic, which is expected to give the new track its volume without a call
        // to applyMusicVolume.
        bgmLevel = c.level;
        playMusic(sjis(c.label).c_str());
        EXPECT_EQ(currentMusicLabel, sjis(c.label)) << c.label;
        EXPECT_NEAR(trackSeconds(), c.seconds, 0.05f) << c.label;
        EXPECT_FLOAT_EQ(musicPlayer->getVolume(), c.volume) << c.label;
        EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Playing) << c.label;
        EXPECT_TRUE(isLooping(*musicPlayer));
    }
}

TEST_F(MusicTest, TheSameLabelTwiceDoesNotRestartButAfterStopItDoes)
{
    playMusic(sjis("タイトル").c_str());
    // The stream's thread can lag behind the clock on a loaded machine: wait
    // for it to have played a while rather than for a fixed time.
    for (int wait = 0; wait < 300 && musicPlayer->getPlayingOffset().asMilliseconds() < 150; wait++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Read before the second call: a restart would drop the offset to near zero, below this value
    // of at least 150 ms.
    const int played = musicPlayer->getPlayingOffset().asMilliseconds();
    ASSERT_GE(played, 150) << "the music did not play";
    playMusic(sjis("タイトル").c_str());
    EXPECT_GE(musicPlayer->getPlayingOffset().asMilliseconds(), played) << "the same label started the music again";
    stopMusic();
    EXPECT_EQ(currentMusicLabel, "");
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Stopped);
    playMusic(sjis("タイトル").c_str());
    EXPECT_LT(musicPlayer->getPlayingOffset().asMilliseconds(), 150);
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Playing);
}

// Each step takes 5/3 off a level of 100, so 30 steps leave 50. Sixty steps come to 100 on paper,
// but a small remainder above zero is expected, and step 61 ends the fade.
TEST_F(MusicTest, FadeHalvesAfterThirtyStepsAndStopsOnTheSixtyFirst)
{
    playMusic(sjis("タイトル").c_str());
    startMusicFadeOut();
    for (int step = 1; step <= 60; step++) {
        stepMusicFade();
        if (step == 30) {
            EXPECT_NEAR(musicPlayer->getVolume(), 50.0f, 0.01f);
        }
    }
    EXPECT_GT(musicFadeLevel, 0.0f);
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Playing);
    EXPECT_EQ(currentMusicLabel, sjis("タイトル"));
    stepMusicFade();
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Stopped);
    EXPECT_EQ(currentMusicLabel, "");
    // The level is full again once the fade ends, so it does not carry over to the next track.
    EXPECT_FLOAT_EQ(musicFadeLevel, 100.0f);
    EXPECT_LT(musicFadeStep, 1.0f);
}

TEST_F(MusicTest, ANewTrackDuringAFadeIsFadedWithTheRemainingLevel)
{
    playMusic(sjis("タイトル").c_str());
    startMusicFadeOut();
    for (int step = 0; step < 30; step++) stepMusicFade();
    playMusic(sjis("エンディング").c_str());
    stepMusicFade();
    // 30 steps before the change and one after it make 31: 100 - 51.67 leaves about 48.33, at this
    // track's full gain. A fade reset by playMusic would not give this.
    EXPECT_NEAR(musicPlayer->getVolume(), 100.0f * (100.0f - 31 * 5.0f / 3.0f) / 100.0f, 0.01f);
}

TEST_F(MusicTest, VolumeChangesApplyToTheCurrentTrack)
{
    playMusic(sjis("バトル").c_str());
    bgmLevel = 3;
    applyMusicVolume();
    // Level 3 at this track's gain of 90: 30 × 90 / 100 = 27, down from 90 at level 10.
    EXPECT_FLOAT_EQ(musicPlayer->getVolume(), 27.0f);
}

TEST_F(MusicTest, TheBufferChangesOnlyOnceTheNextTrackIsOpen)
{
    playMusic(sjis("タイトル").c_str());
    playMusic(sjis("バトル").c_str());
    EXPECT_EQ((int)musicData.size(), archiveEntrySize(musicArchive, "bgm_boss_a.ogg"));
    EXPECT_NEAR(trackSeconds(), 5.0f, 0.05f);
    // The file vanishes: the next track cannot open, so the player keeps the
    // buffer it last read and nothing plays.
    std::remove("Music.dat");
    playMusic(sjis("エンディング").c_str());
    // The directory read earlier is still in memory, so the entry's size can be asked for with the
    // file gone.
    EXPECT_EQ((int)musicData.size(), archiveEntrySize(musicArchive, "bgm_boss_a.ogg"));
    EXPECT_EQ(currentMusicLabel, sjis("エンディング"));
    EXPECT_NE(musicPlayer->getStatus(), sf::SoundSource::Status::Playing);
    // Another track first, so the entry-0 fallback would give itself away.
    packArchive("Music.dat", {{"bgm_dungeon_c.ogg", oggBytes(2.0f, 2)}, {"bgm_title.ogg", oggBytes(4.0f, 2)}});
    // The new archive has other entries in another order, so the directory must be read again
    // before a label is looked up.
    readArchiveDirectory(musicArchive, "Music.dat");
    playMusic(sjis("タイトル").c_str());
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Playing);
    // The title is now the second entry; the fallback to entry 0 would give 2 s.
    EXPECT_NEAR(trackSeconds(), 4.0f, 0.05f);
}

TEST_F(MusicTest, MissingMusicArchiveRecordsTheLabelAndStaysSilent)
{
    playMusic(sjis("タイトル").c_str());
    ASSERT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Playing);
    std::vector<char> title = musicData;
    // Two empty buffers would also compare equal at the end, so the copy must hold data.
    ASSERT_FALSE(title.empty());

    // Here the directory is emptied while Music.dat stays on disk, the reverse of removing the
    // file under a loaded directory.
    musicArchive = PackedArchive{};
    playMusic(sjis("バトル").c_str());
    EXPECT_EQ(currentMusicLabel, sjis("バトル"));
    EXPECT_NE(musicPlayer->getStatus(), sf::SoundSource::Status::Playing) << "the old track stops";
    EXPECT_EQ(musicData, title) << "nothing opened, so the buffer the player last read stays";
}

}  // namespace
