// The test bot's eyes against the game's own state: what it reads from the
// drawn frame must be where and what the game says it is.
#include <cmath>
#include <cstdio>

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/display.h"
#include "base/frame_state.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/map_triggers.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "script/screen_effects.h"
#include "support/balance_game.h"
#include "support/bot.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/start_play.h"

namespace {

// Runs the real game in a window, changes its state directly, and compares what the bot reads from
// the drawn picture with that state. SetUp loads the game, prepares the window, starts play and
// skips the opening, in that order. A test then moves or alters something, calls look() to run one
// or more frames, and checks bot.sight, which holds pixel positions while the game counts in
// tiles. Because the game goes on during look(), positions are compared with where things stand
// after the frame, not where the test put them.
class BotEyesTest : public ::testing::Test {
protected:
    GameDir gameDir;
    GameWindow game;
    Bot bot;

    void SetUp() override
    {
        loadTheGame();
        prepareBotWindow();
        startPlay();
        // Straight into the battle: no opening fade, no opening talk.
        openingCountdown = -1;
        fieldAlpha = 255;
        openingOverlayAlpha = 0;
        // Looking on each frame lets a single look() show a change made just before it.
        bot.lookEvery = 1;
        bot.log = false;
        bot.hand.pointer = {630.0f, 10.0f};  // out of everyone's way
    }

    void look(int frames = 1)
    {
        // Each pass is a whole frame of the game without input, so walks, freezes and flames
        // advance as well.
        for (int f = 0; f < frames; f++) botFrame(bot);
    }
};

// Distance in pixels between a seen spot and a place in tiles, at 32 pixels a tile. Tile (12.5,
// 5.5) is pixel (400, 176), so a sighting at (404, 179) is 5 off. The tests allow less than 8, a
// quarter of a tile.
float apart(sf::Vector2i seen, float tileX, float tileY)
{
    return std::hypot(seen.x - tileX * 32.0f, seen.y - tileY * 32.0f);
}

TEST_F(BotEyesTest, SeesEachCompanionWhereItStands)
{
    look();
    EXPECT_FALSE(bot.sight.washed);
    // Before any rank-up a member's index in the party is also the index of its look in the sight,
    // so one counter serves both.
    for (int member = 0; member < partyCapacity; member++) {
        ASSERT_TRUE(bot.sight.seen[member]) << member;
        EXPECT_LT(apart(bot.sight.at[member], party[member].x, party[member].y), 8.0f)
            << member << " seen at " << bot.sight.at[member].x << "," << bot.sight.at[member].y << " stands at "
            << party[member].x * 32 << "," << party[member].y * 32;
    }
    EXPECT_FALSE(bot.sight.seen[lookCrystal]);

    // One moved elsewhere is seen there, and one gone is not seen at all.
    party[2].x = 12.5f;
    party[2].y = 5.5f;
    // An inactive member must vanish from the sight too, instead of staying at its last known
    // spot.
    party[4].active = false;
    look();
    EXPECT_LT(apart(bot.sight.at[lookFlame], 12.5f, 5.5f), 8.0f);
    EXPECT_FALSE(bot.sight.seen[lookPudding]);

    // The crystal has a look of its own.
    rankUpMember(0);
    look();
    EXPECT_FALSE(bot.sight.seen[lookSlime]);
    ASSERT_TRUE(bot.sight.seen[lookCrystal]);
    EXPECT_LT(apart(bot.sight.at[lookCrystal], party[0].x, party[0].y), 8.0f);
}

TEST_F(BotEyesTest, SeesTheGolemWhereverItWalks)
{
    struct Place {
        float x, y;  // tiles
    };
    const Place places[] = {{8.5f, 8.5f}, {11.5f, 5.0f}, {6.0f, 2.5f}, {1.5f, 3.0f}, {14.5f, 3.5f}, {11.5f, 8.5f}};
    for (const Place& p : places) {
        boss.x = p.x;
        boss.y = p.y;
        boss.moving = false;
        look();
        ASSERT_TRUE(bot.sight.golem) << p.x << "," << p.y;
        // Compared with boss.x and boss.y rather than the row's place, since the boss may already
        // have taken a step during the look.
        EXPECT_LT(apart(bot.sight.golemAt, boss.x, boss.y), 8.0f)
            << "seen at " << bot.sight.golemAt.x << "," << bot.sight.golemAt.y << " stands at " << boss.x * 32 << ","
            << boss.y * 32;
        EXPECT_FALSE(bot.sight.ice);
        EXPECT_FALSE(bot.sight.flames);
        // A full gauge is 52 pixels wide; the boss has all its hit points here.
        EXPECT_EQ(bot.sight.gauge, 52);
    }
    // With no golem on the field, nothing else in the picture may be taken for one.
    boss.active = false;
    look();
    EXPECT_FALSE(bot.sight.golem) << bot.sight.golemAt.x << "," << bot.sight.golemAt.y;

}

TEST_F(BotEyesTest, ReadsTheGaugeToAPixel)
{
    const int hitPoints[] = {7000, 5250, 3500, 1000, 200, 0};
    for (int hp : hitPoints) {
        bossHp = hp;
        look();
        ASSERT_TRUE(bot.sight.golem);
        // The width is in proportion to the hit points, rounded down: 5250 * 52 / 7000 = 39, and
        // 1000 gives 7 (7.43 before rounding). One pixel either way is allowed. At 0 the golem
        // must still be found although its gauge is empty.
        EXPECT_NEAR(bot.sight.gauge, hp * 52 / 7000, 1) << hp;
    }
}

TEST_F(BotEyesTest, SeesTheIceAndTheFlames)
{
    boss.x = 8.5f;
    boss.y = 8.5f;
    freezeBoss();
    look(3);

    EXPECT_TRUE(bot.sight.ice);
    EXPECT_FALSE(bot.sight.flames);
    // Ends the freeze by hand instead of waiting out its frames, so that the fire is seen without
    // ice.
    boss.frozenFrames = 0;
    igniteBoss();
    // The flames need some frames to build up before they can be seen.
    look(30);

    EXPECT_FALSE(bot.sight.ice);
    EXPECT_TRUE(bot.sight.flames);
    // Water puts the fire out; the last flames die within their lifetime.
    quenchBoss();
    look(60);
    EXPECT_FALSE(bot.sight.flames);
}

// What else glows near the golem is not its flames: エンゼルアイ's halo, the
// magma's glow and the flame spirit's light, each standing by it just out of
// its reach (nearer, the companion would fall), the two held where they are.
TEST_F(BotEyesTest, TellsTheFlamesFromWhatElseGlowsNearTheGolem)
{
    struct Neighbour {
        const char* name;
        int member;
        float dx, dy;  // tiles from the golem
    };
    // Each offset is a little over two tiles long, for example 1.45 both ways gives about 2.05, so
    // the glows come from several sides at nearly the same distance.
    const Neighbour neighbours[] = {
        {"the angel above its shoulder", 3, 1.45f, -1.45f},
        {"the angel at its side", 3, -2.05f, -0.2f},
        {"the magma above its shoulder", 1, -1.45f, -1.45f},
        {"the magma at its feet", 1, 0.6f, 1.95f},
        {"the flame spirit above its shoulder", 2, 1.45f, -1.45f},
        {"the flame spirit at its side", 2, 2.05f, 0.2f},
    };
    for (const Neighbour& n : neighbours) {
        SCOPED_TRACE(n.name);
        // A fresh start for each row clears the fire and the companion moved by the row before. It
        // also brings the opening back, which is why the three settings from SetUp are repeated.
        startPlay();
        openingCountdown = -1;
        fieldAlpha = 255;
        openingOverlayAlpha = 0;
        // Puts the golem and the neighbour back before each frame, as both would otherwise walk
        // off and change the distance under test. Results come back by reference because ASSERT_LT
        // can only be used in a function that returns void.
        auto lookHeld = [&](int frames, bool& anyFlames, int& flameLooks) {
            for (int f = 0; f < frames; f++) {
                boss.x = 8.5f;
                boss.y = 8.5f;
                boss.moving = false;
                party[n.member].x = boss.x + n.dx;
                party[n.member].y = boss.y + n.dy;
                party[n.member].moving = false;
                look();
                // currentEvent is below 0 while no event runs; a companion falling would start one
                // and cover the scene.
                ASSERT_LT(currentEvent, 0) << "no one fell";
                anyFlames = anyFlames || bot.sight.flames;
                flameLooks += bot.sight.flames ? 1 : 0;
            }
        };
        bool anyFlames = false;
        int flameLooks = 0;
        lookHeld(30, anyFlames, flameLooks);
        EXPECT_FALSE(anyFlames) << "not burning";
        igniteBoss();
        lookHeld(30, anyFlames, flameLooks);
        // The first 30 burning frames only let the fire grow. The count starts over after them,
        // and from then on the flames must be seen in all 30 frames, with no flicker.
        flameLooks = 0;
        lookHeld(30, anyFlames, flameLooks);
        EXPECT_EQ(flameLooks, 30) << "burning";
        quenchBoss();
        anyFlames = false;
        lookHeld(60, anyFlames, flameLooks);
        // Only the last of the 60 looks counts, since flames dying out may still be seen in the
        // earlier ones.
        EXPECT_FALSE(bot.sight.flames) << "put out";
    }
}

// The picture is read at whatever whole scale and place the window shows it;
// a window smaller than the picture shrinks it past reading, and the bot says
// so instead of misreading it.
TEST_F(BotEyesTest, ReadsTheWindowAtItsScaleOrRefuses)
{
    struct Size {
        unsigned w, h;
        int scale;  // the whole scale the window shows the picture at, 0 smaller than 1×
        bool readable;
    };
    // The scale is the largest whole number by which 640x480 fits both ways: 1000x700 would allow
    // 1.56 and 1.46, so 1; 1300x1000 allows 2.03 and 2.08, so 2; 600x450 does not reach 1 and
    // gives 0.
    const Size sizes[] = {{640, 480, 1, true},  {1000, 700, 1, true}, {1280, 960, 2, true},
                          {1300, 1000, 2, true}, {600, 450, 0, false}, {320, 240, 0, false}};
    for (const Size& size : sizes) {
        window->setSize(sf::Vector2u(size.w, size.h));
        applyDisplayLayout();
        look(2);
        ASSERT_EQ(displayLayout.scale, size.scale) << size.w << "x" << size.h;
        EXPECT_EQ(bot.sight.readable, size.readable) << size.w << "x" << size.h;
        // botUnreadable returns null when the picture can be read, so it must agree with the
        // sight's own flag.
        EXPECT_EQ(botUnreadable() == nullptr, size.readable) << size.w << "x" << size.h;
        if (!size.readable) {
            EXPECT_FALSE(bot.sight.golem) << size.w << "x" << size.h << ": nothing is read";
            continue;
        }
        ASSERT_TRUE(bot.sight.golem) << size.w << "x" << size.h;
        // Sightings are in pixels of the picture, not of the window: at scale 2 a tile covers 64
        // window pixels, yet the same 32 a tile and the same gauge of 52 must come out.
        EXPECT_LT(apart(bot.sight.golemAt, boss.x, boss.y), 8.0f) << size.w << "x" << size.h;
        EXPECT_EQ(bot.sight.gauge, 52) << size.w << "x" << size.h;
        for (int member = 0; member < partyCapacity; member++)
            EXPECT_LT(apart(bot.sight.at[member], party[member].x, party[member].y), 8.0f) << size.w << "x" << size.h << " " << member;
    }
}

// Tells whether a pixel lies in an area given in tiles. right and bottom name the last tile
// inside, hence the + 1: an area from 9 to 11 reaches to 12.0, so pixel 380 (11.875) is in. The
// borders count as inside.
bool inArea(sf::Vector2i at, const TriggerArea& area)
{
    float x = at.x / 32.0f, y = at.y / 32.0f;
    return area.left <= x && x <= area.right + 1 && area.top <= y && y <= area.bottom + 1;
}

TEST_F(BotEyesTest, SeesTheTreeAndTheStatueGo)
{
    look();
    EXPECT_TRUE(bot.sight.tree);
    EXPECT_TRUE(bot.sight.statue);
    // Where the bot then leads a companion, found by looking, is where the
    // game starts the tree's and the statue's events.
    EXPECT_TRUE(inArea(treeSideOf(bot.sight), triggerAreas[treeAreaIndex]))
        << treeSideOf(bot.sight).x << "," << treeSideOf(bot.sight).y;
    EXPECT_TRUE(inArea(statueFrontOf(bot.sight), triggerAreas[statueAreaIndex]))
        << statueFrontOf(bot.sight).x << "," << statueFrontOf(bot.sight).y;
    // The two go one at a time, to show that losing the tree does not make the bot lose the
    // statue.
    removeTree();
    look();
    EXPECT_FALSE(bot.sight.tree);
    EXPECT_TRUE(bot.sight.statue);
    removeStatue();
    look();
    EXPECT_FALSE(bot.sight.statue);
}

TEST_F(BotEyesTest, SeesATalkWindowWaitForItsClick)
{
    look();
    EXPECT_FALSE(bot.sight.talk);
    ASSERT_TRUE(startEvent(sjis("スライム離脱")));
    int waitingSeen = 0, waitingFrames = 0, stillWhileMoving = 0;
    // No click is sent, so once the message has come up it stays waiting for the rest of the 200
    // frames.
    for (int f = 0; f < 200; f++) {
        look();
        // Read after the look, so it describes the frame the bot has just seen. Phase 1 is the
        // window waiting for its click; in other phases the window is open but not ready.
        bool waiting = currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
        bool open = currentEvent >= 0 && runningEvent.commandState == commandMessage;
        EXPECT_EQ(bot.sight.talk, open) << "frame " << f;
        if (waiting) waitingFrames++;
        if (waiting && bot.sight.talkStill) waitingSeen++;
        if (!waiting && bot.sight.talkStill) stillWhileMoving++;
    }
    EXPECT_GT(waitingFrames, 100);
    // Stillness shows only by comparing with the frame before, so the first waiting frame may be
    // missed, and no more than that one.
    EXPECT_GE(waitingSeen, waitingFrames - 1) << "the first waiting frame is seen still only in the next";
    // The other direction is strict: a window not yet waiting must not be reported as still.
    EXPECT_EQ(stillWhileMoving, 0);
}

TEST_F(BotEyesTest, SeesTheScreenWashedWhileAnEventTintsIt)
{
    look();
    EXPECT_FALSE(bot.sight.washed);
    ASSERT_TRUE(startEvent(sjis("スライムがランクアップ")));
    int tinted = 0, washedSeen = 0, plainWashed = 0;
    // Ends with the event; the limit of 1500 frames keeps an event that does not finish from
    // hanging the test.
    for (int f = 0; f < 1500 && currentEvent >= 0; f++) {
        // Taken before the frame, so that the click goes into a frame whose message is already
        // waiting. Without clicks the event would stop at its first message.
        bool waiting = runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
        botFrame(bot, waiting ? std::vector<InputEvent>{pressEvent(320, 240), releaseEvent(320, 240)}
                              : std::vector<InputEvent>{});
        // Only clear cases are judged: an alpha of 200 or more must look washed and 0 must not.
        // Frames in between, while the tint fades, are left out.
        if (screenEffects.tintColor.a >= 200) {
            tinted++;
            washedSeen += bot.sight.washed ? 1 : 0;
        } else if (screenEffects.tintColor.a == 0) {
            plainWashed += bot.sight.washed ? 1 : 0;
        }
    }
    // Makes the next check mean something: without tinted frames, 0 washed out of 0 would pass.
    EXPECT_GT(tinted, 10);
    EXPECT_EQ(washedSeen, tinted);
    EXPECT_EQ(plainWashed, 0);
}

}  // namespace
