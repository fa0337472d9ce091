// A game on the real content: loading, the opening talk clicked through, then
// スライム dragged into the golem and its leave event played to the end.
#include <cmath>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include "app/loading.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "field/map_points.h"
#include "script/message_window.h"
#include "script/portraits.h"
#include "support/test_support.h"
#include "ui/start_play.h"

namespace {

// Runs inside build/game, where the game's own files lie.
struct GameDir {
    GameDir()
    {
        char cwd[4096];
        previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
        EXPECT_EQ(chdir(HOLLOW_GAME_DIR), 0);
    }
    ~GameDir() { EXPECT_EQ(chdir(previous.c_str()), 0); }
    std::string previous;
};

std::string screenshotPath(const char* name)
{
    std::string dir = std::string(HOLLOW_GAME_DIR) + "/../screenshots";
    mkdir(dir.c_str(), 0755);
    return dir + "/" + name;
}

class PlaySceneTest : public ::testing::Test {
protected:
    GameDir gameDir;
    GameWindow game;

    void SetUp() override
    {
        // Run-long state a fresh process starts with: a game lost earlier in the
        // same process would give the short opening, a held drag a picked member.
        retryMode = false;
        draggedMember = -1;
        for (int frame = 0; frame < 60 && loadStage < loadStageCount; frame++) runFrameWith({});
        ASSERT_EQ(loadStage, loadStageCount);
    }

    static bool waitingForClick()
    {
        return currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
    }

    // Plays frames until the running event ends, clicking each message away;
    // the first message's frame is kept in `firstMessage`. Returns the messages seen.
    static int playEventByClicking(sf::Image* firstMessage)
    {
        int messages = 0;
        for (int frame = 0; frame < 6000 && currentEvent >= 0; frame++) {
            if (waitingForClick()) {
                if (messages == 0 && firstMessage != nullptr) runFrameWith({}, true, firstMessage);
                runFrameWith({pressEvent(320, 240), releaseEvent(320, 240)});
                messages++;
            } else {
                runFrameWith({});
            }
        }
        return messages;
    }
};

TEST_F(PlaySceneTest, OpeningTalkThenSlimeLeavesAfterTouchingTheGolem)
{
    startPlay();
    for (int frame = 1; frame <= 40; frame++) runFrameWith({});
    EXPECT_EQ(fieldAlpha, 255);
    EXPECT_EQ(currentEvent, -1);
    runFrameWith({});  // the 41st frame starts the opening talk
    ASSERT_EQ(currentEvent, eventIndexOf(sjis("オープニング")));

    sf::Image opening;
    for (int frame = 0; frame < 200 && !waitingForClick(); frame++) runFrameWith({});
    ASSERT_TRUE(waitingForClick());
    int inUse = 0;
    for (const Portrait& p : portraits) inUse += p.inUse ? 1 : 0;
    EXPECT_EQ(inUse, 5);
    EXPECT_EQ(portraits[messageWindow.speakerSlot].emphasis, 6);
    int event = currentEvent;
    int messageLines = 0;
    for (int slot = eventScript.eventStart[event]; slot < eventScript.eventStart[event] + eventScript.eventLength[event]; slot++)
        messageLines += classifyLine(scriptLineBytes(slot)) == commandMessage ? 1 : 0;
    EXPECT_EQ(playEventByClicking(&opening), messageLines);
    EXPECT_EQ(currentEvent, -1);
    ASSERT_TRUE(saveScreenshot(opening, screenshotPath("opening-message.png")));

    // Drag スライム straight at the golem until it touches.
    Actor& slime = party[partyIndexOf(sjis("スライム"))];
    runFrameWith({pressEvent((int)(slime.x * 32), (int)(slime.y * 32))});
    ASSERT_EQ(draggedMember, partyIndexOf(sjis("スライム")));
    for (int frame = 0; frame < 600 && currentEvent < 0; frame++)
        runFrameWith({moveEvent((int)(boss.x * 32), (int)(boss.y * 32))});
    ASSERT_EQ(currentEvent, eventIndexOf(sjis("スライム離脱")));
    runFrameWith({releaseEvent((int)(boss.x * 32), (int)(boss.y * 32))});

    sf::Image leave;
    EXPECT_EQ(playEventByClicking(&leave), 1);
    ASSERT_TRUE(saveScreenshot(leave, screenshotPath("slime-leaves.png")));
    EXPECT_FALSE(slime.active);
    EXPECT_EQ(lastDie, 0);
    for (const Portrait& p : portraits) EXPECT_FALSE(p.inUse);
}

TEST_F(PlaySceneTest, SlimeLeaveEventFollowsItsFrameByFrameTiming)
{
    startPlay();
    openingCountdown = -1;
    fieldAlpha = 255;
    leavingMember = 0;
    ASSERT_TRUE(startEvent(sjis("スライム離脱")));  // "frame 0": the WAIT runs at once
    EXPECT_EQ(runningEvent.commandState, commandWait);
    for (int frame = 1; frame <= 39; frame++) runFrameWith({});
    EXPECT_EQ(runningEvent.commandState, commandWait);
    runFrameWith({});  // frame 40: the counter runs out in the update
    EXPECT_TRUE(scriptStepPending);
    runFrameWith({});  // frame 41: SETFACE runs and completes
    EXPECT_EQ(runningEvent.commandState, commandSetFace);
    EXPECT_TRUE(portraits[findPortrait(sjis("スライム").c_str())].inUse);
    runFrameWith({});  // frame 42: the message runs and its window opens
    EXPECT_EQ(runningEvent.commandState, commandMessage);
    EXPECT_EQ(messageWindow.messageAlpha, 42);
    for (int frame = 0; frame < 5; frame++) runFrameWith({pressEvent(1, 1), releaseEvent(1, 1)});  // ignored
    EXPECT_EQ(messageWindow.messagePhase, 1);
    runFrameWith({pressEvent(1, 1), releaseEvent(1, 1)});
    EXPECT_EQ(messageWindow.messagePhase, 2);
    for (int frame = 0; frame < 6; frame++) runFrameWith({});
    EXPECT_EQ(messageWindow.messagePhase, -1);
    EXPECT_TRUE(party[0].active);
    runFrameWith({});  // the two SYSTEM lines run together and the event ends
    EXPECT_FALSE(party[0].active);
    EXPECT_EQ(lastDie, 0);
    EXPECT_EQ(currentEvent, -1);
}

TEST_F(PlaySceneTest, AngelEyeSecondLeaveRevivesOnlyTheMemberItStored)
{
    struct Case {
        int lastDie;
        int revived;         // member brought back, -1 none
        const char* point;   // where it stands again
    };
    const Case cases[] = {{-1, -1, ""},         {0, 0, "slime_a"}, {1, 1, "slime_b"},
                          {2, 2, "flame_a"},    {4, 4, "slime_c"}, {999, 1, "slime_e"}};
    for (const Case& c : cases) {
        startPlay();
        openingCountdown = -1;
        for (Actor& member : party) member.active = false;
        party[3].active = true;
        if (c.lastDie == 999) rankUpMember(1);
        lastDie = c.lastDie;
        leavingMember = 3;
        ASSERT_TRUE(startEvent(sjis("エンゼルアイ離脱B")));
        playEventByClicking(nullptr);
        EXPECT_EQ(currentEvent, -1) << c.lastDie;
        EXPECT_FALSE(party[3].active) << c.lastDie;
        for (int k = 0; k < partyCapacity; k++) {
            if (k == 3) continue;
            EXPECT_EQ(party[k].active, k == c.revived) << "lastDie " << c.lastDie << " member " << k;
        }
        if (c.revived >= 0) {
            const MapPoint p = mapPointFor(c.point);
            EXPECT_FLOAT_EQ(party[c.revived].x, p.x + 0.5f) << c.lastDie;
            EXPECT_FLOAT_EQ(party[c.revived].y, p.y + 0.5f) << c.lastDie;
        }
    }
}

}  // namespace
