// Whole games on the real content, played by the test bot, which sees only
// the drawn frame and acts only through mouse events: a careless game is lost,
// a good one is won and runs the ending. The tests, not the bot, read the
// game's state to judge.
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "app/loading.h"
#include "base/language.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/overlays.h"
#include "script/screen_effects.h"
#include "support/balance_game.h"
#include "support/bot.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/start_play.h"

namespace {

class BotGameTest : public ::testing::Test {
protected:
    GameDir gameDir;
    GameWindow game;

    void SetUp() override
    {
        loadTheGame();
        prepareBotWindow();
        startPlay();
    }
};

bool runningEffect(const char* name)
{
    return currentEvent >= 0 && runningEvent.commandState == commandEffect && sjis(name) == runningEvent.subcommand;
}

int liveParticles()
{
    int n = 0;
    for (const Emitter& e : emitterPool)
        if (e.active)
            for (const Particle& p : e.particles) n += p.active ? 1 : 0;
    return n;
}

// A screenshot, once, of the frame after the first in which `when` holds:
// the bot is asked to draw that one whole, as it draws only the frames it looks at.
struct Shot {
    const char* file;  // under the build's screenshots folder
    bool (*when)();
    bool armed;
    bool taken;
};

TEST_F(BotGameTest, CarelessPlayLosesTheGame)
{
    Bot bot;
    bot.log = false;
    botSetHand(bot, 0, 0, 1);
    playCarelessGame(bot);
    for (int member = 0; member < partyCapacity; member++) EXPECT_FALSE(party[member].active) << member;
    EXPECT_GT(bossHp, 0);
    EXPECT_TRUE(boss.active);
    EXPECT_TRUE(defeatCounter >= 0 || scene == sceneTitle) << "the defeat has begun";
    EXPECT_TRUE(retryMode);
}

TEST_F(BotGameTest, GoodPlayWinsAndRunsTheEnding)
{
    Bot bot;
    bot.log = false;
    botSetHand(bot, 0, 0, 1);
    Shot shots[] = {
        {"golem-burning.png", [] { return boss.burning >= 1 && currentEvent < 0 && liveParticles() >= 5 && boss.y * 32 > 200; }, false, false},
        {"golem-frozen.png", [] { return boss.frozenFrames >= 1 && currentEvent < 0 && boss.frozenFrames < 590; }, false, false},
        {"crystal-burst.png", [] { return runningEffect("結晶魔族パーティクル") && screenEffects.effectFrame >= 40; }, false, false},
        {"rank-up-flash.png", [] { return runningEffect("画面白") && screenEffects.tintColor.a >= 200; }, false, false},
        {"victory-letters.png", [] {
             return imageOverlays[3].inUse && imageOverlays[3].key == "text_win_4" && imageOverlays[3].riseIn == 0 &&
                    imageOverlays[0].framesLeft == 0 && imageOverlays[0].riseOut == 0;
         }, false, false},
        {"ending.png", [] {
             return imageOverlays[0].inUse && imageOverlays[0].key == "text_end" && imageOverlays[0].x == 320 &&
                    imageOverlays[0].y == 240 && endingOverlayAlpha == 200;
         }, false, false},
    };
    const int ending = eventIndexOf(sjis("エンディング"));
    const int lastLine = eventScript.eventStart[ending] + eventScript.eventLength[ending] - 1;
    ASSERT_EQ(scriptLineBytes(lastLine), sjis("SYSTEM : タイトル画面"));
    int vanishFrame = -1;
    bool reachedLastLine = false;
    bot.afterFrame = [&] {
        for (Shot& s : shots) {
            if (s.armed && !s.taken && bot.shown) {
                s.taken = true;
                EXPECT_TRUE(saveScreenshot(captureWindow(), screenshotPath(s.file))) << s.file;
            }
            if (!s.armed && s.when()) {
                s.armed = true;
                bot.showNext = true;
            }
        }
        if (vanishFrame < 0 && boss.vanishCountdown >= 0) vanishFrame = bot.frames;
        reachedLastLine = reachedLastLine || (currentEvent == ending && runningEvent.curLine == lastLine);
    };
    playGoodGame(bot);
    std::printf("[bot] good game: golem fading from frame %d\n", vanishFrame);
    EXPECT_TRUE(bot.misses.empty()) << bot.firstMiss;
    ASSERT_GE(vanishFrame, 0) << "the golem never began to fade";
    EXPECT_LE(bossHp, 0);
    EXPECT_GE(vanishFrame, 3600) << "a win takes at least a minute";
    EXPECT_LE(vanishFrame, 18000) << "and at most five";

    // The golem fades, then the ending plays to its last line and the title comes back.
    for (int f = 0; f < 6000 && scene != sceneTitle; f += 100) botClickThroughTalk(bot, 100);
    EXPECT_FALSE(boss.active);
    EXPECT_FALSE(retryMode);
    EXPECT_TRUE(reachedLastLine);
    EXPECT_EQ(scene, sceneTitle) << "the ending ran out to the title";
    for (const Shot& s : shots) EXPECT_TRUE(s.taken) << s.file;
}

// The short form of make balance, with its seeds, so that a failure here is
// played again by `hollowbalance replay good 30 12 SEED`. A good game counts
// only when every step of the plan showed its outcome on screen: a game won
// with a miss in its log is a game whose picture or rules went wrong (a golem
// that never walks still burns where it stands). Both builds allow one game
// with a miss (seed 2001 has the golem reach the ford first); the sanitizer
// build plays fewer games, as each costs it several times as long.
#if defined(__SANITIZE_ADDRESS__)
const int shortGoodGames = 2, shortCleanWins = 1;
#else
const int shortGoodGames = 3, shortCleanWins = 2;
#endif

TEST_F(BotGameTest, PersonsHandWinsTheGoodPlanAndLosesCarelessOnes)
{
    int cleanWins = 0;
    for (int g = 0; g < shortGoodGames; g++) {
        unsigned seed = 2001 + g;
        BalanceResult r = playBalanceGame(planGood, 30, 12, seed, false);
        cleanWins += r.won && r.misses.empty() ? 1 : 0;
        // A hand that keeps pressing and aiming again is not a person's playing
        // the plan: it hides a companion that will not come along or a road that blocks.
        EXPECT_LE(r.retries + r.represses + r.reaims, 6) << "seed " << seed;
        std::printf("[bot] good game, 30 frames late, 12 px off, seed %u: %s at frame %d (the plan ended at %d), %d retries, "
                    "%d presses again, %d aims again%s%s\n",
                    seed, r.won ? "won" : "lost", r.winFrame >= 0 ? r.winFrame : r.frames, r.planEndFrame, r.retries,
                    r.represses, r.reaims, r.miss.empty() ? "" : "; first miss: ", r.miss.c_str());
    }
    EXPECT_GE(cleanWins, shortCleanWins) << "of " << shortGoodGames << " won with every step seen";

    BalanceResult careless = playBalanceGame(planCareless, 30, 12, 302001, false);
    EXPECT_FALSE(careless.won) << "careless game";
    BalanceResult wandering = playBalanceGame(planWandering, 30, 12, 402001, false);
    EXPECT_FALSE(wandering.won) << "wandering game";

    // The same seed plays the same game: a failure can be replayed alone.
    BalanceResult again = playBalanceGame(planCareless, 30, 12, 302001, false);
    EXPECT_EQ(again.frames, careless.frames);
    EXPECT_EQ(again.miss, careless.miss);
    EXPECT_EQ(again.retries, careless.retries);
}

// The English edition on the same seeds: words and lettering differ, the game
// does not, so the good plan wins and the careless one loses here too.
class EnglishBotGameTest : public ::testing::Test {
protected:
    GameDir gameDir;
    GameWindow game;

    void SetUp() override
    {
        gameLanguage = languageEnglish;
        loadTheGame();
        prepareBotWindow();
    }
    void TearDown() override { gameLanguage = languageJapanese; }
};

TEST_F(EnglishBotGameTest, TheGoodPlanWinsAndTheCarelessOneLoses)
{
    const int opening = eventIndexOf(sjis("オープニング"));
    ASSERT_GE(opening, 0);
    ASSERT_EQ(scriptLineBytes(eventScript.eventStart[opening] + 5), sjis(">冷凍プリン >Good grief. We're totally cornered."))
        << "the English script is loaded";
    BalanceResult good = playBalanceGame(planGood, 30, 12, 2002, false);
    std::printf("[bot] English good game, seed 2002: %s at frame %d, %d retries%s%s\n", good.won ? "won" : "lost",
                good.won ? good.winFrame : good.frames, good.retries, good.miss.empty() ? "" : "; first miss: ",
                good.miss.c_str());
    EXPECT_TRUE(good.won) << good.miss;
    BalanceResult careless = playBalanceGame(planCareless, 30, 12, 302001, false);
    EXPECT_FALSE(careless.won) << "careless game";
}

}  // namespace
