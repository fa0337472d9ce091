// Whole games on the real content, played by the test bot through mouse events
// only: a careless game is lost, a good one is won and runs the ending.
#include <cstdio>
#include <cstring>

#include <gtest/gtest.h>

#include "app/loading.h"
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
        window->setFramerateLimit(0);  // whole games run as fast as the machine draws
        startPlay();
    }
};

bool runningEffect(const char* name)
{
    return currentEvent >= 0 && eventScript.commandState == commandEffect && sjis(name) == eventScript.subcommand;
}

int liveParticles()
{
    int n = 0;
    for (const Emitter& e : emitterPool)
        if (e.active)
            for (const Particle& p : e.particles) n += p.active ? 1 : 0;
    return n;
}

TEST_F(BotGameTest, CarelessPlayLosesTheGame)
{
    Bot bot;
    playCarelessGame(bot);
    std::printf("[bot] careless game: %d frames, %d in battle, %d in events, golem hp %d\n", bot.frames,
                bot.battleFrames, bot.eventFrames, bossHp);
    for (int member = 0; member < partyCapacity; member++) EXPECT_FALSE(memberOnField(member)) << member;
    EXPECT_GT(bossHp, 0);
    EXPECT_TRUE(boss.active);
    EXPECT_GE(defeatCounter, 0) << "the defeat has begun";
    EXPECT_TRUE(retryMode);
}

TEST_F(BotGameTest, GoodPlayWinsAndRunsTheEnding)
{
    Bot bot;
    bot.shots = {
        {"golem-burning.png", [] { return golemBurning() && !eventShown() && liveParticles() >= 5 && golemOnScreen().y > 200; }},
        {"golem-frozen.png", [] { return golemInIce() && !eventShown() && boss.frozenFrames < 590; }},
        {"crystal-burst.png", [] { return runningEffect("結晶魔族パーティクル") && eventScript.effectFrame >= 40; }},
        {"rank-up-flash.png", [] { return runningEffect("画面白") && eventScript.tintColor.a >= 200; }},
        {"victory-letters.png", [] {
             return imageOverlays[3].inUse && imageOverlays[3].key == "text_win_4" && imageOverlays[3].riseIn == 0 &&
                    imageOverlays[0].framesLeft == 0 && imageOverlays[0].riseOut == 0;
         }},
        {"ending.png", [] {
             return imageOverlays[0].inUse && imageOverlays[0].key == "text_end" && imageOverlays[0].x == 320 &&
                    imageOverlays[0].y == 240 && endingOverlayAlpha == 200;
         }},
    };
    playGoodGame(bot);
    int battleFrames = bot.battleFrames, allFrames = bot.frames;
    std::printf("[bot] good game: golem gone after %d frames (%d in battle, %d in events), golem hp %d\n", allFrames,
                battleFrames, bot.eventFrames, bossHp);
    EXPECT_LE(bossHp, 0);
    EXPECT_FALSE(golemOnField());
    EXPECT_GE(allFrames, 3600) << "a win takes at least a minute";
    EXPECT_LE(allFrames, 18000) << "and at most five";

    // The golem fades, then the ending plays to its last line.
    const int ending = eventIndexOf(sjis("エンディング"));
    ASSERT_TRUE(botWaitUntil(bot, [&] { return currentEvent == ending; }, 100));
    EXPECT_FALSE(boss.active);
    EXPECT_FALSE(retryMode);
    const int lastLine = eventScript.eventStart[ending] + eventScript.eventLength[ending] - 1;
    ASSERT_EQ(scriptLineBytes(lastLine), sjis("SYSTEM : タイトル画面"));
    bool reachedLastLine = false;
    for (int frame = 0; frame < 3000 && currentEvent == ending; frame++) {
        reachedLastLine = reachedLastLine || eventScript.curLine == lastLine;
        botFrame(bot, messageWaiting() ? std::vector<sf::Event>{pressEvent(320, 240), releaseEvent(320, 240)}
                                       : std::vector<sf::Event>{});
    }
    EXPECT_TRUE(reachedLastLine);
    EXPECT_NE(currentEvent, ending) << "the ending ran out";
    for (const BotShot& shot : bot.shots) EXPECT_TRUE(shot.taken) << shot.file;
}

// The short form of make balance, with its seeds, so that a failure here is
// played again by `hollowbalance replay good 30 12 SEED`. The sanitizer build
// plays fewer games: each costs it several times as long.
#if defined(__SANITIZE_ADDRESS__)
const int shortGoodGames = 4, shortGoodWins = 3;
#else
const int shortGoodGames = 10, shortGoodWins = 8;
#endif

TEST_F(BotGameTest, PersonsHandWinsTheGoodPlanAndLosesCarelessOnes)
{
    drawIntoOnePixel();
    int wins = 0;
    BalanceResult first;
    for (int g = 0; g < shortGoodGames; g++) {
        unsigned seed = 2001 + g;
        BalanceResult r = playBalanceGame(planGood, 30, 12, seed, false);
        if (g == 0) first = r;
        wins += r.won ? 1 : 0;
        std::printf("[bot] good game, 30 frames late, 12 px off, seed %u: %s at frame %d%s%s\n", seed,
                    r.won ? "won" : "lost", r.won ? r.winFrame : r.frames, r.miss.empty() ? "" : "; first miss: ",
                    r.miss.c_str());
    }
    EXPECT_GE(wins, shortGoodWins) << "of " << shortGoodGames;

    // The same seed plays the same game: a failure can be replayed alone.
    BalanceResult again = playBalanceGame(planGood, 30, 12, 2001, false);
    EXPECT_EQ(again.won, first.won);
    EXPECT_EQ(again.winFrame, first.winFrame);
    EXPECT_EQ(again.frames, first.frames);
    EXPECT_EQ(again.miss, first.miss);

    for (unsigned seed = 202001; seed <= 202003; seed++) {
        BalanceResult r = playBalanceGame(planCareless, 30, 12, seed, false);
        EXPECT_FALSE(r.won) << "careless game, seed " << seed;
    }
}

}  // namespace
