// Trigger areas: who starts what where, the statue's once-only rule, water,
// and the tree and statue the events remove.
#include <gtest/gtest.h>

#include <SFML/System/Vector2.hpp>

#include "base/frame_state.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/map_triggers.h"
#include "battle/particles.h"
#include "battle/sound_rows.h"
#include "field/actors.h"
#include "field/map.h"
#include "script/builtin_script.h"
#include "script/event_script.h"
#include "field/map_points.h"
#include "resources/sprites.h"
#include "support/test_support.h"

namespace {

// Stands actors by hand inside small rectangles of map cells, runs the trigger check on them and
// reads which event became current and which flags changed. The checks work on global state, so
// SetUp rebuilds the script store, the event indices, the map points and the field objects before
// each test. Steps inside a test set currentEvent back to -1 themselves; otherwise an event left
// from the step before would pass for a new one. One test goes through updateBattle instead, to
// see how two events started in one frame share the current and the queued place.
class MapTriggersTest : public ::testing::Test {
protected:
    GameAudio audio;
    void SetUp() override
    {
        // The two sounds whose plays the tests count through timesPlayed.
        setQuietSoundRows({"炎", "ミス"});
        initEmitterTemplates();
        clearScriptStore();
        loadBuiltInScript();
        currentEvent = -1;
        queuedEvent = -1;
        endingReached = false;
        // These three rectangles must be in place before setupFieldObjects. The positions used
        // below fall inside them: (6.5, 12) at the tree, (3.5, 12) at the statue, (14.5, 3.5) in
        // the water.
        mapPoints.clear();
        mapPoints["rect_tree"] = MapPoint{6, 11, 6, 13};
        mapPoints["water"] = MapPoint{14, 2, 15, 4};
        mapPoints["rect_statue"] = MapPoint{3, 10, 3, 13};
        setupFieldObjects();
        for (Actor& member : party) member.passThrough = true;
    }

    static void standIn(Actor& a, float x, float y)
    {
        a.x = x;
        a.y = y;
    }

    // Turns currentEvent back into its label by searching the script's label table, so the tests
    // compare names instead of indices.
    static std::string running()
    {
        for (const auto& label : eventScript.labels)
            if (label.second == currentEvent) return label.first;
        return "";
    }
};

TEST_F(MapTriggersTest, AreasIncludeTheCellsBeyondTheirRightAndBottomEdges)
{
    struct Case {
        float x, y;
        bool inside;
    };
    // rect_tree: cells 6..6 × 11..13, so positions 6..7 × 11..14.
    const Case cases[] = {{6.0f, 11.0f, true}, {7.0f, 14.0f, true}, {6.5f, 12.5f, true},
                          {7.01f, 12.0f, false}, {6.5f, 14.01f, false}, {5.99f, 12.0f, false}};
    for (const Case& c : cases) {
        currentEvent = -1;
        party[1].statueSeen = false;
        standIn(party[1], c.x, c.y);  // 弾力マグマ
        checkAreaTriggers(party[1]);
        EXPECT_EQ(currentEvent >= 0, c.inside) << c.x << "," << c.y;
    }
}

TEST_F(MapTriggersTest, TheTreeBurnsOnlyForTheFireCompanionsByTheirCurrentName)
{
    struct Case {
        int member;
        bool crystal;       // renamed 結晶魔族 first
        const char* event;  // "" none
    };
    // Member 1 appears twice: under its first name it starts its event, after rankUpMember it
    // starts none, so the choice follows the name held now and not the slot.
    const Case cases[] = {{1, false, "弾力マグマの木消し"}, {2, false, "フレイムの木消し"}, {0, false, ""},
                          {3, false, ""}, {4, false, ""}, {1, true, ""}};
    for (const Case& c : cases) {
        // The rename and the started event of one case would carry over into the next, so each
        // case begins from a fresh set-up.
        SetUp();
        if (c.crystal) rankUpMember(c.member);
        standIn(party[c.member], 6.5f, 12.0f);
        checkAreaTriggers(party[c.member]);
        EXPECT_EQ(running(), sjis(c.event)) << c.member;
    }
}

TEST_F(MapTriggersTest, TheStatueTalksToEachMemberOnceAndChangesTheFirstSlime)
{
    standIn(party[2], 3.5f, 11.0f);  // フレイム first
    checkAreaTriggers(party[2]);
    EXPECT_EQ(running(), sjis("フレイムと石像"));
    EXPECT_TRUE(party[2].statueSeen);
    // Cleared by hand, so the -1 after the second check shows that statueSeen held the event back.
    currentEvent = -1;
    checkAreaTriggers(party[2]);
    EXPECT_EQ(currentEvent, -1) << "only once";

    standIn(party[0], 3.5f, 12.0f);  // スライム later still changes
    checkAreaTriggers(party[0]);
    EXPECT_EQ(running(), sjis("スライムがランクアップ"));

    currentEvent = -1;
    rankUpMember(4);  // a 結晶魔族 sets its flag and starts nothing
    standIn(party[4], 3.5f, 12.0f);
    checkAreaTriggers(party[4]);
    EXPECT_EQ(currentEvent, -1);
    EXPECT_TRUE(party[4].statueSeen);
}

// After a retry (RESETNPC sets the field up again) the statue still makes the
// crystal: the first slime to pass it ranks up in the new try too.
TEST_F(MapTriggersTest, AfterARetryTheStatueChangesTheFirstSlimeAgain)
{
    standIn(party[0], 3.5f, 12.0f);
    checkAreaTriggers(party[0]);
    ASSERT_EQ(running(), sjis("スライムがランクアップ"));
    currentEvent = -1;
    // The first visit sets statueSeen. Unless this call clears it, the second check would start
    // nothing.
    setupFieldObjects();
    for (Actor& member : party) member.passThrough = true;
    standIn(party[0], 3.5f, 12.0f);
    checkAreaTriggers(party[0]);
    EXPECT_EQ(running(), sjis("スライムがランクアップ"));
}

TEST_F(MapTriggersTest, TheBossFeelsOnlyTheWater)
{
    boss.passThrough = true;
    for (float x : {6.5f, 3.5f}) {
        standIn(boss, x, 12.0f);
        // Lit before each check, so an area other than the water that put the fire out would show
        // as a 0.
        boss.burning = 1;
        checkAreaTriggers(boss);
        EXPECT_EQ(currentEvent, -1);
        EXPECT_EQ(boss.burning, 1);
    }
    igniteBoss();
    standIn(boss, 14.5f, 3.5f);
    checkAreaTriggers(boss);
    EXPECT_EQ(boss.burning, 0);
    EXPECT_EQ(timesPlayed("ミス"), 1);
    standIn(party[1], 14.5f, 3.5f);
    checkAreaTriggers(party[1]);
    EXPECT_EQ(currentEvent, -1) << "a member in the water starts nothing";
}

TEST_F(MapTriggersTest, TwoMembersInAreasInOneFrameQueueTheSecondEvent)
{
    standIn(party[1], 6.5f, 12.0f);  // 弾力マグマ at the tree
    standIn(party[2], 3.5f, 12.0f);  // フレイム at the statue
    // Outside all three rectangles and inactive, the boss leaves the two members as the only ones
    // to start events in this update.
    boss.x = 30;
    boss.y = 30;
    boss.active = false;
    updateBattle();
    EXPECT_EQ(running(), sjis("弾力マグマの木消し"));
    // The tree event has already taken currentEvent, so the second one waits here; it neither
    // replaces the first nor gets lost.
    EXPECT_EQ(queuedEvent, eventIndexOf(sjis("フレイムと石像")));
}

TEST_F(MapTriggersTest, RemovingTheTreeOpensTheRoadAndTheStatueGoes)
{
    // Gives each blocking cell a sheet first, so the -1 checked below is a change made by
    // removeTree and not a layer that was empty all along.
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, 2, 2);
    removeTree();
    EXPECT_EQ(timesPlayed("炎"), 1);
    for (const sf::Vector2i& cell : treeBlockerCells) EXPECT_EQ(mapCells[cell.x][cell.y].layers[2].sheet, -1);
    EXPECT_FALSE(triggerAreas[treeAreaIndex].active);
    EXPECT_FALSE(mapObjects[treeObjectIndex].active);
    EXPECT_TRUE(mapObjects[statueObjectIndex].active);
    standIn(party[1], 6.5f, 12.0f);
    checkAreaTriggers(party[1]);
    EXPECT_EQ(currentEvent, -1) << "the tree cannot burn twice";

    removeStatue();
    EXPECT_FALSE(triggerAreas[statueAreaIndex].active);
    EXPECT_FALSE(mapObjects[statueObjectIndex].active);
    // This member has not met the statue in this test, so it is the inactive area that stops the
    // event and not statueSeen.
    standIn(party[0], 3.5f, 12.0f);
    checkAreaTriggers(party[0]);
    EXPECT_EQ(currentEvent, -1) << "no second 結晶魔族";
}

}  // namespace
