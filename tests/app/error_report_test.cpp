// What the player is told: each broken file against the one line on stderr it
// gets, with its path, and whether the game goes on or shows the error page.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Err.hpp>

#include "app/display.h"
#include "app/error_page.h"
#include "app/loading.h"
#include "audio/music.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "base/frame_state.h"
#include "base/game_paths.h"
#include "app/error_report.h"
#include "app/game_folders.h"
#include "resources/sound_manifest.h"
#include "support/test_support.h"

namespace {

std::vector<PackInput> picturesWithout(const char* left)
{
    std::vector<PackInput> pictures;
    for (int i = 0; i < (int)pictureFiles.size(); i++)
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

// Graphic.dat with one entry replaced by bytes that are no PNG.
void pictureThatDoesNotDecode()
{
    std::vector<PackInput> pictures = picturesWithout("");
    for (PackInput& p : pictures)
        if (p.name == "mstn_face.png") p.bytes = bytesOf("this is not a picture");
    packArchive("Graphic.dat", pictures);
}

// Data.dat with one entry replaced by `bytes`, the others whole.
void dataWith(const char* entry, std::vector<char> bytes)
{
    std::vector<PackInput> entries = smallestDataEntries();
    for (PackInput& e : entries)
        if (e.name == entry) e.bytes = bytes;
    packArchive("Data.dat", entries);
}

// Sound.dat with every effect, se_ok.ogg replaced by bytes that are no sound.
void soundThatDoesNotDecode()
{
    std::vector<PackInput> sounds;
    for (const SoundEntry& e : soundManifest) sounds.push_back({e.entry, oggBytes(0.1f)});
    sounds[0].bytes = bytesOf("not a sound");
    packArchive("Sound.dat", sounds);
}

struct BrokenFile {
    const char* name;      // the test's name for the case
    void (*breakIt)();     // applied to the complete fixture files
    void (*thenDo)();      // after the frames, what else the game does (null for nothing)
    const char* line;      // what the one line must hold ("" for no line at all)
    bool page;             // the game cannot be played: the error page, else it goes on to the title
};

// Names the case in ctest's list instead of dumping its bytes.
void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.name;
}

void saveDisplayNow() { writeDisplayConfig(displayConfigFile, DisplayChoice{false, 2}); }
void folderAt(const char* path)
{
    std::remove(path);
    mkdir(path, 0755);
}

// clang-format off
const BrokenFile brokenFiles[] = {
    {"Whole",              [] {},                                    nullptr,        "",                                                        false},
    {"GraphicMissing",     [] { std::remove("Graphic.dat"); },       nullptr,        "Graphic.dat is missing (No such file or directory)",      true},
    {"GraphicIsAFolder",   [] { folderAt("Graphic.dat"); },          nullptr,        "Graphic.dat is a folder, not a file (Is a directory)",    true},
    {"SoundMissing",       [] { std::remove("Sound.dat"); },         nullptr,        "Sound.dat is missing (No such file or directory)",        false},
    {"SoundZeroed",        [] { writeFile("Sound.dat", std::vector<char>(4096, 0)); },
                                                                     nullptr,        "Sound.dat is empty: it holds no entries",                 false},
    {"MusicCutShort",      [] { truncate("Music.dat", 2000); },      nullptr,        "Music.dat is cut short (3 of 3 entries run past",         false},
    {"DataCutInHalf",      cutDataInHalf,                            nullptr,        "Data.dat is cut short",                                   true},
    {"DataMalformed",      [] { writeFile("Data.dat", {char(0xff), 0, 0, 0}); },
                                                                     nullptr,        "Data.dat is damaged: its index cannot be read",            true},
    {"FontMissing",        [] { std::remove("font.ttf"); },          nullptr,        "font.ttf is missing (No such file or directory)",         true},
    {"FontNotAFont",       [] { writeFile("font.ttf", bytesOf("not a font")); },
                                                                     nullptr,        "font.ttf is not a font the game can read",                true},
    {"EntryMissing",       [] { packArchive("Data.dat", {{"MapPass.dat", std::vector<char>(6400, 0)}, {"Road.map", std::vector<char>(58, 0)}}); },
                                                                     nullptr,        "Data.dat has no entry Road.ev",                           true},
    {"PictureMissing",     [] { packArchive("Graphic.dat", picturesWithout("logo.png")); },
                                                                     nullptr,        "Graphic.dat has no entry logo.png",                       false},
    {"PictureUndecodable", pictureThatDoesNotDecode,                 nullptr,        "Graphic.dat: entry mstn_face.png cannot be read",         false},
    {"SoundUndecodable",   soundThatDoesNotDecode,                   nullptr,        "Sound.dat: entry se_ok.ogg cannot be read",               false},
    {"TuneUndecodable",    [] { packArchive("Music.dat", {{"bgm_title.ogg", bytesOf("not a tune")}}); },
                                                                     nullptr,        "Music.dat: entry bgm_title.ogg cannot be read",           false},
    {"PassTableShort",     [] { dataWith("MapPass.dat", std::vector<char>(100, 0)); },
                                                                     nullptr,        "Data.dat: entry MapPass.dat cannot be read",              true},
    {"MapUndecodable",     [] { dataWith("Road.map", std::vector<char>(10, 0)); },
                                                                     nullptr,        "Data.dat: entry Road.map cannot be read",                 true},
    {"PointsUndecodable",  [] { dataWith("Road.ev", {5, 0}); },      nullptr,        "Data.dat: entry Road.ev cannot be read",                  true},
    {"OptionsShort",       [] { writeFile("option.sav", {6, 0, 0}); },
                                                                     nullptr,        "option.sav cannot be read: the volumes start at 6",       false},
    {"OptionsIsAFolder",   [] { folderAt("option.sav"); },           nullptr,        "option.sav is a folder, not a file (Is a directory): the volumes start at 6", false},
    {"OptionsFolderNotMade", [] { writeFile("blocked", {}); },       [] { gameFolders.player = "blocked/"; saveOptions(); },
                                                                                     "blocked/option.sav cannot be saved (Not a directory)",    false},
    {"OptionsNotRenamed",  [] {},                                    [] { folderAt("option.sav"); writeFile("option.sav/x", {}); saveOptions(); },
                                                                                     "option.sav cannot be saved (Is a directory)",             false},
    {"DisplayNotSaved",    [] { folderAt("display.cfg"); },          saveDisplayNow, "display.cfg cannot be saved (Is a directory)",            false},
};
// clang-format on

class DataErrorsTest : public ::testing::TestWithParam<BrokenFile> {
protected:
    // The library's own messages are silenced, as the entry point does.
    void SetUp() override { libraryErrors = sf::err().rdbuf(nullptr); }
    void TearDown() override
    {
        sf::err().rdbuf(libraryErrors);
        gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false};
    }
    std::streambuf* libraryErrors = nullptr;
    ScratchDir dir;
    GameWindow game;
};

TEST_P(DataErrorsTest, EachBrokenFileIsNamedOnceWithItsPath)
{
    const BrokenFile& broken = GetParam();
    writeGameFiles();
    broken.breakIt();
    forgetDataErrorReports();
    stopMusic();  // the title's tune and the effects are read again, as in a fresh run
    soundEffectCount = 0;
    loadStage = 0;
    scene = sceneLoading;
    testing::internal::CaptureStderr();
    // Loading takes 24 frames; the rest are title frames that look entries up again.
    for (int frame = 0; frame < 60; frame++) ASSERT_TRUE(runFrameWith({})) << "the game goes on";
    if (broken.thenDo != nullptr) {
        broken.thenDo();
        broken.thenDo();  // twice: still one line
        runFrameWith({});
    }
    std::string said = testing::internal::GetCapturedStderr();

    if (broken.page) {
        EXPECT_EQ(scene, sceneErrorPage);
    } else {
        EXPECT_EQ(loadStage, loadStageCount);
        EXPECT_EQ(scene, sceneTitle) << "the title, as without the line";
    }
    if (broken.line[0] == '\0') {
        EXPECT_EQ(said, "");
        return;
    }
    const std::string prefix = "hollowmarch: " + dir.path + "/";
    ASSERT_EQ(said.compare(0, prefix.size(), prefix), 0) << "the whole path: " << said;
    EXPECT_NE(said.find(broken.line), std::string::npos) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line, once: " << said;
}

INSTANTIATE_TEST_SUITE_P(BrokenFiles, DataErrorsTest, ::testing::ValuesIn(brokenFiles),
                         [](const testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

DataProblem problemAt(DataProblemKind kind, const std::string& path, int error = 0)
{
    DataProblem problem{};
    problem.kind = kind;
    problem.path = path;
    problem.error = error;
    return problem;
}

// The fix a report gives follows how the game was installed; a folder where a
// file belongs is named, to be removed.
TEST(ErrorReportTest, TheFixSuitsHowTheGameWasInstalled)
{
    ScratchDir scratch;
    const std::string s = scratch.path + "/";
    mkdir("player", 0755);
    mkdir("player/option.sav", 0755);
    mkdir("Graphic.dat", 0755);
    struct Case {
        InstallKind kind;
        DataProblem problem;
        const char* fix;  // English; "" for none
        std::string command;
    };
    // clang-format off
    const Case cases[] = {
        {installPackage,       problemAt(problemMissing,     "/usr/share/games/hollowmarch/Data.dat", ENOENT), "Reinstall the game:",           "sudo apt install --reinstall hollowmarch"},
        {installPackage,       problemAt(problemNotAFont,    "/usr/share/games/hollowmarch/font.ttf"),         "Reinstall the font:",           "sudo apt install --reinstall fonts-vlgothic"},
        {installPackage,       problemAt(problemMissing,     "/usr/share/games/hollowmarch/font-en.ttf", ENOENT), "Reinstall the font:",        "sudo apt install --reinstall fonts-vlgothic"},
        {installSourceTree,    problemAt(problemCutShort,    "Data.dat"),                                      "Rebuild it in the source folder:", "make build"},
        {installPrefix,        problemAt(problemEmpty,       "/opt/hm/share/games/hollowmarch/Sound.dat"),     "Install the game again:",       "cmake --install build --prefix /opt/hm"},
        {installWorkingFolder, problemAt(problemMissing,     "font.ttf", ENOENT),                              "Put an undamaged copy of the file in the game's folder:", scratch.path},
        {installPackage,       problemAt(problemMissing,     s + "Graphic.dat", EISDIR),                       "Remove this folder:",           s + "Graphic.dat"},
        {installPackage,       problemAt(problemUnreadable,  s + "player/option.sav", EISDIR),                 "Remove this folder:",           s + "player/option.sav"},
        {installPackage,       problemAt(problemNotSaved,    s + "player/display.cfg", EACCES),                "Check that this folder is writable:", s + "player"},
        {installPackage,       problemAt(problemUnreadable,  s + "player/display.cfg"),                        "",                              ""},
        {installPackage,       problemAt(problemNotOwned,    s + "player/display.cfg"),                        "Play as the user who owns this folder:", s + "player"},
        {installPrefix,        problemAt(problemNotOwned,    s + "home/.local/share/hollowmarch/option.sav"),  "Play as the user who owns this folder:", scratch.path},
    };
    // clang-format on
    for (const Case& c : cases) {
        gameFolders = GameFolders{c.kind, "", "", "/opt/hm", "", false};
        ProblemReport report = reportFor(c.problem);
        EXPECT_EQ(report.fixEnglish, c.fix) << c.problem.path;
        EXPECT_EQ(report.command, c.command) << c.problem.path;
        EXPECT_EQ(report.fixJapanese.empty(), c.fix[0] == '\0') << c.problem.path;
        EXPECT_EQ(report.path[0], '/') << c.problem.path;
        const std::string name = c.problem.path.substr(c.problem.path.rfind('/') + 1);
        EXPECT_NE(report.whatJapanese.find(name), std::string::npos) << report.whatJapanese;
        EXPECT_NE(report.whatEnglish.find(name), std::string::npos) << report.whatEnglish;
    }
    gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false};
}

// What the player is told about a player file: its whole path however deep,
// the fix for a player file (never "reinstall"), and the folder the game
// started in even when that folder is gone by the time of the save.
TEST(ErrorReportTest, APlayerFileIsNamedWholeWithTheFolderChosenAtStart)
{
    ScratchDir scratch;
    std::string deep = scratch.path;
    for (int i = 0; i < 4; i++) deep += "/" + std::string(200, 'd');
    ASSERT_EQ(mkdir("played", 0755), 0);
    ASSERT_EQ(chdir("played"), 0);
    GameFolders folders;
    std::string problem, notes;
    const FolderClues clues = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    ASSERT_TRUE(chooseGameFolders(clues, folders, problem, notes));
    gameFolders = folders;  // the working folder, as a copied game has it
    ASSERT_EQ(rmdir((scratch.path + "/played").c_str()), 0);  // removed while the game runs

    struct Case {
        const char* what;
        std::string path;   // as the save noted it
        std::string shown;  // the path on the line
        std::string folder; // the folder the fix names
    };
    const Case cases[] = {
        {"a player folder 800 bytes deep", deep + "/option.sav", deep + "/option.sav", deep},
        {"the working folder, removed",    "display.cfg",        scratch.path + "/played/display.cfg", scratch.path + "/played"},
    };
    for (const Case& c : cases) {
        forgetDataErrorReports();
        noteDataProblem(problemNotSaved, c.path, nullptr, ENOENT);
        testing::internal::CaptureStderr();
        tellDataProblems(stderr);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.find("hollowmarch: " + c.shown + " cannot be saved (No such file or directory)"), 0u) << c.what << ": " << said;
        EXPECT_NE(said.find("Check that this folder is writable: " + c.folder + "\n"), std::string::npos) << c.what << ": " << said;
    }
    ASSERT_EQ(chdir(scratch.path.c_str()), 0);
    gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false};
    forgetDataErrorReports();
}

}  // namespace
