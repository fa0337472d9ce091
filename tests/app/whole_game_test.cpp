// The whole game from program start, played only through mouse events fed to
// the frame function: loading, the title, a volume, a lost game, the defeat,
// a retry that is won, the ending, and the exit.
#include <cstdio>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/display.h"
#include "app/loading.h"
#include "base/text.h"
#include "audio/music.h"
#include "battle/battle_flow.h"
#include "field/field_draw.h"
#include "script/event_script.h"
#include "support/bot.h"
#include "support/game_dir.h"
#include "support/test_support.h"

namespace {

// The game's files, linked into a scratch folder so option.sav is written there.

// In game pixels; botFrame takes them to the window's.
std::vector<InputEvent> clickAt(int x, int y)
{
    return {moveEvent(x, y), pressEvent(x, y), releaseEvent(x, y)};
}

// Title windows once slid in: (x, y) of the top left, 320 × 50 each.
const sf::Vector2i startWindow(110, 200), musicWindow(135, 270), exitWindow(210, 410);

// The same game in a window of this whole scale, every event in its window pixels.
class WholeGameTest : public ::testing::TestWithParam<int> {};

TEST_P(WholeGameTest, PlayedWithTheMouseFromStartToExit)
{
    LinkedGameFiles files;
    displayChoice = {false, GetParam()};
    GameWindow game;
    ASSERT_EQ(window->getSize(), sf::Vector2u(640 * GetParam(), 480 * GetParam()));
    auto shotName = [](const char* name) {
        return std::string(name) + (GetParam() == 1 ? "" : "-x" + std::to_string(GetParam())) + ".png";
    };
    window->setFramerateLimit(0);
    Bot bot;
    bot.log = false;
    auto note = [&](const char* what) { std::printf("[game] frame %6d  %s\n", bot.frames, what); };
    auto until = [&](const std::function<bool()>& seen, int limit) {
        for (int frame = 0; frame < limit && !seen(); frame++) botFrame(bot, {});
        return seen();
    };

    // Loading runs one stage a frame and enters the title in its 24th frame.
    ASSERT_TRUE(until([] { return scene == sceneTitle; }, 60));
    EXPECT_EQ(bot.frames, 24);
    EXPECT_EQ(loadStage, loadStageCount);
    note("title");
    for (int frame = 0; frame < 20; frame++) botFrame(bot, {});
    sf::Image shot;
    runFrameWith({}, true, &shot);
    bot.frames++;
    EXPECT_TRUE(saveScreenshot(shot, screenshotPath(shotName("title").c_str())));

    // Music one step up: saved at once, effects untouched.
    botFrame(bot, clickAt(musicWindow.x + 300, musicWindow.y + 25));
    std::vector<char> saved = readFile("option.sav");
    ASSERT_EQ(saved.size(), 8u);
    EXPECT_EQ(saved[0], 6);
    EXPECT_EQ(saved[4], 7);

    // Start: the windows slide out, then the game begins.
    botFrame(bot, clickAt(startWindow.x + 160, startWindow.y + 25));
    ASSERT_TRUE(until([] { return scene == scenePlay; }, 30));
    note("play");

    playCarelessGame(bot);
    ASSERT_GE(defeatCounter, 0);
    note("defeat begins");
    ASSERT_TRUE(until([] { return defeatCounter >= 63; }, 100));
    runFrameWith({}, true, &shot);
    bot.frames++;
    EXPECT_TRUE(saveScreenshot(shot, screenshotPath(shotName("defeat-transition").c_str())));
    ASSERT_TRUE(until([] { return scene == sceneTitle; }, 100));
    note("title after the defeat");
    ASSERT_TRUE(until([] { return defeatCounter < 0; }, 120));
    EXPECT_TRUE(retryMode) << "the first window reads リトライ";
    runFrameWith({}, true, &shot);
    bot.frames++;
    EXPECT_TRUE(saveScreenshot(shot, screenshotPath(shotName("title-retry").c_str())));

    // Retry opens with the short opening, and this time the golem falls.
    botFrame(bot, clickAt(startWindow.x + 160, startWindow.y + 25));
    ASSERT_TRUE(until([] { return scene == scenePlay; }, 30));
    note("retry");
    // The short opening only starts the battle music, within its one frame: no talk.
    ASSERT_TRUE(until([] { return currentMusicLabel == sjis("バトル"); }, 60));
    EXPECT_EQ(currentEvent, -1);
    EXPECT_EQ(openingCountdown, -1);
    playGoodGame(bot);
    note("golem gone");
    ASSERT_TRUE(until([] { return currentEvent == eventIndexOf(sjis("エンディング")); }, 60));
    note("ending");
    for (int frame = 0; frame < 4000 && scene == scenePlay; frame += 100) botClickThroughTalk(bot, 100);
    ASSERT_EQ(scene, sceneTitle) << "the ending returns to the title";
    note("title after the ending");
    EXPECT_FALSE(retryMode) << "the first window reads ゲームスタート";

    // Exit: the window closes once the windows have slid out.
    for (int frame = 0; frame < 20; frame++) botFrame(bot, {});
    botFrame(bot, clickAt(exitWindow.x + 160, exitWindow.y + 25));
    EXPECT_TRUE(window->isOpen());
    ASSERT_TRUE(until([] { return !window->isOpen(); }, 30));
    note("window closed");
}

INSTANTIATE_TEST_SUITE_P(Scales, WholeGameTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& scale) { return "x" + std::to_string(scale.param); });

}  // namespace
