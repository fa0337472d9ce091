// Actors: the field set-up, the member registry, what a reset keeps, and the ending.
#include <gtest/gtest.h>

#include "base/text.h"
#include "field/actors.h"
#include "field/characters.h"
#include "field/map.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "field/map_points.h"

namespace {

// Runs setupFieldObjects on a small hand-made table of map points and checks what it leaves in the
// global records: party, boss, mapObjects, triggerAreas and actorRegistry. The tests share these
// globals, so SetUp resets them first (for the trigger areas just the count) and fills mapPoints
// with values that let the expected places be worked out by hand. Some tests change records and
// call the set-up again, which shows what a reset restores and what survives it. The last test
// stands apart from the fixture: it fills characterDefs and needs the global sprites bound while
// it runs.
class ActorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mapPoints.clear();
        actorRegistry.clear();
        endingReached = false;
        for (Actor& a : party) a = Actor{};
        boss = Actor{};
        for (Actor& o : mapObjects) o = Actor{};
        partyCount = mapObjectCount = triggerAreaCount = 0;
        const char* names[] = {"slime_a", "slime_b", "flame_a", "eye_b", "slime_c", "boss_1", "obj_tree", "obj_statue"};
        // Point i lies at column i, row 10 + i, and the first five names are in party order, so an
        // index predicts its place. "boss_1" is number 5 and puts the boss at (5.5, 15.5) once
        // half a cell is added; "obj_statue" is number 7 and gives y 17.5.
        for (int i = 0; i < 8; i++) mapPoints[names[i]] = MapPoint{(float)i, (float)(10 + i), 0, 0};
        mapPoints["rect_tree"] = MapPoint{6, 11, 6, 13};
        // Areas take the four numbers as left, top, right and bottom without the half cell that
        // actors get.
        mapPoints["water"] = MapPoint{14, 2, 15, 4};
        mapPoints["rect_statue"] = MapPoint{3, 10, 3, 13};
    }
};

TEST_F(ActorsTest, SetupPlacesTheMembersInOrderOnTheirPoints)
{
    setupFieldObjects();
    struct Want {
        const char* name;
        int direction;
    };
    const Want want[] = {{"スライム", dirDown}, {"弾力マグマ", dirRight}, {"フレイム", dirRight},
                         {"エンゼルアイ", dirUp}, {"冷凍プリン", dirLeft}};
    ASSERT_EQ(partyCount, 5);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(party[i].name, sjis(want[i].name)) << i;
        EXPECT_EQ(party[i].direction, want[i].direction) << i;
        EXPECT_FLOAT_EQ(party[i].x, i + 0.5f) << "cell centre";
        EXPECT_FLOAT_EQ(party[i].y, 10 + i + 0.5f);
        EXPECT_TRUE(party[i].active);
        EXPECT_FALSE(party[i].isBoss);
        EXPECT_EQ(party[i].opacity, 255);
        EXPECT_EQ(party[i].vanishCountdown, -1);
        EXPECT_EQ(party[i].kind, kindCharacter);
        // These lookups must not add entries; the size check after the loop would show more than
        // five if they did.
        EXPECT_EQ(partyIndexOf(sjis(want[i].name)), i);
    }
    EXPECT_EQ(actorRegistry.size(), 5u);
    EXPECT_EQ(partyIndexOf(sjis("フレイム")), 2);
    EXPECT_EQ(partyIndexOf(sjis("石魔像")), 0) << "the boss is not registered; the lookup adds it as member 0";
    EXPECT_EQ(actorRegistry.size(), 6u);
}

TEST_F(ActorsTest, SetupPlacesTheBossAreasAndObjects)
{
    // Values other than zero go in first, so the zeros checked below come from the set-up and not
    // from the fresh record made by SetUp.
    boss.burning = 1;
    boss.frozenFrames = 30;
    setupFieldObjects();
    EXPECT_EQ(boss.name, sjis("石魔像"));
    EXPECT_TRUE(boss.active);
    EXPECT_TRUE(boss.isBoss);
    EXPECT_EQ(boss.direction, dirUp);
    EXPECT_FLOAT_EQ(boss.x, 5.5f);
    EXPECT_FLOAT_EQ(boss.y, 15.5f);
    EXPECT_EQ(boss.burning, 0);
    EXPECT_EQ(boss.frozenFrames, 0);

    ASSERT_EQ(triggerAreaCount, 3);
    EXPECT_EQ(triggerAreas[treeAreaIndex].name, sjis("木の手前"));
    EXPECT_EQ(triggerAreas[1].name, sjis("水"));
    EXPECT_EQ(triggerAreas[statueAreaIndex].name, sjis("石像の手前"));
    const TriggerArea& water = triggerAreas[1];
    EXPECT_TRUE(water.active);
    EXPECT_FLOAT_EQ(water.left, 14);
    EXPECT_FLOAT_EQ(water.top, 2);
    EXPECT_FLOAT_EQ(water.right, 15);
    EXPECT_FLOAT_EQ(water.bottom, 4);

    ASSERT_EQ(mapObjectCount, 2);
    const Actor& tree = mapObjects[treeObjectIndex];
    const Actor& statue = mapObjects[statueObjectIndex];
    EXPECT_EQ(tree.sprite, &sprObjTree);
    EXPECT_EQ(statue.sprite, &sprStatue);
    EXPECT_EQ(tree.kind, kindMapObject);
    EXPECT_EQ(statue.name, sjis("マップオブジェクト"));
    EXPECT_FLOAT_EQ(tree.x, 6.5f);
    EXPECT_FLOAT_EQ(statue.y, 17.5f);
    EXPECT_TRUE(statue.active);
    // The constants serve as subscripts above, so they must agree with the order in which the
    // set-up appends: tree before statue, with the water area at 1 between the other two.
    EXPECT_EQ(treeObjectIndex, 0);
    EXPECT_EQ(statueObjectIndex, 1);
    EXPECT_EQ(treeAreaIndex, 0);
    EXPECT_EQ(statueAreaIndex, 2);
}

// A reset writes chosen fields and is no full clear. Assigning a fresh Actor in the set-up would
// fail the last five checks, which expect the old velocity, step count, queued x, flash and
// motion.
TEST_F(ActorsTest, ResetStopsMovesButKeepsVelocityFlashAndMotion)
{
    setupFieldObjects();
    Actor& m = party[1];
    m.moving = true;
    m.vx = 0.12f;
    m.stepsLeft = 7;
    m.hasQueuedMove = true;
    m.queuedX = 3.0f;
    m.flash = 9;
    m.motion = motionAttack;
    m.animFrame = 2;
    m.passThrough = true;
    m.opacity = 40;
    m.active = false;
    m.x = 19.0f;
    setupFieldObjects();
    EXPECT_FALSE(m.moving);
    EXPECT_FALSE(m.hasQueuedMove);
    EXPECT_FALSE(m.passThrough);
    EXPECT_TRUE(m.active);
    EXPECT_EQ(m.opacity, 255);
    EXPECT_EQ(m.animFrame, 0);
    EXPECT_FLOAT_EQ(m.x, 1.5f);
    EXPECT_FLOAT_EQ(m.vx, 0.12f);
    EXPECT_EQ(m.stepsLeft, 7);
    EXPECT_FLOAT_EQ(m.queuedX, 3.0f);
    EXPECT_EQ(m.flash, 9);
    EXPECT_EQ(m.motion, motionAttack);
}

// A retry sets the field up again: every member may pass the statue anew.
TEST_F(ActorsTest, ResetForgetsWhoHasPassedTheStatue)
{
    setupFieldObjects();
    for (Actor& member : party) member.statueSeen = true;
    setupFieldObjects();
    for (int i = 0; i < partyCount; i++) EXPECT_FALSE(party[i].statueSeen) << i;
}

TEST_F(ActorsTest, ResetUndoesARenameInTheRegistry)
{
    setupFieldObjects();
    party[4].name = sjis("結晶魔族");
    // A rename touches both the record and the registry, so the reset has to rebuild the registry
    // too; restoring the name alone would leave this key behind.
    actorRegistry[sjis("結晶魔族")] = 4;
    setupFieldObjects();
    EXPECT_EQ(party[4].name, sjis("冷凍プリン"));
    // count is used because partyIndexOf would insert the missing name and answer 0.
    EXPECT_EQ(actorRegistry.count(sjis("結晶魔族")), 0u);
}

TEST_F(ActorsTest, AfterTheEndingOnlyThePartyIsPlaced)
{
    setupFieldObjects();
    boss.active = false;
    // The set-up only produces places ending in .5 from these points, so 2.25 can survive only if
    // the boss is not placed again.
    boss.x = 2.25f;
    mapObjects[0].active = true;
    endingReached = true;
    setupFieldObjects();
    EXPECT_EQ(partyCount, 5);
    EXPECT_EQ(triggerAreaCount, 0);
    EXPECT_EQ(mapObjectCount, 0);
    EXPECT_FALSE(boss.active) << "the boss record is left as it was";
    EXPECT_FLOAT_EQ(boss.x, 2.25f);
    EXPECT_TRUE(mapObjects[0].active) << "records beyond the count keep their contents, unused";
}

// A missing name yields a point of zeros. Actors add the half cell and land on 0.5, while the
// areas keep the bare 0.0.
TEST_F(ActorsTest, MissingPointsPlaceThingsOnTheFirstCell)
{
    mapPoints.clear();
    setupFieldObjects();
    EXPECT_FLOAT_EQ(party[3].x, 0.5f);
    EXPECT_FLOAT_EQ(party[3].y, 0.5f);
    EXPECT_FLOAT_EQ(boss.x, 0.5f);
    EXPECT_FLOAT_EQ(mapObjects[1].y, 0.5f);
    EXPECT_FLOAT_EQ(triggerAreas[2].right, 0.0f);
    EXPECT_EQ(mapPoints.count("rect_statue"), 1u) << "the lookup added the point";
}

TEST_F(ActorsTest, AppendingRefusesPastTheCapacity)
{
    setupFieldObjects();
    // Five members fill the party, so a sixth gets -1 and the count stays. A successful append
    // returns the index of the new entry, which the loops below check against i.
    EXPECT_EQ(addPartyActor(sjis("スライム"), "slime_a", dirDown), -1);
    EXPECT_EQ(partyCount, 5);
    for (int i = mapObjectCount; i < mapObjectCapacity; i++) EXPECT_EQ(addMapObject("obj_tree", &sprObjTree), i);
    EXPECT_EQ(addMapObject("obj_tree", &sprObjTree), -1);
    for (int i = triggerAreaCount; i < triggerAreaCapacity; i++) EXPECT_EQ(addTriggerArea("x", "water"), i);
    EXPECT_EQ(addTriggerArea("x", "water"), -1);
    EXPECT_EQ(triggerAreaCount, triggerAreaCapacity);
}

TEST(CharacterDefsTest, LookupsOfTheTableAndOfMissingNames)
{
    bindGlobalSprites();  // as the window's start has them before loading defines the characters
    characterDefs.clear();
    defineCharacters();
    EXPECT_EQ(characterDefs.size(), 7u);
    const CharacterDef crystal = characterDef(sjis("結晶魔族"));
    EXPECT_EQ(crystal.sprite, &sprMstnSlime);
    EXPECT_EQ(crystal.walkX, 128);
    EXPECT_EQ(crystal.walkY, 128);
    EXPECT_EQ(crystal.walkFrames, 2);
    EXPECT_EQ(crystal.walkFrameTime, 10);
    EXPECT_EQ(crystal.flashY, 128);
    const CharacterDef flame = characterDef(sjis("フレイム"));
    EXPECT_EQ(flame.attackFrames, 5);
    EXPECT_EQ(flame.attackY, 128);
    const CharacterDef golem = characterDef(sjis("石魔像"));
    EXPECT_EQ(golem.sprite, &sprMstnGolem);
    EXPECT_EQ(golem.faceCells[0] + golem.faceCells[1] + golem.faceCells[2], 0);
    EXPECT_EQ(characterDef(sjis("冷凍プリン")).faceCells[0], 12);
    // Zero means no attack cells; the animation then ends an attack on its first step.
    EXPECT_EQ(characterDef(sjis("スライム")).attackFrames, 0);

    // This lookup adds an empty definition, so it has to come after the check for seven entries.
    CharacterDef& stranger = characterDef("nobody");
    EXPECT_EQ(stranger.sprite, nullptr);
    EXPECT_EQ(stranger.walkFrames, 0);
    EXPECT_EQ(characterDefs.size(), 8u);

    EXPECT_EQ(sheetOrigin[3], sf::Vector2i(256, 512));
    ASSERT_TRUE(sprStatue && sprIceBox && sprPageCursor);
    EXPECT_EQ(sprStatue->getOrigin(), sf::Vector2f(0, 48));
    EXPECT_EQ(sprIceBox->getOrigin(), sf::Vector2f(52, 52));
    EXPECT_EQ(sprPageCursor->getOrigin(), sf::Vector2f(40, 40));
    // Pairs with bindGlobalSprites above and comes last, because the origin checks still read the
    // sprites.
    unbindGlobalSprites();
}

}  // namespace
