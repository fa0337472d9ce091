// Naming broken data: each broken file against the line the loading scene
// writes for it, once, while the game goes on as before.
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <SFML/System/Err.hpp>

#include "app/loading.h"
#include "base/frame_state.h"
#include "resources/data_errors.h"
#include "support/test_support.h"

namespace {

std::vector<PackInput> picturesWithout(const char* left)
{
    std::vector<PackInput> pictures;
    for (int i = 0; i < 26; i++)
        if (std::string(pictureFiles[i]) != left)
            pictures.push_back({pictureFiles[i], pngBytes((unsigned)i + 1, 2, sf::Color(10 * i, 200, 100))});
    return pictures;
}

// The real Data.dat, whose entries have bytes, cut to half its length.
void cutDataInHalf()
{
    std::vector<char> bytes = readFile(HOLLOW_GAME_DIR "/Data.dat");
    bytes.resize(bytes.size() / 2);
    writeFile("Data.dat", bytes);
}

struct BrokenFile {
    const char* name;      // the test's name for the case
    void (*breakIt)();     // applied to the complete fixture files
    const char* line;      // what the one line must hold ("" for no line at all)
    int stageReached;      // loading goes on exactly as without the line
};

// Names the case in ctest's list instead of dumping its bytes.
void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.name;
}

const BrokenFile brokenFiles[] = {
    {"Whole",             [] {},                                       "",                                                       17},
    {"GraphicMissing",    [] { std::remove("Graphic.dat"); },          "Graphic.dat cannot be opened (No such file or directory)", 3},
    {"GraphicIsAFolder",  [] { std::remove("Graphic.dat"); mkdir("Graphic.dat", 0755); },
                                                                       "Graphic.dat cannot be opened (Is a directory)",            3},
    {"SoundMissing",      [] { std::remove("Sound.dat"); },            "Sound.dat cannot be opened (No such file or directory)",  17},
    {"MusicCutShort",     [] { truncate("Music.dat", 2000); },         "Music.dat is cut short (3 of 3 entries run past",         17},
    {"DataCutInHalf",     cutDataInHalf,                               "Data.dat is cut short",                                   17},
    {"DataMalformed",     [] { writeFile("Data.dat", {char(0xff), 0, 0, 0}); },
                                                                       "Data.dat has a malformed directory",                      17},
    {"FontMissing",       [] { std::remove("font.ttf"); },             "font.ttf cannot be opened (No such file or directory)",   17},
    {"FontNotAFont",      [] { writeFile("font.ttf", bytesOf("not a font")); },
                                                                       "font.ttf is not a font",                                  17},
    {"EntryMissing",      [] { packArchive("Data.dat", {{"MapPass.dat", {}}, {"Road.map", {}}}); },
                                                                       "Data.dat has no entry Road.ev",                           17},
    {"PictureMissing",    [] { packArchive("Graphic.dat", picturesWithout("logo.png")); },
                                                                       "Graphic.dat has no entry logo.png",                       17},
};

class DataErrorsTest : public ::testing::TestWithParam<BrokenFile> {
protected:
    // The library's own messages are silenced, as the entry point does.
    void SetUp() override { libraryErrors = sf::err().rdbuf(nullptr); }
    void TearDown() override { sf::err().rdbuf(libraryErrors); }
    std::streambuf* libraryErrors = nullptr;
    ScratchDir dir;
    GameWindow game;
};

TEST_P(DataErrorsTest, TheLoadingSceneNamesTheBrokenFileOnce)
{
    const BrokenFile& broken = GetParam();
    writeGameFiles();
    broken.breakIt();
    forgetDataErrorReports();
    loadStage = 0;
    scene = 0;
    testing::internal::CaptureStderr();
    // Loading takes 24 frames; the rest are title frames that look entries up again.
    for (int frame = 0; frame < 60; frame++) ASSERT_TRUE(runFrameWith({})) << "the game goes on";
    std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(loadStage, broken.stageReached);
    if (broken.line[0] == '\0') {
        EXPECT_EQ(said, "");
        return;
    }
    const std::string prefix = "hollowmarch: ";
    ASSERT_EQ(said.compare(0, prefix.size(), prefix), 0) << said;
    EXPECT_NE(said.find(broken.line), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, once: " << said;
    EXPECT_NE(said.find("; reinstall"), std::string::npos) << "says what fixes it: " << said;
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, DataErrorsTest, ::testing::ValuesIn(brokenFiles),
                         [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

}  // namespace
