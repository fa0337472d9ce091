// Sound effects: loading in batches, lookup by name, volumes and the player pool.
#include <gtest/gtest.h>

#include <set>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundSource.hpp>

#include "base/text.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "audio/sound_names.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/sound_manifest.h"
#include "support/test_support.h"

namespace {


// Fixture for the sound table and player pool, which are globals that outlive a test. Each test
// gets a scratch folder with freshly packed archives, an empty table and stopped players. Nothing
// is loaded until the test runs the batches itself, so a test can first alter the archives.
class SoundTest : public ::testing::Test {
protected:
    GameAudio audio;
    ScratchDir dir;
    void SetUp() override
    {
        std::vector<PackInput> entries;
        // Distinct lengths tell the clips apart; 3 s keeps a player busy during a test.
        for (int i = 0; i < 12; i++) entries.push_back({soundManifest[i].entry, oggBytes(3.0f + 0.1f * (float)i)});
        // The bare name lands in the scratch folder, since dir, built before SetUp runs, makes
        // that the working directory.
        packArchive("Sound.dat", entries);
        packArchive("Music.dat", {{"bgm_title.ogg", oggBytes(1.0f, 2)}});
        seLevel = 6;
        // Batches append at the count, so without this reset a second test's rows would start
        // after the first one's.
        soundEffectCount = 0;
        // A clip of 3 s or more may still be playing from the test before and would hold its
        // player. An entry stays empty until a clip first needs it, hence the check.
        for (int c = 0; c < soundChannelCount; c++)
            if (soundChannels[c]) soundChannels[c]->stop();
    }
    // Batch 0 reads the sound archive's directory, 1 and 2 add six rows each, and 3 reads the
    // music archive's, so the order matters.
    void loadAll()
    {
        for (int batch = 0; batch < 4; batch++) loadSoundBatch(batch);
    }
    static float secondsOf(int row) { return soundEffects[row].buffer.getDuration().asSeconds(); }
};

TEST_F(SoundTest, BatchesFillTheTableInOrder)
{
    loadSoundBatch(0);
    EXPECT_EQ(soundArchive.count, 12);
    EXPECT_EQ(soundEffectCount, 0);
    loadSoundBatch(1);
    EXPECT_EQ(soundEffectCount, 6);
    loadSoundBatch(2);
    EXPECT_EQ(soundEffectCount, 12);
    EXPECT_EQ(musicArchive.count, 0);
    loadSoundBatch(3);
    EXPECT_EQ(musicArchive.count, 1);
    EXPECT_EQ(std::string(soundEffects[2].name), sjis("ダメージ"));
    EXPECT_EQ(soundEffects[2].volume, 80);
    // The tolerance is well below the 0.1 s step between clips, so two swapped neighbours would
    // fail: row 2 must last 3.2 s, not 3.1 or 3.3.
    for (int row = 0; row < 12; row++) EXPECT_NEAR(secondsOf(row), 3.0f + 0.1f * (float)row, 0.02f) << row;
}

TEST_F(SoundTest, VolumeIsTheLevelTimesTheRowPercentTruncated)
{
    loadAll();
    struct Case {
        int level;
        const char* name;
        float volume;
    };
    // Level times percent over ten: level 6 with the 80 percent row gives 6 * 80 / 10 = 48, and
    // level 3 gives 24. Level 0 still takes a player, at volume 0.
    const Case cases[] = {{6, "ダメージ", 48}, {6, "決定", 60}, {10, "ダメージ", 80}, {0, "決定", 0}, {3, "ダメージ", 24}};
    for (const Case& c : cases) {
        seLevel = c.level;
        int channel = playSound(sjis(c.name).c_str());
        ASSERT_GE(channel, 0);
        ASSERT_TRUE(soundChannels[channel].has_value()) << "a player is made for the clip it plays";
        // The clips here are mono: on SFML 3 at the level OpenAL Soft gives them on SFML 2.
        EXPECT_FLOAT_EQ(soundChannels[channel]->getVolume(), clipVolume(c.volume, 1)) << c.name << " at " << c.level;
        soundChannels[channel]->stop();
    }
}

TEST_F(SoundTest, NamesMatchWholeStringsAndUnknownNamesPlayTheFirstRow)
{
    loadAll();
    // Added after the twelve loaded rows, so it becomes row 12. Its name begins with the whole
    // name of row 5, which a prefix match would confuse.
    ASSERT_TRUE(addSoundEffect(sjis("炎上").c_str(), "se_ice.ogg", 50));
    struct Case {
        const char* name;
        int row;
    };
    const Case cases[] = {{"炎", 5}, {"炎上", 12}, {"勝利", 10}, {"ない音", 0}, {"", 0}};
    for (const Case& c : cases) {
        int channel = playSound(sjis(c.name).c_str());
        ASSERT_GE(channel, 0);
        ASSERT_TRUE(soundChannels[channel].has_value()) << "a player is made for the clip it plays";
        // Comparing buffer addresses identifies the row itself, whatever the clips contain.
        EXPECT_EQ(soundBuffer(*soundChannels[channel]), &soundEffects[c.row].buffer) << c.name;
        soundChannels[channel]->stop();
    }
}

// A constant whose key the table lacks would play row 0 ("決定") instead, silently;
// two constants for one row would leave a sound that the code cannot play.
TEST_F(SoundTest, EveryNamedSoundPlaysTheRowOfItsName)
{
    loadAll();
    std::set<int> rows;
    for (int s = 0; s < soundNameCount; s++) {
        const std::string key = soundKey((SoundName)s);
        // Stays -1 when no row has the key; playSound alone would hide that by falling back to row
        // 0.
        int row = -1;
        for (int r = 0; r < soundEffectCount; r++)
            if (key == soundEffects[r].name) row = r;
        ASSERT_GE(row, 0) << utf8FromSjis(key) << " is not in the sound table";
        EXPECT_TRUE(rows.insert(row).second) << utf8FromSjis(key) << " names a row twice";
        int channel = playSound((SoundName)s);
        ASSERT_GE(channel, 0);
        ASSERT_TRUE(soundChannels[channel].has_value());
        EXPECT_EQ(soundBuffer(*soundChannels[channel]), &soundEffects[row].buffer) << utf8FromSjis(key);
        soundChannels[channel]->stop();
    }
    // The count is one past the last name, and asking for its key gives an empty string.
    EXPECT_STREQ(soundKey(soundNameCount), "");
}

TEST_F(SoundTest, AnEleventhEffectIsDroppedUntilAPlayerIsFree)
{
    loadAll();
    // Every clip outlasts the loop, so no player frees up and the channels are handed out in
    // rising order.
    for (int i = 0; i < soundChannelCount; i++) EXPECT_EQ(playSound(sjis("決定").c_str()), i);
    EXPECT_EQ(playSound(sjis("決定").c_str()), -1);
    for (int i = 0; i < soundChannelCount; i++) {
        ASSERT_TRUE(soundChannels[i].has_value()) << i;
        EXPECT_EQ(soundChannels[i]->getStatus(), sf::SoundSource::Status::Playing) << i;
    }
    soundChannels[4]->stop();
    // Only channel 4 is free, so the new clip must land there, and its player must switch to the
    // buffer of row 8.
    EXPECT_EQ(playSound(sjis("ミス").c_str()), 4);
    EXPECT_EQ(soundBuffer(*soundChannels[4]), &soundEffects[8].buffer);
}

TEST_F(SoundTest, MissingSoundArchiveStillTakesAPlayer)
{
    std::remove("Sound.dat");
    loadAll();
    EXPECT_EQ(soundEffectCount, 12);
    // The row keeps its place in the table with an empty buffer, so later rows don't shift.
    EXPECT_EQ(soundEffects[3].buffer.getSampleCount(), 0u);
    EXPECT_EQ(playSound(sjis("魔法").c_str()), 0);
}

TEST_F(SoundTest, TheTableRefusesWhatItCannotHold)
{
    // As many characters as the name field has bytes, leaving no room for the terminating zero.
    std::string tooLong(soundNameBytes, 'n');
    EXPECT_FALSE(addSoundEffect(tooLong.c_str(), "se_ok.ogg", 100));
    EXPECT_EQ(soundEffectCount, 0);
    // The same name is accepted every time: the table limits the number of rows, not duplicates.
    for (int i = 0; i < soundEffectCapacity; i++) EXPECT_TRUE(addSoundEffect("x", "se_ok.ogg", 100));
    EXPECT_FALSE(addSoundEffect("y", "se_ok.ogg", 100));
    EXPECT_EQ(soundEffectCount, soundEffectCapacity);
}

}  // namespace
