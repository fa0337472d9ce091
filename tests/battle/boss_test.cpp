// The boss: patrol, burning, freezing, draining and water.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "battle/boss.h"
#include "battle/map_triggers.h"
#include "battle/particles.h"
#include "battle/sound_rows.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "field/map_points.h"
#include "support/test_support.h"

namespace {

// Drives the boss frame by frame through the global battle state and checks aim, hit points,
// timers and flames after each stage. SetUp rebuilds that state before each test, since the boss,
// the map points, the trigger areas and bossHp are globals that would otherwise carry over.
// pickBossWaypoint sets an aim, a velocity and a step count, and updateBoss then spends the steps
// while also running down the freeze and the damage. Igniting and quenching go through
// burnEmitter, which links the boss to its flame in emitterPool.
class BossTest : public ::testing::Test {
protected:
    GameAudio audio;
    void SetUp() override
    {
        // These are the three sounds the tests later count with timesPlayed.
        setQuietSoundRows({"炎", "凍結", "ミス"});
        initEmitterTemplates();
        // Points and areas left by an earlier test would change the patrol, or put out a fire that
        // this test lights.
        mapPoints.clear();
        triggerAreaCount = 0;
        boss = Actor{};
        boss.active = true;
        boss.isBoss = true;
        boss.passThrough = true;  // no map needed
        boss.x = 10.5f;
        boss.y = 5.5f;
        boss.vanishCountdown = -1;
        bossHp = bossHpMax = 7000;
        // With 1 as the current point and the direction ascending, the first pick aims at boss_2;
        // several tests rely on that.
        bossWaypoint = 1;
        bossWaypointDescending = false;
        burnEmitter = -1;
        char name[16];
        for (int k = 1; k <= bossPatrolPoints; k++) {
            std::snprintf(name, sizeof name, "boss_%d", k);
            // The four numbers are two opposite corners, so equal corners make a point of a single
            // tile. The points lie two tiles apart along row 5: boss_1 at (2, 5), boss_2 at (4,
            // 5), and so on.
            mapPoints[name] = MapPoint{(float)(2 * k), 5.0f, (float)(2 * k), 5.0f};
        }
    }
};

TEST_F(BossTest, PatrolRunsUpAndDownThePointsWithoutWaiting)
{
    // Neither end is aimed at twice in a row: after 6 comes 5, and after 1 comes 2. The boss
    // stands at (10.5, 5.5) throughout, the centre of boss_5's cell, so a walk of no length must
    // count as moving too.
    const int expected[] = {2, 3, 4, 5, 6, 5, 4, 3, 2, 1, 2};
    for (int aim : expected) {
        pickBossWaypoint();
        EXPECT_EQ(bossWaypoint, aim);
        ASSERT_TRUE(boss.moving);
        boss.moving = false;  // as if it had arrived
    }
    // The loop left the boss standing, so this pick starts a new walk; the next one finds it
    // moving and must change nothing.
    pickBossWaypoint();
    int aimed = bossWaypoint;
    pickBossWaypoint();
    EXPECT_EQ(bossWaypoint, aimed) << "a walking boss keeps its aim";
}

TEST_F(BossTest, AWalkEndsWithinAStepOfThePointsCellCentre)
{
    boss.x = 2.5f;  // on boss_1's cell centre
    boss.y = 5.5f;
    pickBossWaypoint();  // to boss_2 at (4, 5): two tiles east
    // Two tiles at 0.04 a frame make 2 / 0.04 = 50 steps.
    EXPECT_EQ(boss.stepsLeft, 50);
    EXPECT_NEAR(boss.vx, 0.04f, 1e-6f);
    for (int frame = 0; frame < 50; frame++) updateBoss();
    // The step count is whole, so the walk may stop slightly off the centre; one step, 0.04, is
    // the most allowed.
    EXPECT_NEAR(boss.x, 4.5f, 0.04f);
    EXPECT_FALSE(boss.moving);
}

// Diagonal walks: the velocity points at the point in both axes (y grows
// downwards), and the walk ends within a step of the point's cell centre.
TEST_F(BossTest, DiagonalWalksHeadForThePointInBothAxes)
{
    struct Row {
        float pointX, pointY;  // from boss_1's cell (2, 5)
        float vx, vy;          // 0.04 along (dx, dy) / d
        int steps;
    };
    // The offsets are 3-4-5 triangles, which keeps the numbers exact: for (3, -4), d = 5, so vx =
    // 0.04 * 3 / 5 = 0.024, vy = -0.032, and the walk takes 5 / 0.04 = 125 steps. The row with (6,
    // 8) has d = 10 and takes 250.
    const Row rows[] = {
        { 5.0f,  1.0f,  0.024f, -0.032f, 125},  // up and right: 3, -4
        {-1.0f,  9.0f, -0.024f,  0.032f, 125},  // down and left
        { 8.0f, 13.0f,  0.024f,  0.032f, 250},  // down and right: 6, 8
        {-1.0f,  1.0f, -0.024f, -0.032f, 125},  // up and left
    };
    for (const Row& r : rows) {
        // The walk of the previous row left the boss at its goal, so position, aim and direction
        // go back to the start; otherwise the next pick would not be boss_2, the point replaced
        // below.
        boss.x = 2.5f;
        boss.y = 5.5f;
        boss.moving = false;
        bossWaypoint = 1;
        bossWaypointDescending = false;
        mapPoints["boss_2"] = MapPoint{r.pointX, r.pointY, r.pointX, r.pointY};
        pickBossWaypoint();
        EXPECT_EQ(boss.stepsLeft, r.steps) << r.pointX << "," << r.pointY;
        EXPECT_NEAR(boss.vx, r.vx, 1e-6f) << r.pointX << "," << r.pointY;
        EXPECT_NEAR(boss.vy, r.vy, 1e-6f) << r.pointX << "," << r.pointY;
        for (int frame = 0; frame < r.steps; frame++) updateBoss();
        EXPECT_NEAR(boss.x, r.pointX + 0.5f, 0.04f) << r.pointX << "," << r.pointY;
        EXPECT_NEAR(boss.y, r.pointY + 0.5f, 0.04f) << r.pointX << "," << r.pointY;
        EXPECT_FALSE(boss.moving);
    }
}

// A walk's steps come from single-precision differences and squares; each row
// was worked out by hand in float arithmetic, and taking the differences in
// double gives one step more or less on every row.
TEST_F(BossTest, PatrolWalksAreMeasuredInSinglePrecision)
{
    struct Row {
        float bossX, bossY, pointX, pointY;
        int steps;
    };
    // These distances fall almost exactly on a whole number of steps. In the first row the boss is
    // about 8.9753 and 2.6558 tiles from the cell centre (19.5, 5.5), so d is a hair under 9.36
    // and d / 0.04 a hair under 234: rounding alone decides between 233 and 234.
    const Row rows[] = {
        {10.5246773f, 2.8442204f, 19.0f, 5.0f, 234},   // double: 233
        {5.52787304f, 7.74578094f, 12.0f, 13.0f, 225}, // double: 226
        {5.12672424f, 5.54581451f, 18.0f, 13.0f, 388}, // double: 389
        {9.98367786f, 2.70425725f, 8.0f, 11.0f, 223},  // double: 222
        {3.72443581f, 10.5030909f, 11.0f, 9.0f, 196},  // double: 195
    };
    for (const Row& r : rows) {
        boss.x = r.bossX;
        boss.y = r.bossY;
        boss.moving = false;
        bossWaypoint = 1;
        bossWaypointDescending = false;
        mapPoints["boss_2"] = MapPoint{r.pointX, r.pointY, r.pointX, r.pointY};
        pickBossWaypoint();
        EXPECT_EQ(boss.stepsLeft, r.steps) << r.bossX << "," << r.bossY << " to " << r.pointX << "," << r.pointY;
    }
}

TEST_F(BossTest, DamageOverTime)
{
    struct Case {
        const char* what;
        int burning;
        int frozen;
        int frames;
        int hp;
    };
    // Fire and ice each take 1 a frame and add up: in the fourth row 600 frames at 2 and 100 more
    // at 1 take 1300, leaving 5700.
    const Case cases[] = {
        {"a burning boss falls to 0 in 7000 frames", 1, 0, 7000, 0},
        {"frozen alone: 1 a frame", 0, 600, 600, 6400},
        {"frozen while burning: 2 a frame", 1, 600, 600, 5800},
        {"past the freeze, the fire goes on", 1, 600, 700, 5700},
        {"nothing: nothing", 0, 0, 100, 7000},
    };
    for (const Case& c : cases) {
        bossHp = 7000;
        // Set directly instead of through igniteBoss and freezeBoss, so that each row picks its
        // own timers and no flame or sound is involved.
        boss.burning = c.burning;
        boss.frozenFrames = c.frozen;
        for (int frame = 0; frame < c.frames; frame++) updateBoss();
        EXPECT_EQ(bossHp, c.hp) << c.what;
        // The freeze counts down to 0 and stays there, even in the row that runs 100 frames past
        // it.
        EXPECT_EQ(boss.frozenFrames, c.frozen > c.frames ? c.frozen - c.frames : 0) << c.what;
    }
}

TEST_F(BossTest, AFreezeHoldsAWalkWithoutCancellingIt)
{
    pickBossWaypoint();
    // The freeze has to fall in the middle of a walk: boss_2 is 6 tiles west, about 150 steps, so
    // plenty are left after 10.
    for (int frame = 0; frame < 10; frame++) updateBoss();
    int steps = boss.stepsLeft;
    float x = boss.x;
    int aim = bossWaypoint;
    freezeBoss();
    EXPECT_EQ(timesPlayed("凍結"), 1);
    EXPECT_EQ(boss.frozenFrames, 600);
    // The frame that brings the counter to 0 still holds the boss; the first step comes in frame
    // 601.
    for (int frame = 0; frame < 600; frame++) updateBoss();
    EXPECT_EQ(boss.stepsLeft, steps);
    EXPECT_FLOAT_EQ(boss.x, x);
    updateBoss();
    EXPECT_EQ(boss.stepsLeft, steps - 1) << "the walk goes on where it stopped";
    EXPECT_EQ(bossWaypoint, aim);
}

TEST_F(BossTest, FrozenBossKeepsItsPicture)
{
    boss.name = "x";  // no definition: only the timers matter here
    boss.animTimer = 3;
    boss.frozenFrames = 5;
    advanceAnimation(boss);
    EXPECT_EQ(boss.animTimer, 3);
}

TEST_F(BossTest, DrainStopsAtZero)
{
    // The result is clamped, not just the amount taken: 10 - 15 gives 0 instead of -5, and a value
    // already below zero is raised to 0.
    const struct {
        int hp, amount, left;
    } cases[] = {{7000, 15, 6985}, {10, 15, 0}, {0, 15, 0}, {-5, 15, 0}};
    for (const auto& c : cases) {
        bossHp = c.hp;
        drainBoss(c.amount);
        EXPECT_EQ(bossHp, c.left) << c.hp;
    }
}

TEST_F(BossTest, IgnitingLightsOnceUntilWaterPutsItOut)
{
    igniteBoss();
    EXPECT_EQ(boss.burning, 1);
    // burnEmitter is the flame's index in emitterPool, and -1 stands for no flame.
    EXPECT_EQ(burnEmitter, 0);
    EXPECT_TRUE(emitterPool[0].active);
    EXPECT_TRUE(emitterPool[0].continuous);
    igniteBoss();
    EXPECT_EQ(timesPlayed("炎"), 2) << "the sound plays both times";
    EXPECT_EQ(burnEmitter, 0);
    EXPECT_FALSE(emitterPool[1].active) << "no second flame";

    // Quenching lets go of the emitter at once but does not cut it off: it only stops being
    // continuous, so the particles already out can finish.
    quenchBoss();
    EXPECT_EQ(boss.burning, 0);
    EXPECT_EQ(burnEmitter, -1);
    EXPECT_FALSE(emitterPool[0].continuous) << "the flames die out";
    EXPECT_EQ(timesPlayed("ミス"), 1);
    quenchBoss();
    EXPECT_EQ(timesPlayed("ミス"), 1) << "water on a boss that does not burn is silent";
    igniteBoss();
    EXPECT_EQ(boss.burning, 1) << "a later fire lights it again";
}

TEST_F(BossTest, WithThePoolFullTheBossBurnsWithoutFlamesAndTriesAgain)
{
    // Every slot is taken, so igniting finds no room for a flame. The boss must burn all the same,
    // as the damage depends on boss.burning and not on the emitter.
    for (int i = 0; i < emitterCapacity; i++) startEmitter(lightTemplate, &boss);
    igniteBoss();
    EXPECT_EQ(boss.burning, 1);
    EXPECT_EQ(burnEmitter, -1);
    freeAllEmitters();
    // The boss already burns here and still gets its flame, so what prevents a second flame must
    // be burnEmitter, not boss.burning.
    igniteBoss();
    EXPECT_EQ(burnEmitter, 0);
}

TEST_F(BossTest, WaterInThePatrolPutsOutTheFire)
{
    // The area spans (9, 4) to (11, 6) and holds the boss at (10.5, 5.5). The point has to exist
    // before addTriggerArea is given its name.
    mapPoints["water"] = MapPoint{9.0f, 4.0f, 11.0f, 6.0f};
    addTriggerArea(sjis("水"), "water");
    igniteBoss();
    // One frozen frame: the first update uses it up without feeling the water, and the second is
    // free to react.
    boss.frozenFrames = 1;
    updateBoss();
    EXPECT_EQ(boss.burning, 1) << "a frozen boss feels no area";
    updateBoss();
    EXPECT_EQ(boss.burning, 0);
    EXPECT_EQ(burnEmitter, -1);
}

}  // namespace
