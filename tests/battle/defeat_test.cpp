// Defeat sequence: its levels, the jingle in the frame of the loss, the title
// behind the black, focus, a retry from under the black, with screenshots.
#include <gtest/gtest.h>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "base/frame_state.h"
#include "app/loading.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "audio/music.h"
#include "battle/battle_flow.h"
#include "battle/defeat.h"
#include "battle/sound_rows.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/start_play.h"
#include "ui/title_menu.h"

namespace {

TEST(DefeatLevels, PictureThenBlackThenTitle)
{
    const struct {
        int d, picture, black;
    } cases[] = {
        {  1,   4,   0},
        { 63, 252,   0},  // drawn at 2/3: 168
        { 64, 255,   0},
        {127, 255, 252},
        {128,   0, 255},
        {159,   0, 255},
        {160,   0, 255},
        {223,   0,   3},
        {224,   0,   0},
    };
    for (const auto& c : cases) {
        DefeatLevels levels = defeatLevels(c.d);
        EXPECT_EQ(levels.picture, c.picture) << "step " << c.d;
        EXPECT_EQ(levels.black, c.black) << "step " << c.d;
    }
}

// The transition picture is drawn at two thirds of its level, (2p)/3 in
// integers, under the black sheet: white over black shows that alpha.
TEST(DefeatDrawing, PictureAtTwoThirdsOfItsLevelUnderTheBlack)
{
    GameWindow game;
    sf::Image white;
    resizeImage(white, {640, 480}, sf::Color::White);
    sf::Texture picture, fill;
    ASSERT_TRUE(picture.loadFromImage(white));
    ASSERT_TRUE(fill.loadFromImage(white));
    ASSERT_TRUE(sprBgTransition && sprFill);
    sprBgTransition->setTexture(picture, true);
    sprFill->setTexture(fill, true);
    struct Case {
        int d;
        int shown;  // grey level at the centre
    };
    const Case cases[] = {
        {2, 5},      // p 8: 16 / 3, where 2 × (8 / 3) would give 4
        {5, 13},     // p 20
        {30, 80},    // p 120
        {63, 168},   // p 252
        {64, 170},   // p 255, black 0
        {100, 74},   // p 255 under black 144: 170 × 111 / 255
        {128 + 1, 0},
    };
    for (const Case& c : cases) {
        screen->clear(sf::Color::Black);
        defeatCounter = c.d - 1;
        scene = sceneTitle;
        stepDefeatSequence();
        sf::Color got = pixelAt(captureFrame(), 320, 240);
        EXPECT_NEAR(got.r, c.shown, c.d == 100 ? 1 : 0) << "step " << c.d;
    }
    defeatCounter = -1;
}

void silenceChannels()
{
    // A player is made on its clip; the next sound makes a new one.
    for (int c = 0; c < soundChannelCount; c++) soundChannels[c].reset();
}

bool waitingForClick()
{
    return currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
}

void click(int x, int y, sf::Image* shot = nullptr)
{
    runFrameWith({pressEvent(x, y), releaseEvent(x, y)}, true, shot);
}

bool isBlack(const sf::Image& shot)
{
    for (unsigned y = 0; y < 480; y += 16)
        for (unsigned x = 0; x < 640; x += 16)
            if (pixelAt(shot, x, y) != sf::Color::Black) return false;
    return true;
}

// A game on the real content with the opening skipped.
class DefeatTest : public ::testing::Test {
protected:
    GameDir gameDir;
    GameWindow game;

    void SetUp() override
    {
        window->setFramerateLimit(0);
        loadTheGame();
        ASSERT_EQ(loadStage, loadStageCount);
        startPlay();
        openingCountdown = -1;
        openingOverlayAlpha = 0;
        fieldAlpha = 255;
        playMusic(sjis("バトル").c_str());
    }

    // Every member gone: the next play frame finds it and runs the first step.
    static void loseNow()
    {
        for (Actor& member : party) member.active = false;
        runFrameWith({});
        ASSERT_EQ(defeatCounter, 1);
    }

    static void runToStep(int d, bool focused = true)
    {
        while (defeatCounter >= 0 && defeatCounter < d) runFrameWith({}, focused);
    }
};

TEST_F(DefeatTest, JingleStartsInTheFrameTheLastMemberIsFoundGone)
{
    for (int i = 1; i < partyCapacity; i++) party[i].active = false;
    Actor& slime = party[0];
    runFrameWith({pressEvent((int)(slime.x * 32), (int)(slime.y * 32))});
    ASSERT_EQ(draggedMember, 0);
    for (int frame = 0; frame < 600 && currentEvent < 0; frame++)
        runFrameWith({moveEvent((int)(boss.x * 32), (int)(boss.y * 32))});
    ASSERT_EQ(currentEvent, eventIndexOf(sjis("スライム離脱")));
    runFrameWith({releaseEvent(0, 0)});

    silenceChannels();
    bool lost = false;
    for (int frame = 0; frame < 2000 && !lost; frame++) {
        if (waitingForClick()) click(320, 240);
        else runFrameWith({});
        lost = defeatCounter >= 0;
        if (!lost) {
            EXPECT_EQ(timesPlayed("敗北"), 0);
        }
    }
    ASSERT_TRUE(lost);
    EXPECT_FALSE(slime.active);
    EXPECT_EQ(defeatCounter, 1) << "the first step runs in the frame of the loss";
    EXPECT_EQ(timesPlayed("敗北"), 1);
    EXPECT_EQ(currentMusicLabel, "");
    EXPECT_EQ(musicPlayer->getStatus(), sf::SoundSource::Status::Stopped);
    EXPECT_TRUE(retryMode);
    EXPECT_EQ(scene, scenePlay);
    runFrameWith({});
    EXPECT_EQ(defeatCounter, 2);
    EXPECT_EQ(timesPlayed("敗北"), 1) << "once";
}

TEST_F(DefeatTest, PictureFadesInThenBlackHidesTheChangeToTheTitle)
{
    sf::Image field;
    runFrameWith({}, true, &field);
    loseNow();
    runToStep(62);
    sf::Image transition;
    runFrameWith({}, true, &transition);
    ASSERT_EQ(defeatCounter, 63);
    ASSERT_TRUE(saveScreenshot(transition, screenshotPath("defeat-transition.png")));
    int changed = 0;
    for (unsigned y = 0; y < 480; y += 16)
        for (unsigned x = 0; x < 640; x += 16) changed += pixelAt(transition, x, y) != pixelAt(field, x, y) ? 1 : 0;
    EXPECT_GT(changed, 40 * 30 / 2) << "the picture lies over most of the field";

    runToStep(127);
    EXPECT_EQ(scene, scenePlay);
    sf::Image black;
    runFrameWith({}, true, &black);
    ASSERT_EQ(defeatCounter, 128);
    EXPECT_EQ(scene, sceneTitle) << "the title is set up under full black";
    EXPECT_TRUE(isBlack(black));
    EXPECT_EQ(currentMusicLabel, sjis("タイトル"));
    EXPECT_EQ(titleChoice, titleNothingChosen);
    EXPECT_EQ(menuStart.state, uiSlidingIn);

    runToStep(159);
    runFrameWith({}, true, &black);
    EXPECT_TRUE(isBlack(black)) << "step 160";
    runToStep(222);
    sf::Image lastBlack;
    runFrameWith({}, true, &lastBlack);
    ASSERT_EQ(defeatCounter, 223);
    sf::Image title;
    runFrameWith({}, true, &title);
    EXPECT_EQ(defeatCounter, -1);
    EXPECT_FALSE(isBlack(title));
    EXPECT_EQ(startLabel(), sjis("リトライ"));
    ASSERT_TRUE(saveScreenshot(title, screenshotPath("title-retry.png")));
    // Step 223 still lays black at 3 over the title; step 224 lays none.
    long darker = 0;
    for (unsigned y = 0; y < 480; y += 16)
        for (unsigned x = 0; x < 640; x += 16) {
            sf::Color a = pixelAt(lastBlack, x, y), b = pixelAt(title, x, y);
            darker += (b.r + b.g + b.b) - (a.r + a.g + a.b);
        }
    EXPECT_GT(darker, 0) << "the black lifts in the last step";
    // From then on nothing of the sequence runs: drawn at 0, a counter left
    // running past 224 would show nothing, but it would hold every battle.
    for (int frame = 0; frame < 3; frame++) {
        runFrameWith({});
        EXPECT_EQ(defeatCounter, -1) << "frame " << frame << " after the end";
    }
    defeatCounter = 300;  // past the end: the next step ends it
    runFrameWith({});
    EXPECT_EQ(defeatCounter, -1);
}

TEST_F(DefeatTest, LosingFocusDoesNotHoldTheSequence)
{
    loseNow();
    for (int d = 2; d <= 224; d++) {
        runFrameWith({}, false);
        ASSERT_EQ(defeatCounter, d == 224 ? -1 : d);
        if (d <= 127) {
            EXPECT_EQ(scene, scenePlay) << "step " << d;
        } else {
            EXPECT_EQ(scene, sceneTitle) << "step " << d;
        }
    }
}

TEST_F(DefeatTest, TitleUnderTheBlackTakesARetryThatOpensShort)
{
    loseNow();
    runToStep(150);
    EXPECT_EQ(menuStart.state, uiReady) << "arrived at step 139";
    silenceChannels();
    sf::Image shot;
    click(270, 225, &shot);
    EXPECT_TRUE(isBlack(shot));
    EXPECT_EQ(titleChoice, titleStartChosen);
    EXPECT_EQ(timesPlayed("決定"), 1);
    for (int frame = 0; frame < 20 && scene == sceneTitle; frame++) runFrameWith({});
    ASSERT_EQ(scene, scenePlay);
    EXPECT_EQ(defeatCounter, -1);
    EXPECT_TRUE(retryMode);
    for (int frame = 0; frame < 60 && openingCountdown >= 0; frame++) runFrameWith({});
    ASSERT_EQ(openingCountdown, -1);
    // The short opening: the battle music and no talk.
    EXPECT_EQ(currentEvent, -1);
    EXPECT_EQ(currentMusicLabel, sjis("バトル"));

    loseNow();  // a second defeat runs the same way
    EXPECT_TRUE(retryMode);
    runToStep(224);
    EXPECT_EQ(defeatCounter, -1);
    EXPECT_EQ(scene, sceneTitle);
    EXPECT_EQ(startLabel(), sjis("リトライ"));
}

}  // namespace
