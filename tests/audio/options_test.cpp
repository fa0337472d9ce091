// option.sav: defaults, round trip, malformed files and safe replacement.
#include <cerrno>

#include <gtest/gtest.h>

#include "audio/options.h"
#include "base/data_problems.h"
#include "base/file_calls.h"
#include "base/game_paths.h"
#include "support/test_support.h"

namespace {

// Saves and loads the two volume levels through option.sav in a scratch folder and checks both the
// bytes and the globals. The file holds two four-byte little-endian numbers, effects first and
// music second. Levels, the problem list and gameFolders are globals, so tests that alter the last
// two put them back before they end.
class OptionsTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // 3 is neither the default nor a level that any test expects from a load, so a load that sets
    // nothing shows up.
    void SetUp() override { seLevel = bgmLevel = 3; }
};

TEST_F(OptionsTest, NoFileGivesDefaultsAndCreatesNothing)
{
    loadOptions();
    EXPECT_EQ(seLevel, 6);
    EXPECT_EQ(bgmLevel, 6);
    EXPECT_TRUE(readFile("option.sav").empty());
}

TEST_F(OptionsTest, SaveWritesTheEightByteLayoutAndLoadReadsItBack)
{
    loadOptions();
    saveOptions();
    EXPECT_EQ(readFile("option.sav"), std::vector<char>({6, 0, 0, 0, 6, 0, 0, 0}));
    seLevel = 10;
    bgmLevel = 0;
    saveOptions();
    seLevel = 4;
    saveOptions();  // the last write wins
    EXPECT_EQ(readFile("option.sav"), std::vector<char>({4, 0, 0, 0, 0, 0, 0, 0}));
    loadOptions();
    EXPECT_EQ(seLevel, 4);
    EXPECT_EQ(bgmLevel, 0);
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"option.sav"}) << "no temporary file left";
}

// A file under eight bytes is dropped whole, even if its first level is complete. Otherwise each
// level is clamped to 0 to 10: FF 7F 00 00 is 32767 and becomes 10, four FF bytes are -1 and
// become 0. Bytes after the eighth are ignored.
TEST_F(OptionsTest, MalformedFilesNeverLeaveALevelOutsideTheTable)
{
    struct Case {
        const char* what;
        std::vector<char> bytes;
        int se, bgm;
    };
    const Case cases[] = {
        {"empty", {}, 6, 6},
        {"short", {2, 0, 0, 0, 9}, 6, 6},
        {"levels above ten", {11, 0, 0, 0, (char)0xFF, 0x7F, 0, 0}, 10, 10},
        {"negative levels", {(char)0xFF, (char)0xFF, (char)0xFF, (char)0xFF, 0, 0, 0, (char)0x80}, 0, 0},
        {"longer than eight bytes", {1, 0, 0, 0, 2, 0, 0, 0, 9, 9}, 1, 2},
    };
    for (const Case& c : cases) {
        writeFile("option.sav", c.bytes);
        loadOptions();
        EXPECT_EQ(seLevel, c.se) << c.what;
        EXPECT_EQ(bgmLevel, c.bgm) << c.what;
    }
}

TEST_F(OptionsTest, AFailedSaveLeavesTheOldFileAndTheLevels)
{
    writeFile("option.sav", {5, 0, 0, 0, 5, 0, 0, 0});
    forgetDataProblems();
    // Set just before the save, so that the save's own fsync is the call that fails.
    failNextFileCall("fsync", EIO);  // the disk gives up under the new file
    seLevel = 9;
    saveOptions();
    EXPECT_EQ(readFile("option.sav"), std::vector<char>({5, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(seLevel, 9);
    // Must stop the test on a mismatch, since the next lines read entry 0.
    ASSERT_EQ(dataProblemCount, 1);
    EXPECT_EQ(dataProblems[0].kind, problemNotSaved);
    EXPECT_EQ(dataProblems[0].error, EIO);
    EXPECT_EQ(namesIn("."), std::vector<std::string>{"option.sav"});
    forgetDataProblems();
}

// Without a folder of the player's own (no home anywhere), a file in the
// working folder is nobody's: it is neither read nor replaced.
TEST_F(OptionsTest, WithoutAPlayersFolderNothingIsReadOrSaved)
{
    writeFile("option.sav", {1, 0, 0, 0, 2, 0, 0, 0});
    forgetDataProblems();
    gameFolders.noPlayerFolder = true;
    loadOptions();
    // Differs from both levels in the file, so a save that went through would change its bytes.
    seLevel = 9;
    saveOptions();
    // Put back before the checks, so the flag does not carry over into later tests.
    gameFolders.noPlayerFolder = false;
    EXPECT_EQ(bgmLevel, 6) << "the defaults";
    EXPECT_EQ(readFile("option.sav"), std::vector<char>({1, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(dataProblemCount, 0) << "said once at start, not at each save";
}

}  // namespace
