// The loading scene: one stage a frame, its caption, and missing files.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Err.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/error_page.h"
#include "app/error_report.h"
#include "base/data_problems.h"
#include "base/game_paths.h"
#include "app/frame.h"
#include "app/loading.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/sprites.h"
#include "field/map.h"
#include "resources/textures.h"
#include "support/game_dir.h"
#include "support/test_support.h"

namespace {

class LoadingTest : public ::testing::Test {
protected:
    ScratchDir dir;
    GameWindow game;
};

int brightPixelsIn(const sf::Image& shot, sf::IntRect area)
{
    int bright = 0;
    const sf::Vector2i at = rectPosition(area), size = rectSize(area);
    for (int y = at.y; y < at.y + size.y; y++)
        for (int x = at.x; x < at.x + size.x; x++)
            if (pixelAt(shot, (unsigned)x, (unsigned)y).r > 128) bright++;
    return bright;
}

TEST_F(LoadingTest, CaptionIsVisibleFromTheFirstFrame)
{
    writeGameFiles();
    sf::Image shot;
    runFrameWith({}, true, &shot);
    EXPECT_EQ(loadStage, 1);
    EXPECT_GT(brightPixelsIn(shot, sf::IntRect({8, 440}, {160, 30})), 50);
    EXPECT_EQ(brightPixelsIn(shot, sf::IntRect({200, 100}, {200, 200})), 0);
}

TEST_F(LoadingTest, EverythingLoadsInTwentyFourFrames)
{
    writeGameFiles();
    writeFile("option.sav", {10, 0, 0, 0, 0, 0, 0, 0});
    const int soundRowsAfterFrame[] = {0, 6, 12, 12};  // stage 5 runs in frames 10 to 13
    int frames = 0;
    while (loadStage < loadStageCount && frames < 100) {
        runFrameWith({});
        frames++;
        if (frames >= 10 && frames <= 13) {
            EXPECT_EQ(soundEffectCount, soundRowsAfterFrame[frames - 10]) << frames;
        }
        if (frames == 4) {
            EXPECT_EQ(loadCount, 6);  // the first texture batch
        }
    }
    EXPECT_EQ(frames, 24);
    EXPECT_EQ(graphicArchive.count, 26);
    EXPECT_EQ(soundArchive.count, 12);
    EXPECT_EQ(musicArchive.count, 3);
    EXPECT_EQ(dataArchive.count, 3);
    EXPECT_EQ(loadCount, 4);
    ASSERT_TRUE(sprWindow.has_value());
    EXPECT_EQ(spriteTexture(*sprWindow), &textureFor("window"));
    EXPECT_EQ(textureFor("window").getSize(), sf::Vector2u(10, 2));
    EXPECT_EQ(mapCanvas->getSize(), sf::Vector2u(960, 960));
    ASSERT_TRUE(sprFill.has_value());
    EXPECT_EQ(spriteTexture(*sprFill), &fillCanvas->getTexture());
    EXPECT_EQ(seLevel, 10);
    EXPECT_EQ(bgmLevel, 0);
    EXPECT_EQ(colorWindowGlow, sf::Color(234, 186, 134, 200));
}

// The tile set is let go once the map picture is drawn from it; the picture
// keeps every tile, the same as one drawn while the tile set is still held.
TEST(LoadingRealContentTest, TheMapPictureOutlivesTheTileSet)
{
    GameDir dir;
    GameWindow game;
    loadTheGame();
    ASSERT_EQ(loadStage, loadStageCount);
    EXPECT_EQ(textureFor("tile_set").getSize(), sf::Vector2u(0, 0));
    const sf::Image loaded = mapCanvas->getTexture().copyToImage();
    std::vector<char> bytes = readArchiveEntry(graphicArchive, "TileSet.png");
    ASSERT_TRUE(loadTextureFromMemory(textureFor("tile_set"), bytes.data(), bytes.size(), sf::IntRect()));
    sprTileSet->setTexture(textureFor("tile_set"), true);
    buildMapPicture();
    const sf::Image rebuilt = mapCanvas->getTexture().copyToImage();
    ASSERT_EQ(loaded.getSize(), rebuilt.getSize());
    int different = 0, coloured = 0;
    for (unsigned y = 0; y < loaded.getSize().y; y++)
        for (unsigned x = 0; x < loaded.getSize().x; x++) {
            const sf::Color a = pixelAt(loaded, x, y);
            if (a != pixelAt(rebuilt, x, y)) different++;
            if (a.a != 0 && (a.r != a.g || a.g != a.b)) coloured++;
        }
    EXPECT_EQ(different, 0);
    EXPECT_GT(coloured, 960 * 960 / 4);  // the map, not a cleared canvas (a third of it is coloured ground)
}

// A file the game cannot be played without stops the loading at the stage
// that found it; the error page stays until the window is closed.
TEST_F(LoadingTest, AMissingFileItCannotPlayWithoutStopsLoadingOnTheErrorPage)
{
    struct Case {
        const char* file;
        int stageReached;  // one past the stage that read it
    };
    const Case cases[] = {{"font.ttf", 1}, {"Graphic.dat", 2}, {"Data.dat", 10}};
    for (const Case& c : cases) {
        startGame(game.objects);
        writeGameFiles();
        std::remove(c.file);
        testing::internal::CaptureStderr();
        sf::Image shot;
        for (int frame = 0; frame < 40; frame++) runFrameWith({}, true, &shot);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(scene, sceneErrorPage) << c.file;
        EXPECT_EQ(loadStage, c.stageReached) << c.file;
        EXPECT_GT(brightPixelsIn(shot, sf::IntRect({0, 0}, {640, 80})), 200) << c.file << ": the page's heading";
    }
    EXPECT_FALSE(runFrameWith({plainEvent(inputClosed)}));
    EXPECT_FALSE(window->isOpen());
}

// A data folder as deep as the system allows (here 3 × 171 bytes below the
// scratch folder, as --data gives it): whole files load to the title; a
// missing archive, or one gone once loading began, shows the page. Never
// a loading screen that waits forever.
TEST_F(LoadingTest, FromADeepDataFolderItLoadsOrShowsThePage)
{
    std::string deep = dir.path;
    for (int i = 0; i < 3; i++) {
        deep += "/" + std::string(170, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    struct Case {
        const char* what;
        const char* removed;  // "" for none
        int atStage;          // removed once loading reaches this stage
        bool page;
    };
    const Case cases[] = {
        {"whole",                         "",            0, false},
        {"Graphic.dat missing",           "Graphic.dat", 0, true},
        {"Graphic.dat gone while loading", "Graphic.dat", 2, true},
        {"Data.dat missing",              "Data.dat",    0, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(chdir(deep.c_str()), 0);
        writeGameFiles();
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        gameFolders = GameFolders{installWorkingFolder, deep + "/", "", "", dir.path + "/", false};
        startGame(game.objects);
        forgetDataErrorReports();
        testing::internal::CaptureStderr();
        for (int frame = 0; frame < 60 && scene == sceneLoading; frame++) {
            if (c.removed[0] != '\0' && loadStage == c.atStage) std::remove((deep + "/" + c.removed).c_str());
            runFrameWith({});
        }
        const std::string said = testing::internal::GetCapturedStderr();
        gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false};
        if (!c.page) {
            EXPECT_EQ(scene, sceneTitle) << c.what << ": " << said;
            EXPECT_EQ(said, "") << c.what;
            EXPECT_EQ(graphicArchive.count, 26) << c.what;
            EXPECT_EQ(dataArchive.count, 3) << c.what;
            continue;
        }
        EXPECT_EQ(scene, sceneErrorPage) << c.what << ": " << said;
        const std::string line = "hollowmarch: " + deep + "/" + c.removed + " is missing (No such file or directory)";
        EXPECT_EQ(said.find(line), 0u) << c.what << ": the whole path: " << said;
    }
}

// English is drawn in font-en.ttf's proportional face, from the loading caption
// on. Without that file English falls back to font.ttf's face, the game goes on,
// and the player is told in one line; a Japanese game, which does not need the
// face, says nothing about it.
TEST_F(LoadingTest, EnglishTakesTheProportionalFaceOrFallsBackSayingSoOnce)
{
    sf::Font japaneseFace, englishFace;
    ASSERT_TRUE(openFont(japaneseFace, "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    ASSERT_TRUE(openFont(englishFace, "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));
    struct Case {
        const char* what;
        GameLanguage language;
        bool faceThere;
        bool drawnInIt;  // the words are drawn in the proportional face
        int linesNamingIt;
    };
    // The cases without the face come first: SFML 3.1 aborts when a font that
    // had opened fails to open again while texts made with it remain, which
    // only a test that starts the game twice in one process can do.
    const Case cases[] = {
        {"English without the face", languageEnglish,  false, false, 1},
        {"Japanese without the face", languageJapanese, false, false, 0},
        {"English",                  languageEnglish,  true,  true,  0},
        {"Japanese",                 languageJapanese, true,  false, 0},
    };
    // The game silences the library's own messages; only its own line may name the file.
    std::streambuf* libraryErrors = sf::err().rdbuf(nullptr);
    for (const Case& c : cases) {
        gameLanguage = c.language;
        writeGameFiles();
        if (!c.faceThere) std::remove("font-en.ttf");
        startGame(game.objects);
        testing::internal::CaptureStderr();
        sf::Image caption;
        runFrameWith({}, true, &caption);
        for (int frame = 0; frame < 60 && scene == sceneLoading; frame++) runFrameWith({});
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(scene, sceneTitle) << c.what << ": the game goes on";
        EXPECT_EQ(&languageFont() == englishFont, c.drawnInIt) << c.what;
        int named = 0;
        for (size_t at = said.find("font-en.ttf"); at != std::string::npos; at = said.find("font-en.ttf", at + 1)) named++;
        EXPECT_EQ(named, c.linesNamingIt) << c.what << ": " << said;
        if (c.linesNamingIt > 0) {
            EXPECT_NE(said.find("English is drawn in VL Gothic"), std::string::npos) << c.what << ": " << said;
        }
        // The caption's ink ends where the face it should be drawn in ends it.
        sf::Text expected = makeText(c.drawnInIt ? englishFace : japaneseFace, loadingCaption(), 21);
        const sf::FloatRect ink = expected.getLocalBounds();
        int right = -1;
        for (unsigned y = 440; y < 475; y++)
            for (unsigned x = 8; x < 300; x++)
                if (pixelAt(caption, x, y).r > 64) right = std::max(right, (int)x);
        EXPECT_NEAR(right, 8 + rectPosition(ink).x + rectSize(ink).x, 1.5f) << c.what;
    }
    sf::err().rdbuf(libraryErrors);
    gameLanguage = languageJapanese;
}

}  // namespace
