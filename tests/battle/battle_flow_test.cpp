// Battle flow: picking and dragging members, contact with the boss, the leave
// events, victory and defeat, the boss's vanishing, the opening fade, the
// party operations of the script, and starting a game.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/frame.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "audio/sound.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "script/builtin_script.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/screen_effects.h"
#include "support/test_support.h"
#include "ui/start_play.h"

namespace {

// Position is the party slot: placeBattle gives startNames[i] to party[i], and the rank-up and
// startPlay tests compare against the same order. The literals are UTF-8, so they go through
// sjis() before they meet a game name.
const char* const startNames[partyCapacity] = {"スライム", "弾力マグマ", "フレイム", "エンゼルアイ", "冷凍プリン"};

// The sound rows the battle plays, so a test can tell which one a player got.
const char* const soundRows[] = {"決定", "ダメージ", "消滅"};
// Indexes into soundRows, and into soundEffects too, because resetBattleState refills that table
// from 0 in the same order. Reordering soundRows means changing these.
constexpr int rowDamage = 1, rowVanish = 2;

// Labels in the tests are UTF-8 while the lookup is made with code page 932 bytes. The index
// belongs to the script loaded at that moment, so look it up again after a reset rather than
// keeping it.
int eventOf(const char* label)
{
    return eventIndexOf(sjis(label));
}

// The row whose clip the first player holds; the battle's sounds go there
// when every player stands still.
int playedRow()
{
    // The clips are equally silent, so the row is told by the address of the buffer the player
    // holds, not by its samples. An empty first player gives -1, which the tests read as "no sound
    // was played".
    for (int row = 0; row < soundEffectCount; row++)
        if (soundChannels[0] && soundBuffer(*soundChannels[0]) == &soundEffects[row].buffer) return row;
    return -1;
}

// After this playedRow() gives -1, so a row seen later must come from a sound played since.
void stopAllSounds()
{
    // A player is made on its clip; the next sound makes a new one.
    for (int c = 0; c < soundChannelCount; c++) soundChannels[c].reset();
}

// Members in a row on the left of a 20-tile road, the boss at its right end,
// nobody moving. Moves ignore the map so no map is needed.
void placeBattle()
{
    // Names registered by an earlier case, such as the one rankUpMember adds, would otherwise
    // still lead to a slot.
    actorRegistry.clear();
    for (int i = 0; i < partyCapacity; i++) {
        // Starting from a fresh Actor clears the walk, velocity and steps a previous case left
        // behind.
        party[i] = Actor{};
        party[i].active = true;
        party[i].name = sjis(startNames[i]);
        // The members stand at x 2 to 6 on row 8. The nearest to the boss at (15, 3) is slot 4, 9
        // tiles across and 5 down, about 10.3 away, so nobody touches it until a test moves
        // someone.
        party[i].x = 2.0f + (float)i;
        party[i].y = 8.0f;
        party[i].opacity = 255;
        party[i].passThrough = true;
        actorRegistry[party[i].name] = i;
    }
    partyCount = partyCapacity;
    boss = Actor{};
    boss.active = true;
    boss.isBoss = true;
    boss.name = sjis("石魔像");
    boss.x = 15.0f;
    boss.y = 3.0f;
    boss.opacity = 255;
    boss.passThrough = true;
    // -1 is the idle value; 0 or more would mean the fade is under way.
    boss.vanishCountdown = -1;
}

// SetUp calls this once, and table tests call it again for each row, because a started event, a
// sound or a renamed member would leak into the next row. Any new global that the battle changes
// and a test depends on belongs here.
void resetBattleState()
{
    // The leave, opening and ending events are found in this store, so it has to be filled before
    // a test starts an event or calls eventOf.
    clearScriptStore();
    loadBuiltInScript();
    // -1 means "none" for the running event, the queued event, the dragged and leaving members,
    // and the last fallen. 0 is a real index, so zeroing these would not reset them.
    currentEvent = -1;
    queuedEvent = -1;
    scriptStepPending = false;
    draggedMember = -1;
    leavingMember = -1;
    lastDie = -1;
    retryMode = false;
    endingReached = false;
    bossHp = 7000;
    bossHpMax = 7000;
    defeatCounter = -1;
    openingCountdown = -1;
    openingOverlayAlpha = 0;
    fieldAlpha = 255;
    windowFocused = true;
    mouseX = 0;
    mouseY = 0;
    mouseDown = 0;
    mouseClicked = 0;
    placeBattle();

    // The players let go of their clips before the rows below are loaded anew.
    stopAllSounds();
    soundEffectCount = 0;
    // 4410 zero samples at 44100 Hz in mono make a tenth of a second of silence.
    std::vector<std::int16_t> quiet(4410, 0);
    for (const char* name : soundRows) {
        SoundEffect& row = soundEffects[soundEffectCount++];
        std::strcpy(row.name, sjis(name).c_str());
        // A failed ASSERT returns from this helper alone. During SetUp it also keeps the test body
        // from running, but a test that calls the helper itself carries on after the call.
        ASSERT_TRUE(loadSamples(row.buffer, quiet.data(), quiet.size(), 1, 44100));
        row.volume = 100;
    }
}

// An actor at pixel (px, py) of the window.
void putAtPixel(Actor& a, float px, float py)
{
    // A tile is 32 pixels, so pixel 160 is tile 5. Dividing by a power of two is exact in float
    // here, so a pixel position such as 84.7 survives the trip and the truncation cases test what
    // they say.
    a.x = px / 32.0f;
    a.y = py / 32.0f;
}

// The fixture's audio member is built before SetUp and destroyed after TearDown, so it is there
// whenever a player is made or dropped.
class BattleFlowTest : public ::testing::Test {
protected:
    GameAudio audio;
    void SetUp() override { resetBattleState(); }
    void TearDown() override { stopAllSounds(); }
};

// The limit is strict: an offset of (15, 5) is 15.81 pixels and picks, while 16 does not. In the
// tie, slots 3 and 1 are both 5 pixels away and 1 wins although 3 is listed first, so only a
// strictly nearer member replaces an earlier one.
TEST_F(BattleFlowTest, PointerPicksTheNearestActiveMemberWithinSixteenPixels)
{
    struct Member {
        int index;
        float px, py;
        bool active;
    };
    struct Case {
        const char* what;
        std::vector<Member> members;  // the others are inactive
        int mouseX, mouseY;
        int picked;
    };
    const Case cases[] = {
        {"nobody near",                    {{0, 100, 100, true}},                       200, 200, -1},
        {"15.8 pixels away",               {{0, 100, 100, true}},                       115, 105, 0},
        {"exactly 16 pixels is too far",   {{0, 100, 100, true}},                       116, 100, -1},
        {"right on a member",              {{4, 300, 200, true}},                       300, 200, 4},
        {"a tie goes to the lower number", {{3, 110, 100, true}, {1, 100, 100, true}},  105, 100, 1},
        {"a later member strictly nearer", {{0, 100, 100, true}, {2, 108, 100, true}},  105, 100, 2},
        {"an earlier member nearer",       {{0, 104, 100, true}, {2, 108, 100, true}},  105, 100, 0},
        {"a nearer inactive member",       {{0, 105, 100, false}, {4, 110, 100, true}}, 105, 100, 4},
        {"only inactive members",          {{0, 105, 100, false}},                      105, 100, -1},
        {"pixel position truncates",       {{0, 84.7f, 100, true}},                     100, 100, -1},  // 84, 16 away
    };
    for (const Case& c : cases) {
        // Members not named in the row would otherwise stay active from an earlier row and could
        // be picked.
        for (Actor& a : party) a.active = false;
        for (const Member& m : c.members) {
            putAtPixel(party[m.index], m.px, m.py);
            party[m.index].active = m.active;
        }
        mouseX = c.mouseX;
        mouseY = c.mouseY;
        EXPECT_EQ(memberNearPointer(), c.picked) << c.what;
    }
}

// The pointer is 10 pixels right of the member, enough to aim a walk, yet the press frame only
// selects. The aiming starts with the next call, when mouseClicked is 0 and the button is still
// down.
TEST_F(BattleFlowTest, APressSelectsAMemberAndNothingElseHappensThatFrame)
{
    putAtPixel(party[2], 160, 160);
    mouseX = 170;
    mouseY = 160;
    mouseDown = 1;
    mouseClicked = 1;
    updateDrag();
    EXPECT_EQ(draggedMember, 2);
    EXPECT_FALSE(party[2].moving);

    mouseClicked = 0;
    mouseX = 200;
    updateDrag();
    EXPECT_TRUE(party[2].moving);
    EXPECT_FLOAT_EQ(party[2].vx, 0.12f);
    EXPECT_NEAR(party[2].vy, 0.0f, 1e-7f);
    // A step is 0.12 tiles, or 3.84 pixels, and 40 / 3.84 = 10.4 is cut to 10 whole steps.
    EXPECT_EQ(party[2].stepsLeft, 10);  // 40 px / 3.84
}

// Picking depends on mouseClicked, not on the button being down. At frame 0 the pointer is 5
// pixels from the member, well within reach, and still picks nobody.
TEST_F(BattleFlowTest, HoldingWithoutAPressOrAfterAMissedPressDragsNobody)
{
    putAtPixel(party[0], 160, 160);
    // Pressed far from everyone...
    mouseX = 400;
    mouseY = 400;
    mouseDown = 1;
    mouseClicked = 1;
    updateDrag();
    EXPECT_EQ(draggedMember, -1);
    // ...then held and moved over a member: still nobody until the next press.
    mouseClicked = 0;
    for (int frame = 0; frame < 3; frame++) {
        mouseX = 165 + frame * 10;
        mouseY = 160;
        updateDrag();
        EXPECT_EQ(draggedMember, -1) << frame;
        EXPECT_FALSE(party[0].moving) << frame;
    }
}

// The aim splits 0.12 tiles a frame along the direction to the pointer: an offset of (30, 40) is
// 50 pixels, giving 0.12 × 0.6 = 0.072 and 0.12 × 0.8 = 0.096, with 50 / 3.84 cut to 13 steps.
// Exactly 3 pixels still aims, with 0 steps, while (2, 2), at 2.83 pixels, leaves the walk alone.
TEST_F(BattleFlowTest, HoldingReAimsTheWalkAtThePointer)
{
    struct Case {
        const char* what;
        float x, y;             // member, tiles
        int mouseX, mouseY;
        bool reAimed;
        float vx, vy;
        int steps;
    };
    const Case cases[] = {
        {"straight right",                 5.0f, 5.0f, 200, 160, true, 0.12f, 0.0f, 10},
        {"down and right",                 5.0f, 5.0f, 190, 200, true, 0.072f, 0.096f, 13},  // 50 px
        {"up",                             5.0f, 5.0f, 160, 60, true, 0.0f, -0.12f, 26},     // 100 px
        {"left, under one step",           5.0f, 5.0f, 157, 160, true, -0.12f, 0.0f, 0},     // 3 px
        {"within 3 pixels",                5.0f, 5.0f, 162, 162, false, 0, 0, 0},
        {"pixel position truncates",       5.09f, 5.0f, 165, 160, true, 0.12f, 0.0f, 0},    // 162.88 -> 162
        {"truncated, inside the 3 pixels", 5.09f, 5.0f, 164, 160, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Actor& m = party[0];
        m.x = c.x;
        m.y = c.y;
        // These velocities and the 7 steps match no expected aim, so an untouched walk can be told
        // from a replaced one.
        m.moving = true;  // a walk in progress that the hold may replace
        m.vx = 0.05f;
        m.vy = 0.01f;
        m.stepsLeft = 7;
        // Setting the dragged member directly skips the press, so picking plays no part in these
        // rows.
        draggedMember = 0;
        mouseDown = 1;
        mouseClicked = 0;
        mouseX = c.mouseX;
        mouseY = c.mouseY;
        updateDrag();
        EXPECT_EQ(draggedMember, 0) << c.what;
        EXPECT_TRUE(m.moving) << c.what;
        EXPECT_FLOAT_EQ(m.x, c.x) << c.what << ": the drag only aims; the battle update walks";
        if (c.reAimed) {
            EXPECT_NEAR(m.vx, c.vx, 1e-6f) << c.what;
            EXPECT_NEAR(m.vy, c.vy, 1e-6f) << c.what;
            EXPECT_EQ(m.stepsLeft, c.steps) << c.what;
        } else {
            EXPECT_FLOAT_EQ(m.vx, 0.05f) << c.what;
            EXPECT_FLOAT_EQ(m.vy, 0.01f) << c.what;
            EXPECT_EQ(m.stepsLeft, 7) << c.what;
        }
    }
}

// The pointer is 320 pixels left and 240 up, 400 in all: the velocity is 0.12 × 0.8 to the left
// and 400 / 3.84 = 104.2 is cut to 104 steps.
TEST_F(BattleFlowTest, TheDragAngleIsTakenInDouble)
{
    // In single precision this offset gives a velocity one float step off.
    Actor& m = party[0];
    putAtPixel(m, 320, 240);
    draggedMember = 0;
    mouseDown = 1;
    mouseX = 0;
    mouseY = 0;
    updateDrag();
    // EXPECT_EQ is deliberate: EXPECT_FLOAT_EQ accepts values up to 4 float steps apart and would
    // pass with the single-precision result.
    EXPECT_EQ(m.vx, -0.0959999934f);
    EXPECT_EQ(m.stepsLeft, 104);
}

TEST_F(BattleFlowTest, ReleasingStopsTheMemberAtOnce)
{
    Actor& m = party[1];
    m.moving = true;
    m.vx = 0.12f;
    m.stepsLeft = 9;
    draggedMember = 1;
    mouseDown = 0;
    mouseX = 600;  // far away: the release does not re-aim
    updateDrag();
    EXPECT_FALSE(m.moving);
    EXPECT_EQ(m.stepsLeft, 0);
    EXPECT_EQ(draggedMember, -1);
}

// Contact is a strict distance below 2 tiles, measured straight across: (1.4, 1.4) is 1.98 and
// touches, (1.42, 1.42) is 2.01 and does not. A frozen boss touches nobody, even in the last frame
// of its freeze.
TEST_F(BattleFlowTest, ContactUnderTwoTilesStartsTheLeaveEvent)
{
    struct Case {
        const char* what;
        float dx, dy;  // member relative to the boss, tiles
        int frozenFrames;
        bool active;
        bool contact;
    };
    const Case cases[] = {
        {"1.95 tiles to the left",        -1.95f, 0.0f, 0, true, true},
        {"exactly 2 tiles",               -2.0f, 0.0f, 0, true, false},
        {"diagonal, 1.98 tiles",          1.4f, 1.4f, 0, true, true},
        {"diagonal, 2.01 tiles",          1.42f, 1.42f, 0, true, false},
        {"on top of a boss frozen 1 more", 0.0f, 0.5f, 1, true, false},
        {"on top of a frozen boss",       0.0f, 0.5f, 90, true, false},
        {"an inactive member on top",     0.0f, 0.5f, 0, false, false},
    };
    for (const Case& c : cases) {
        resetBattleState();
        party[2].x = boss.x + c.dx;
        party[2].y = boss.y + c.dy;
        party[2].active = c.active;
        boss.frozenFrames = c.frozenFrames;
        updateBattle();
        EXPECT_EQ(currentEvent, c.contact ? eventOf("フレイム離脱") : -1) << c.what;
        EXPECT_EQ(leavingMember, c.contact ? 2 : -1) << c.what;
        EXPECT_EQ(boss.motion, c.contact ? motionAttack : motionWalk) << c.what;
        // Contact only records the slot in leavingMember and starts the event; the active flag is
        // cleared by removeLeavingMember.
        EXPECT_TRUE(party[2].active == c.active) << c.what << ": leaving is the event's business";
    }
}

// Members are handled in slot order, each walking and then being tested, and a contact ends the
// pass. Slot 0 has therefore taken its step, 2.0 to 2.12, when slot 1 touches at 1.5 tiles, and
// slot 3 has not.
TEST_F(BattleFlowTest, ContactEndsTheUpdateBeforeLaterMembers)
{
    party[0].moving = true;  // before the toucher: walks
    party[0].vx = 0.12f;
    party[0].stepsLeft = 10;
    party[1].x = 13.5f;      // the toucher
    party[1].y = 3.0f;
    party[3].moving = true;  // after the toucher: stands this frame
    party[3].vx = 0.12f;
    party[3].stepsLeft = 10;
    updateBattle();
    EXPECT_EQ(leavingMember, 1);
    EXPECT_EQ(currentEvent, eventOf("弾力マグマ離脱"));
    EXPECT_FLOAT_EQ(party[0].x, 2.12f);
    EXPECT_EQ(party[0].stepsLeft, 9);
    EXPECT_FLOAT_EQ(party[3].x, 5.0f);
    EXPECT_EQ(party[3].stepsLeft, 10);
}

// The step comes before the distance test. Tested first, this member would still be 2.05 tiles
// away and the contact would come a frame late.
TEST_F(BattleFlowTest, AMemberWalkingIntoTheBossTouchesInThatFrame)
{
    Actor& m = party[0];
    m.x = 12.95f;  // 2.05 tiles away before its step, 1.93 after
    m.y = 3.0f;
    m.moving = true;
    m.vx = 0.12f;
    m.stepsLeft = 5;
    updateBattle();
    EXPECT_EQ(currentEvent, eventOf("スライム離脱"));
    EXPECT_EQ(leavingMember, 0);
    EXPECT_FLOAT_EQ(m.x, 13.07f);
}

TEST_F(BattleFlowTest, WhileTheBossIsFrozenMembersWalkOverIt)
{
    boss.frozenFrames = 30;
    for (int i = 0; i < partyCapacity; i++) {
        party[i].x = boss.x - 0.5f;
        party[i].y = boss.y;
        party[i].moving = true;
        party[i].vx = 0.12f;
        party[i].stepsLeft = 3;
    }
    for (int frame = 0; frame < 3; frame++) updateBattle();
    EXPECT_EQ(currentEvent, -1);
    EXPECT_EQ(leavingMember, -1);
    for (int i = 0; i < partyCapacity; i++) {
        // Three steps of 0.12 carry each member 0.36 tiles, from 0.5 left of the boss to 0.14 left
        // of it. The steps then run out, which also ends the walk.
        EXPECT_NEAR(party[i].x, boss.x - 0.14f, 1e-5f) << i;
        EXPECT_FALSE(party[i].moving) << i;
    }
}

// The name chooses the event, not the slot: slot 3 is renamed for every row. For エンゼルアイ only
// lastDie differs between rows: -1 gives variant A, while 0 and 999 give B, so slot 0 counts as a
// fallen member. A name without an event still gets the hit sound and the boss's attack motion.
TEST_F(BattleFlowTest, EachNameLeavesThroughItsOwnEvent)
{
    struct Case {
        const char* name;
        int lastDie;
        int burning;
        const char* label;  // nullptr: no event
    };
    const Case cases[] = {
        {"スライム",     -1, 0, "スライム離脱"},
        {"弾力マグマ",   -1, 0, "弾力マグマ離脱"},
        {"フレイム",      0, 1, "フレイム離脱"},
        {"エンゼルアイ", -1, 0, "エンゼルアイ離脱A"},
        {"エンゼルアイ",  0, 0, "エンゼルアイ離脱B"},
        {"エンゼルアイ", 999, 0, "エンゼルアイ離脱B"},
        {"冷凍プリン",   -1, 0, "冷凍プリン離脱A"},
        {"冷凍プリン",    2, 1, "冷凍プリン離脱B"},
        {"結晶魔族",      1, 1, "結晶魔族離脱"},
        {"石魔像",       -1, 0, nullptr},
        {"",             -1, 0, nullptr},
    };
    for (const Case& c : cases) {
        resetBattleState();
        lastDie = c.lastDie;
        boss.burning = c.burning;
        // Values other than the expected ones, so the checks below prove that startLeaveEvent
        // restarts the attack animation from its first frame.
        boss.motion = motionWalk;
        boss.animTimer = 7;
        boss.animFrame = 3;
        party[3].name = sjis(c.name);
        std::string what = std::string(c.name) + " lastDie " + std::to_string(c.lastDie) + " burning " +
                           std::to_string(c.burning);
        int expected = -1;
        if (c.label != nullptr) {
            expected = eventOf(c.label);
            // Without this, a label that looked up as -1 would equal the idle currentEvent, and
            // the row would pass although no event had started.
            ASSERT_GE(expected, 0) << c.label << " is missing from the built-in script";
        }
        startLeaveEvent(3);
        EXPECT_EQ(currentEvent, expected) << what;
        EXPECT_EQ(playedRow(), rowDamage) << what;
        EXPECT_EQ(boss.motion, motionAttack) << what;
        EXPECT_EQ(boss.animTimer, 0) << what;
        EXPECT_EQ(boss.animFrame, 0) << what;
    }
}

// The second event neither replaces the running one nor is dropped. Its variant is settled when it
// is queued: lastDie is still -1 here, hence A.
TEST_F(BattleFlowTest, ALeaveWhileAnEventRunsWaitsInTheQueue)
{
    startLeaveEvent(0);
    startLeaveEvent(4);
    EXPECT_EQ(currentEvent, eventOf("スライム離脱"));
    EXPECT_EQ(queuedEvent, eventOf("冷凍プリン離脱A"));
}

// With no event running, nothing holds the battle back, so the same member is found in contact
// again on the next update.
TEST_F(BattleFlowTest, ANameWithoutALeaveEventIsTestedAgainNextFrame)
{
    party[0].name = sjis("石魔像");
    party[0].x = boss.x - 1.0f;
    party[0].y = boss.y;
    updateBattle();
    EXPECT_EQ(currentEvent, -1);
    EXPECT_EQ(leavingMember, 0);
    EXPECT_TRUE(party[0].active);
    // Clearing the sound and the motion makes the checks below speak for the second update alone.
    stopAllSounds();
    boss.motion = motionWalk;
    updateBattle();
    EXPECT_EQ(playedRow(), rowDamage);
    EXPECT_EQ(boss.motion, motionAttack);
}

// An empty boss wins even with nobody left, so defeat needs the boss above 0. A running event
// holds back both results, and a countdown already under way is not restarted.
TEST_F(BattleFlowTest, VictoryIsTestedBeforeDefeat)
{
    struct Case {
        const char* what;
        int bossHp;
        bool anyoneActive;
        int vanishCountdown;
        bool eventRuns;
        int vanishAfter;
        int defeatAfter;
    };
    const Case cases[] = {
        {"boss at 0 with members left",    0, true, -1, false, 20, -1},
        {"boss below 0",                 -40, true, -1, false, 20, -1},
        {"boss at 0 and nobody left",      0, false, -1, false, 20, -1},
        {"nobody left, the boss stands",   1, false, -1, false, -1, 0},
        {"the battle goes on",          7000, true, -1, false, -1, -1},
        {"an event runs",                  0, false, -1, true, -1, -1},
        {"an event runs, nobody left",     5, false, -1, true, -1, -1},
        {"the boss already vanishes",      0, false, 7, false, 7, -1},
    };
    for (const Case& c : cases) {
        resetBattleState();
        bossHp = c.bossHp;
        for (Actor& a : party) a.active = false;
        party[4].active = c.anyoneActive;
        boss.vanishCountdown = c.vanishCountdown;
        // The slot is filled by hand: checkBattleEnd only has to see that some event runs,
        // whichever it is.
        if (c.eventRuns) currentEvent = 0;
        checkBattleEnd();
        EXPECT_EQ(boss.vanishCountdown, c.vanishAfter) << c.what;
        EXPECT_EQ(defeatCounter, c.defeatAfter) << c.what;
        // Defeat sets retryMode along with the counter, and that flag later selects the short
        // opening.
        EXPECT_EQ(retryMode, c.defeatAfter == 0) << c.what;
        // The sound belongs to the start of the fade, so the row whose countdown was already 7
        // expects none.
        EXPECT_EQ(playedRow(), c.vanishAfter == 20 ? rowVanish : -1) << c.what;
    }
}

// Opacity is 12 times the frames left: 19 × 12 = 228 after the first update and 12 after the
// nineteenth. The twentieth brings it to 0, takes the boss off the field and starts the ending.
TEST_F(BattleFlowTest, TheBossFadesOverTwentyFramesThenTheEndingStarts)
{
    retryMode = true;
    boss.vanishCountdown = 20;
    for (int frame = 1; frame <= 19; frame++) {
        updateBossVanish();
        EXPECT_EQ(boss.opacity, (20 - frame) * 12) << frame;
        EXPECT_TRUE(boss.active) << frame;
        EXPECT_EQ(currentEvent, -1) << frame;
    }
    EXPECT_EQ(boss.opacity, 12);
    updateBossVanish();
    EXPECT_EQ(boss.opacity, 0);
    EXPECT_FALSE(boss.active);
    EXPECT_TRUE(endingReached);
    EXPECT_FALSE(retryMode);
    EXPECT_EQ(currentEvent, eventOf("エンディング"));
    EXPECT_EQ(boss.vanishCountdown, -1);
    // Once only: the idle countdown does nothing more.
    int running = currentEvent;
    // No step of the fade yields 99, so any further write to the opacity would show.
    boss.opacity = 99;
    updateBossVanish();
    EXPECT_EQ(boss.opacity, 99);
    EXPECT_EQ(currentEvent, running);
    EXPECT_EQ(queuedEvent, -1);
}

// endingReached is set as the fade ends, not when the queued ending begins to run.
TEST_F(BattleFlowTest, TheEndingWaitsBehindARunningEvent)
{
    startEvent(sjis("結晶魔族離脱"));
    boss.vanishCountdown = 1;
    updateBossVanish();
    EXPECT_EQ(currentEvent, eventOf("結晶魔族離脱"));
    EXPECT_EQ(queuedEvent, eventOf("エンディング"));
    EXPECT_TRUE(endingReached);
}

TEST_F(BattleFlowTest, OpeningFadeRunsFortyFramesThenStartsTheOpening)
{
    struct Frame {
        int frame;
        int fieldAlpha;
        int overlay;
    };
    // The field's alpha is 255 × frame / 40 rounded up: 6.375 gives 7 and 127.5 gives 128. The
    // overlay loses 5 a frame from 200. Keep the rows in frame order, since the loop below moves
    // through them once.
    const Frame checks[] = {{1, 7, 195}, {2, 13, 190}, {20, 128, 100}, {39, 249, 5}, {40, 255, 0}};
    for (bool retry : {false, true}) {
        resetBattleState();
        retryMode = retry;
        openingCountdown = 40;
        fieldAlpha = 0;
        openingOverlayAlpha = 200;
        // The battle stands still meanwhile: a member on the boss, another being dragged.
        party[0].x = boss.x;
        party[0].y = boss.y;
        draggedMember = 1;
        mouseDown = 1;
        mouseX = 600;
        mouseY = 400;
        // An empty boss would start the vanishing if the end check ran during the fade.
        bossHp = 0;
        const Frame* next = checks;
        for (int frame = 1; frame <= 40; frame++) {
            updatePlayScene();
            // The end test has to come first: after the row for frame 40, next points past the
            // array and must not be read.
            if (next != std::end(checks) && next->frame == frame) {
                EXPECT_EQ(fieldAlpha, next->fieldAlpha) << "frame " << frame;
                EXPECT_EQ(openingOverlayAlpha, next->overlay) << "frame " << frame;
                next++;
            }
            ASSERT_EQ(currentEvent, -1) << "frame " << frame;
        }
        // 0 still belongs to the opening. The fade is complete, but it takes one more update to
        // move the countdown to -1 and start the event.
        EXPECT_EQ(openingCountdown, 0);
        EXPECT_FALSE(party[1].moving);
        EXPECT_EQ(boss.vanishCountdown, -1);
        updatePlayScene();
        EXPECT_EQ(openingCountdown, -1);
        EXPECT_EQ(fieldAlpha, 255);
        EXPECT_EQ(currentEvent, eventOf(retry ? "オープニングB" : "オープニング")) << "retry " << retry;
        EXPECT_FALSE(party[1].moving) << "the frame that starts the opening does nothing else";
    }
}

// Both states are set up ready to advance. The same battle state moves on as soon as focus
// returns, which shows that focus alone was holding it.
TEST_F(BattleFlowTest, WithoutFocusNothingAdvances)
{
    windowFocused = false;
    openingCountdown = 12;
    updatePlayScene();
    EXPECT_EQ(openingCountdown, 12);

    openingCountdown = -1;
    boss.vanishCountdown = 10;
    draggedMember = 0;
    mouseDown = 1;
    mouseX = 600;
    // 256 is row 8 in pixels, level with the member, so the drag aims straight to the right.
    mouseY = 256;
    updatePlayScene();
    EXPECT_EQ(boss.vanishCountdown, 10);
    EXPECT_FALSE(party[0].moving);

    windowFocused = true;
    updatePlayScene();
    EXPECT_EQ(boss.vanishCountdown, 9);
    EXPECT_TRUE(party[0].moving);
}

// The first frame shows the order by its results: aimed and walked from 5.0 to 5.12, then the boss
// found empty and the countdown set to a full 20.
TEST_F(BattleFlowTest, APlayFrameAimsWalksThenChecksTheEnd)
{
    putAtPixel(party[0], 160, 256);
    draggedMember = 0;
    mouseDown = 1;
    mouseX = 300;
    mouseY = 256;
    bossHp = 0;
    updatePlayScene();
    EXPECT_FLOAT_EQ(party[0].x, 5.12f);
    // The end check comes after the vanish step, so the fade starts next frame.
    EXPECT_EQ(boss.vanishCountdown, 20);
    EXPECT_EQ(playedRow(), rowVanish);
    // The walk goes on during the fade: the member reaches 5.24 in the frame that takes the
    // countdown to 19.
    updatePlayScene();
    EXPECT_EQ(boss.vanishCountdown, 19);
    EXPECT_EQ(boss.opacity, 228);
    EXPECT_FLOAT_EQ(party[0].x, 5.24f);
}

TEST_F(BattleFlowTest, ALeaveInTheLastFrameOfTheBossComesBeforeTheEndCheck)
{
    // The boss is already empty but a member touches it in the same frame:
    // the leave event runs first and the victory is found after it.
    bossHp = 0;
    // One tile away is already contact, so the leave event starts in this frame, and the end check
    // does nothing while an event runs.
    party[0].x = boss.x - 1.0f;
    party[0].y = boss.y;
    updatePlayScene();
    EXPECT_EQ(currentEvent, eventOf("スライム離脱"));
    EXPECT_EQ(boss.vanishCountdown, -1);
}

// A defeatCounter of 0 already counts as running. Slot 0 is ready to walk and slot 1 stands on the
// boss, so a battle update in this frame would show in both.
TEST_F(BattleFlowTest, EventsAndTheDefeatSequenceStopTheBattleButNotTheVanishing)
{
    struct Case {
        const char* what;
        bool eventRuns;
        int defeatCounter;
    };
    const Case cases[] = {{"an event runs", true, -1}, {"the defeat sequence runs", false, 0}, {"both", true, 50}};
    for (const Case& c : cases) {
        resetBattleState();
        if (c.eventRuns) currentEvent = 0;
        defeatCounter = c.defeatCounter;
        boss.vanishCountdown = 10;
        party[0].moving = true;
        party[0].vx = 0.12f;
        party[0].stepsLeft = 5;
        party[1].x = boss.x;
        party[1].y = boss.y;
        updatePlayScene();
        EXPECT_EQ(boss.vanishCountdown, 9) << c.what;
        EXPECT_FLOAT_EQ(party[0].x, 2.0f) << c.what;
        EXPECT_EQ(leavingMember, -1) << c.what;
        EXPECT_EQ(currentEvent, c.eventRuns ? 0 : -1) << c.what;
    }
}

// The fade does not switch contact off. The countdown still drops to 9 in the same frame, and
// lastDie of 0 selects variant B.
TEST_F(BattleFlowTest, AMemberTouchingTheFadingBossStillLeaves)
{
    boss.vanishCountdown = 10;
    bossHp = 0;
    party[3].x = boss.x - 1.0f;
    party[3].y = boss.y;
    lastDie = 0;
    updatePlayScene();
    EXPECT_EQ(currentEvent, eventOf("エンゼルアイ離脱B"));
    EXPECT_EQ(boss.vanishCountdown, 9);
}

TEST_F(BattleFlowTest, RemovingTheLeavingMember)
{
    leavingMember = 2;
    removeLeavingMember();
    for (int i = 0; i < partyCapacity; i++) EXPECT_EQ(party[i].active, i != 2) << i;
}

// 0 to 4 name a slot and -1 nobody. 999 is no slot: it brings back the member that rankUpMember
// changed, slot 3 here. The x checks show that the member reappears where it stood.
TEST_F(BattleFlowTest, ReviveBringsBackTheLastFallenWithoutMovingIt)
{
    struct Case {
        int lastDie;
        int revived;  // -1 nobody
    };
    const Case cases[] = {{-1, -1}, {0, 0}, {2, 2}, {4, 4}, {999, 3}};
    for (const Case& c : cases) {
        resetBattleState();
        rankUpMember(3);
        for (Actor& a : party) a.active = false;
        lastDie = c.lastDie;
        reviveLastDie();
        for (int i = 0; i < partyCapacity; i++) {
            EXPECT_EQ(party[i].active, i == c.revived) << "lastDie " << c.lastDie << " member " << i;
            EXPECT_FLOAT_EQ(party[i].x, 2.0f + (float)i) << "lastDie " << c.lastDie << " member " << i;
        }
    }
}

TEST_F(BattleFlowTest, RankUpRenamesAndRegistersTheMember)
{
    const std::string crystal = sjis("結晶魔族");
    // Four kanji at two bytes each. A character that failed to convert would become a single '?',
    // and the name comparisons would then be made against a damaged string.
    ASSERT_EQ(crystal.size(), 8u);
    for (int n = 0; n < partyCapacity; n++) {
        resetBattleState();
        rankUpMember(n);
        EXPECT_EQ(party[n].name, crystal) << n;
        EXPECT_EQ(partyIndexOf(crystal), n) << n;
        for (int other = 0; other < partyCapacity; other++)
            if (other != n) {
                EXPECT_EQ(party[other].name, sjis(startNames[other])) << n << " " << other;
            }
    }
    // Numbers on either side of the valid 0 to 4, and one far off, must leave both the names and
    // the registry alone.
    for (int n : {-1, 5, 999}) {
        resetBattleState();
        rankUpMember(n);
        EXPECT_EQ(actorRegistry.count(crystal), 0u) << n;
        for (int i = 0; i < partyCapacity; i++) EXPECT_EQ(party[i].name, sjis(startNames[i])) << n << " " << i;
    }
}

// Each value is first set to something a new game must not keep, so the checks cannot pass on
// leftovers from resetBattleState. The exceptions are retryMode and draggedMember, which startPlay
// must leave as they are.
TEST_F(BattleFlowTest, StartPlayResetsWhatOneGameUses)
{
    currentEvent = 3;
    queuedEvent = 4;
    defeatCounter = 100;
    screenEffects.tintColor = sf::Color(1, 2, 3, 4);
    lastDie = 2;
    fieldAlpha = 255;
    openingOverlayAlpha = 0;
    endingReached = true;  // from the game before: must not keep the boss away
    scene = sceneTitle;
    openingCountdown = -1;
    bossHp = -30;
    bossHpMax = 1;
    bossWaypoint = 5;
    bossWaypointDescending = true;
    burnEmitter = 2;
    endingOverlayAlpha = 200;
    retryMode = true;
    draggedMember = 2;
    boss.active = false;
    // Layer 2 of the blocker cells is emptied here, as if the trees had gone. startPlay has to put
    // sheet 2 back, or the next game would begin without them.
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, 2, -1);

    startPlay();
    EXPECT_EQ(currentEvent, -1);
    EXPECT_EQ(queuedEvent, -1);
    EXPECT_EQ(defeatCounter, -1);
    EXPECT_EQ(screenEffects.tintColor, sf::Color(128, 128, 128, 0));
    EXPECT_EQ(lastDie, -1);
    EXPECT_EQ(fieldAlpha, 0);
    EXPECT_EQ(openingOverlayAlpha, 200);
    EXPECT_FALSE(endingReached);
    EXPECT_EQ(scene, scenePlay);
    EXPECT_EQ(openingCountdown, 40);
    EXPECT_EQ(bossHp, 7000);
    EXPECT_EQ(bossHpMax, 7000);
    EXPECT_EQ(bossWaypoint, 1);
    EXPECT_FALSE(bossWaypointDescending);
    EXPECT_EQ(burnEmitter, -1);
    EXPECT_EQ(endingOverlayAlpha, -1);
    EXPECT_TRUE(retryMode) << "a retry keeps its short opening";
    EXPECT_EQ(draggedMember, 2) << "not the game's to reset";
    EXPECT_TRUE(boss.active);
    EXPECT_EQ(boss.name, sjis("石魔像"));
    for (int i = 0; i < partyCapacity; i++) {
        EXPECT_TRUE(party[i].active) << i;
        EXPECT_EQ(party[i].name, sjis(startNames[i])) << i;
    }
    for (const sf::Vector2i& cell : treeBlockerCells)
        EXPECT_EQ(mapCells[cell.x][cell.y].layers[2].sheet, 2) << cell.x << "," << cell.y;
}

// Whole play frames through the game's own frame code.
class BattleFrameTest : public ::testing::Test {
protected:
    // Members are built in this order before SetUp and destroyed in reverse after TearDown, so the
    // directory outlasts the window.
    ScratchDir dir;
    GameWindow game;
    void SetUp() override
    {
        resetBattleState();
        scene = scenePlay;
    }
    void TearDown() override { stopAllSounds(); }
};

TEST_F(BattleFrameTest, DraggingAMemberIntoTheBossStartsItsLeaveEvent)
{
    putAtPixel(party[0], 400, 96);  // boss at (480, 96)
    // The press lands 4 pixels right and 2 down from the member, about 4.5 away and within the
    // 16-pixel reach.
    ASSERT_TRUE(runFrameWith({pressEvent(404, 98)}));
    EXPECT_EQ(draggedMember, 0);
    EXPECT_FALSE(party[0].moving);
    int frames = 0;
    // The limit of 60 ends the loop if contact never comes, and the frame count below then fails
    // instead of the test hanging.
    while (currentEvent < 0 && frames < 60) {
        ASSERT_TRUE(runFrameWith({moveEvent(470, 96)}));
        frames++;
    }
    // 80 pixels to the boss, contact under 64. The member steps 3.84 px a frame and
    // the boss walks 1.28 towards it (its next patrol point reads as (0, 0) here),
    // so the 4th frame (20.48 px closer) crosses.
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(currentEvent, eventOf("スライム離脱"));
    EXPECT_EQ(leavingMember, 0);
    float x = party[0].x;
    // The button is still held and the pointer has moved on, so a drag or a walk in this frame
    // would change x.
    ASSERT_TRUE(runFrameWith({moveEvent(600, 96)}));
    EXPECT_FLOAT_EQ(party[0].x, x) << "the battle stands still while the event runs";
}

TEST_F(BattleFrameTest, LosingFocusFreezesTheOpeningAndTheScript)
{
    openingCountdown = 40;
    fieldAlpha = 0;
    openingOverlayAlpha = 200;
    for (int frame = 0; frame < 10; frame++) ASSERT_TRUE(runFrameWith({}));
    EXPECT_EQ(openingCountdown, 30);
    int alpha = fieldAlpha;
    for (int frame = 0; frame < 5; frame++) ASSERT_TRUE(runFrameWith({}, false));
    EXPECT_EQ(openingCountdown, 30);
    EXPECT_EQ(fieldAlpha, alpha);
    // Exactly the 30 frames left. One more would start the opening event, which would then hold
    // the running slot that the leave event below needs.
    for (int frame = 0; frame < 30; frame++) ASSERT_TRUE(runFrameWith({}));
    EXPECT_EQ(openingCountdown, 0);
    EXPECT_EQ(fieldAlpha, 255);
    EXPECT_EQ(openingOverlayAlpha, 0);

    // A leave event's first WAIT stands still without focus too.
    openingCountdown = -1;
    startLeaveEvent(1);
    ASSERT_EQ(currentEvent, eventOf("弾力マグマ離脱"));
    // The wait is compared with itself rather than with a fixed number, so the script's timing can
    // change without touching this test.
    int wait = runningEvent.waitFrames;
    for (int frame = 0; frame < 5; frame++) ASSERT_TRUE(runFrameWith({}, false));
    EXPECT_EQ(runningEvent.waitFrames, wait);
    ASSERT_TRUE(runFrameWith({}));
    EXPECT_EQ(runningEvent.waitFrames, wait - 1);
}

// A misspelt label would start nothing: no opening, or a vanished boss and no ending.
TEST(BattleEvents, EachIsALabelOfTheScriptInBothLanguages)
{
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        SCOPED_TRACE(language == languageEnglish ? "English" : "Japanese");
        // The language is set before the script is loaded again, so that the labels and the events
        // they name are compared in the same language.
        gameLanguage = language;
        clearScriptStore();
        loadBuiltInScript();
        std::set<int> events;
        for (int e = 0; e < battleEventCount; e++) {
            const int event = eventIndexOf(battleEventLabel((BattleEvent)e));
            EXPECT_GE(event, 0) << e;
            // insert() reports false in second for an index already in the set, which catches two
            // battle events that lead to the same script event.
            EXPECT_TRUE(events.insert(event).second) << e << " names another's event";
        }
        // The count is one past the last event and yields an empty label.
        EXPECT_EQ(battleEventLabel(battleEventCount), "");
    }
    // The language is a global that outlives this test, and other tests here look events up by
    // their Japanese labels.
    gameLanguage = languageJapanese;
    clearScriptStore();
}

}  // namespace
