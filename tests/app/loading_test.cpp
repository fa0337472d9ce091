// The loading scene: one stage a frame, its caption, and missing files.
#include <gtest/gtest.h>

#include "app/error_page.h"
#include "app/frame.h"
#include "app/loading.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/sprites.h"
#include "resources/textures.h"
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

}  // namespace
