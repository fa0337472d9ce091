// The interpreter's timing and flow: chained and next-frame commands, WAIT,
// conditional blocks, skipped lines, queued events, bounded arguments.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "audio/music.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/movement.h"
#include "field/map_points.h"
#include "script/interpreter.h"
#include "script/overlays.h"
#include "script/script_fixture.h"
#include "script/wait.h"

namespace {

// Small scripts are written as text, loaded into the store and started by an event's label; the
// tests then step the game frame by frame and look at what changed. Most results are read from
// globals such as party, boss, lastDie, portraits and imageOverlays, which outlive a single
// script, so a test sets the ones it depends on before it starts its event. Starting comes after
// that setup, because start() can already run the first lines. A table of cases also has to let
// each event end, or clear it, since a start during a running event is only queued.
class InterpreterTest : public ScriptFixture {};

TEST_F(InterpreterTest, ClassifiesByLeadingCharactersInTableOrder)
{
    struct Case {
        const char* line;
        CommandKind kind;
    };
    // Only the beginning of a line counts, so "WAITING" is a WAIT, and capitals matter, so "wait"
    // is nothing. Several keywords begin with another one: MOVEFACES must be tried before
    // MOVEFACE, and both before MOVE, or the shorter one would take the longer one's lines.
    // MOVEWALK shows that a reserved word is not taken for a MOVE either.
    const Case cases[] = {
        {">スライム >やあ", commandMessage},    {"SETFACE : A : B", commandSetFace},
        {"MOVEFACES : A : B : 3", commandMoveFaces}, {"MOVEFACE : A : B", commandMoveFace},
        {"MOVEPLUS : A : B : 1", commandMovePlus},  {"MOVEBACK", commandMoveBa},
        {"MOVEWALK", commandReserved},          {"MOVE : A : B : 1", commandMove},
        {"MAP", commandReserved},               {"NORESETNPC", commandNoResetNpc},
        {"RESETNPC", commandResetNpc},          {"IFNUM : A : 1 : 0", commandIfNum},
        {"IFSTR : A", commandReserved},         {"ELSE", commandElse},
        {"ENDIF", commandEndIf},                {"PLAYBGM : バトル", commandPlayBgm},
        {"IMGMOVE : a : 1 : 2 : 3", commandImgMove}, {"WAITING", commandWait},
        {"wait : 1 : 0", commandNone},          {"", commandNone},
    };
    for (const Case& c : cases) EXPECT_EQ(classifyLine(sjis(c.line)), c.kind) << c.line;
}

TEST_F(InterpreterTest, WaitCompletesInTheUpdateItsCounterRunsOut)
{
    struct Case {
        const char* wait;
        int frames;
    };
    // The first number is seconds of 60 updates, the second is extra updates: "1 : 30" is 60 + 30
    // = 90. A total of zero or less, or no numbers at all, still costs the one update in which the
    // wait is found to be over.
    const Case cases[] = {{"WAIT : 0 : 40", 40}, {"WAIT : 1 : 0", 60}, {"WAIT : 1 : 30", 90},
                          {"WAIT : 0 : 0", 1},   {"WAIT", 1},         {"WAIT : 0 : -2147483648", 1},
                          {"WAIT : -3 : 0", 1}};
    for (const Case& c : cases) {
        loadScript(std::string("*E\n") + c.wait);
        ASSERT_TRUE(start("E"));
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.wait;
    }

    // Seconds whose × 60 passes INT_MAX wait the longest WAIT, not a wrapped count.
    loadScript("*E\nWAIT : 35791395 : 0");
    // 35791395 × 60 is 2147483700, 53 more than an int holds. Wrapped, it would be negative and
    // the wait over after one update; instead the event is still running after a frame, with one
    // update taken off the longest wait.
    ASSERT_TRUE(start("E"));
    frame();
    EXPECT_EQ(currentEvent, 0);
    EXPECT_EQ(runningEvent.waitFrames, waitFramesMax - 1);
}

TEST_F(InterpreterTest, ChainedCommandsRunInOneFrameOthersTakeAFrameEach)
{
    struct Case {
        const char* what;
        const char* body;
        int frames;
    };
    // A chained command lets the next line run in the same frame; any other gives up the rest of
    // the frame even when its work is done. In the third case PLAYSE and SETFACE share the first
    // frame and the last PLAYSE needs a second one. Skipped lines are not free: the three unknown
    // or reserved ones take three frames.
    const Case cases[] = {
        {"two chained", "PLAYSE : 決定\nPLAYSE : 決定", 1},
        {"chained then a last line that completes at once", "PLAYSE : 決定\nSETFACE : スライム : 左中", 1},
        {"chained then next-frame then more", "PLAYSE : 決定\nSETFACE : スライム : 左中\nPLAYSE : 決定", 2},
        {"two next-frame", "SETFACE : スライム : 左中\nSETFACE : フレイム : 右中", 2},
        {"next-frame commands that complete at once", "DELFACE : ALL\nPLAYBGM : 停止\nDIR : NPC/スライム : U", 3},
        {"reserved and unknown lines are skipped", "ITEM\nMOVEWA\nいい天気", 3},
        {"fade out holds thirty updates", "FADEOUT", 30},
        {"a tint is chained: the line after it runs in its 50th update", "EFFECT : 画面白\nSETFACE : スライム : 左中", 50},
    };
    for (const Case& c : cases) {
        loadScript(std::string("*E\n") + c.body);
        ASSERT_TRUE(start("E"));
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.what;
    }
}

// Markers: "SYSTEM : ランクアップ : k" renames member k, so the test sees which lines ran.
std::string ranOf()
{
    // The digits come out in member order, not in the order the lines ran, and a line that ran
    // twice shows once. The scripts below therefore give each marker line its own member. All
    // names must be something else beforehand, or an old marker would count.
    std::string ran;
    for (int k = 0; k < partyCapacity; k++)
        if (party[k].name == sjis("結晶魔族")) ran += char('0' + k);
    return ran;
}

TEST_F(InterpreterTest, ConditionalBlocksRunOnlyTheirBranch)
{
    struct Case {
        const char* what;
        int lastDieValue;
        const char* body;
        const char* ran;
        int frames;
    };
    // A false IFNUM skips to the nearest ELSE or ENDIF without counting inner blocks. In the
    // nested case the skip passes markers 0 and 1 and ends at the inner ENDIF; marker 2 then runs
    // although the outer block was false, the second ENDIF changes nothing, and marker 3 runs:
    // "23". All the commands used are chained, so every case takes one frame.
    const Case cases[] = {
        {"false, no else or endif: the rest is skipped", -1,
         "IFNUM : LAST_DIE : 5 : 0\nSYSTEM : ランクアップ : 0\nSYSTEM : ランクアップ : 1", "", 1},
        {"false with else", -1,
         "IFNUM : LAST_DIE : 5 : 0\nSYSTEM : ランクアップ : 0\nELSE\nSYSTEM : ランクアップ : 1\nENDIF\nSYSTEM : ランクアップ : 2",
         "12", 1},
        {"true with else", 5,
         "IFNUM : LAST_DIE : 5 : 0\nSYSTEM : ランクアップ : 0\nELSE\nSYSTEM : ランクアップ : 1\nENDIF\nSYSTEM : ランクアップ : 2",
         "02", 1},
        {"a false outer block stops at the inner block's endif", -1,
         "IFNUM : LAST_DIE : 5 : 0\nSYSTEM : ランクアップ : 0\nIFNUM : LAST_DIE : 6 : 0\nSYSTEM : ランクアップ : 1\n"
         "ENDIF\nSYSTEM : ランクアップ : 2\nENDIF\nSYSTEM : ランクアップ : 3",
         "23", 1},
        {"SELECT is 0", -1, "IFNUM : SELECT : 0 : 0\nSYSTEM : ランクアップ : 4", "4", 1},
        {"any other variable is false", 0, "IFNUM : OTHER : 0 : 0\nSYSTEM : ランクアップ : 4", "", 1},
        {"LAST_DIE 999 after storing it", -1,
         "SYSTEM : 離脱番号記憶 : 999\nIFNUM : LAST_DIE : 999 : 0\nSYSTEM : ランクアップ : 3", "3", 1},
    };
    for (const Case& c : cases) {
        // The previous case renamed members, and ranOf would report them again. The names and
        // lastDie are set before start(), which may already run the IFNUM.
        for (Actor& member : party) member.name = sjis("スライム");
        lastDie = c.lastDieValue;
        loadScript(std::string("*E\n") + c.body);
        ASSERT_TRUE(start("E"));
        EXPECT_EQ(framesUntilIdle(), c.frames) << c.what;
        EXPECT_EQ(ranOf(), c.ran) << c.what;
    }
}

TEST_F(InterpreterTest, AQueuedEventStartsInTheFrameTheRunningOneEnds)
{
    for (Actor& member : party) member.name = sjis("スライム");
    loadScript("*A\nWAIT : 0 : 3\n*B\nSYSTEM : ランクアップ : 1\nWAIT : 0 : 2\n*C\nSYSTEM : ランクアップ : 2");
    ASSERT_TRUE(start("A"));
    // True also while A is running: the event is accepted into the queue, not begun. The queue is
    // a single index, so the next start overwrites it and C is lost.
    EXPECT_TRUE(start("C"));
    EXPECT_TRUE(start("B"));  // only one place: B replaces C
    EXPECT_EQ(queuedEvent, 1);
    frame();
    frame();
    EXPECT_EQ(ranOf(), "");
    frame();  // A's wait ends: B begins and its first line runs in this frame
    EXPECT_EQ(currentEvent, 1);
    EXPECT_EQ(ranOf(), "1");
    // B's own two-update wait is all that is left. The result stays "1" afterwards: C, which B
    // replaced, has not come back, and the end of B does not run on into the lines of C behind it.
    EXPECT_EQ(framesUntilIdle(), 2);
    EXPECT_EQ(ranOf(), "1");
}

TEST_F(InterpreterTest, AnEventWithoutLinesEndsWithoutRunningTheNextEvent)
{
    for (Actor& member : party) member.name = sjis("スライム");
    // The line after A's label is already B's label. An interpreter that ran at least one line
    // before checking the length would go on into B and rename member 0.
    loadScript("*A\n*B\nSYSTEM : ランクアップ : 0");
    ASSERT_TRUE(start("A"));
    EXPECT_EQ(framesUntilIdle(), 1);
    EXPECT_EQ(ranOf(), "");
    // An unknown label is refused, and the refused start leaves no event running.
    EXPECT_FALSE(start("ない"));
    EXPECT_EQ(currentEvent, -1);
}

TEST_F(InterpreterTest, OverlongArgumentsAreCutNotOverrun)
{
    std::string longWord(300, 'x');
    loadScript("*E\nSYSTEM : " + longWord + " : 1 : 2\nEDITFACE : " + longWord + " : " + longWord);
    ASSERT_TRUE(start("E"));
    // The 300 letters are cut to 99 and a terminating zero. What remains is no known SYSTEM
    // operation, so the line has no effect and the event still ends in its first frame.
    EXPECT_EQ(std::strlen(runningEvent.subcommand), 99u);
    EXPECT_EQ(framesUntilIdle(), 1);
}

// What each command that reads a number does with one that is out of int's
// range or no number at all. Out of range saturates (a face or member number
// then names nothing, a picture lies far off the window); a missing number
// leaves the command undone, and an IFNUM without a value is false.
std::string slimeFace()
{
    // The answer is text, so a missing portrait reads differently from any face number and all
    // observers fit the one function type in the table below.
    int slot = findPortrait(sjis("スライム").c_str());
    return slot < 0 ? "no portrait" : std::to_string(portraits[slot].faceNumber);
}
std::string slimeX()
{
    int slot = findPortrait(sjis("スライム").c_str());
    return slot < 0 ? "no portrait" : std::to_string(portraits[slot].x);
}
std::string lastDieText() { return std::to_string(lastDie); }
std::string pictureAt()
{
    // The cases start with all overlays cleared and set a single picture, which is looked for in
    // slot 0; "none" means that the command set nothing.
    const ImageOverlay& o = imageOverlays[0];
    return o.inUse ? std::to_string(o.x) + "," + std::to_string(o.y) : "none";
}

TEST_F(InterpreterTest, NumbersOutOfRangeOrNotNumbersAreReadSafely)
{
    // A coordinate is held to this limit, not to int's. An overlong number in IMGSET or IMGMOVE
    // thus ends at plus or minus far.
    const std::string far = std::to_string(overlayCoordinateMax);
    struct Case {
        const char* body;  // runs for three frames, then is looked at
        std::string (*observe)();
        std::string expected;
    };
    // The large numbers are chosen so that a wrap would land on something valid and be seen.
    // 4294967296 would become member 0; held at 2147483647 it names no member and nothing is
    // renamed. In the IMGMOVE case a glide of 100 pixels spread over 2147483647 frames has not
    // moved a whole pixel after three frames, so the picture still stands at 10,20.
    const Case cases[] = {
        // 4294967297 wraps to 1 through scanf's %d.
        {"SETFACE : スライム : 左中\nMOTION : スライム : 2\nMOTION : スライム : 4294967297", slimeFace, "2"},
        {"SETFACE : スライム : 左中\nMOTION : スライム : 2\nMOTION : スライム : x", slimeFace, "2"},
        {"SETFACE : スライム : 左中\nMOTION : スライム : 2\nMOTION : スライム", slimeFace, "2"},
        {"SETFACE : スライム : 左中\nMOTION : スライム : 1", slimeFace, "1"},
        // 4294967298 pixels a frame wrap to 2; saturated, the face crosses 左中 (40) to 右中 (240) at once.
        {"SETFACE : スライム : 左中\nMOVEFACES : スライム : 右中 : 4294967298", slimeX, "240"},
        // 4294967295 wraps to -1, the value LAST_DIE holds here.
        {"IFNUM : LAST_DIE : 4294967295 : 0\nSYSTEM : ランクアップ : 1", ranOf, ""},
        {"SYSTEM : 離脱番号記憶 : 0\nIFNUM : LAST_DIE : x : 0\nSYSTEM : ランクアップ : 1", ranOf, ""},
        {"SYSTEM : 離脱番号記憶 : 0\nIFNUM : LAST_DIE\nSYSTEM : ランクアップ : 1", ranOf, ""},
        {"IFNUM : LAST_DIE : -1\nSYSTEM : ランクアップ : 1", ranOf, "1"},
        {"SYSTEM : 離脱番号記憶 : 4294967295", lastDieText, "2147483647"},
        {"SYSTEM : 離脱番号記憶 : -99999999999999999999999", lastDieText, "-2147483648"},
        {"SYSTEM : 離脱番号記憶 : 3\nSYSTEM : 離脱番号記憶 : x", lastDieText, "3"},
        {"SYSTEM : 離脱番号記憶 : 3\nSYSTEM : 離脱番号記憶", lastDieText, "3"},
        {"SYSTEM : ランクアップ : 4294967296", ranOf, ""},
        {"SYSTEM : ランクアップ : x", ranOf, ""},
        {"SYSTEM : ランクアップ : 4 : 99999999999", ranOf, "4"},
        // 4294967496 wraps to 200.
        {"IMGSET : pic : 4294967496 : -4294967496", pictureAt, far + ",-" + far},
        {"IMGSET : pic : 7 : x", pictureAt, "none"},
        {"IMGSET : pic : 7", pictureAt, "none"},
        // 4294967297 frames wrap to 1, which lands at once; saturated, the glide barely starts.
        {"IMGSET : pic : 10 : 20\nIMGMOVE : pic : 110 : 20 : 4294967297", pictureAt, "10,20"},
        {"IMGSET : pic : 10 : 20\nIMGMOVE : pic : 110 : x : 5", pictureAt, "10,20"},
        {"IMGSET : pic : 10 : 20\nIMGMOVE : pic : 110 : 20", pictureAt, "10,20"},
        {"IMGSET : pic : 10 : 20\nIMGMOVE : pic : 99999999999 : 20 : 1", pictureAt, far + ",20"},
    };
    for (const Case& c : cases) {
        for (Actor& member : party) member.name = sjis("スライム");
        for (ImageOverlay& o : imageOverlays) o = ImageOverlay{};
        // Several cases need -1 here: "LAST_DIE : -1" has to be true, and 4294967295, which would
        // wrap to -1, has to be false.
        lastDie = -1;
        loadScript(std::string("*E\n") + c.body + "\nENDIF\nWAIT : 0 : 30");  // ENDIF ends a false IFNUM's skip
        ASSERT_TRUE(start("E"));
        for (int n = 0; n < 3; n++) frame();
        // The added WAIT outlasts the three frames, so the event must still be running. Were it
        // over, the observed state might not be that of the lines under test.
        ASSERT_EQ(currentEvent, 0) << c.body;
        EXPECT_EQ(c.observe(), c.expected) << c.body;
        // Lets the rest of the WAIT run out; otherwise the next case's start would only be queued
        // behind it.
        framesUntilIdle();
    }
}

TEST_F(InterpreterTest, ActorCommandsResolveTheirReferences)
{
    actorRegistry.clear();
    // The registry gives the party index for a name in Shift-JIS, so NPC/フレイム means party[2] here.
    // NPB reaches the boss and 仲間全員 the whole party, neither of which is registered.
    actorRegistry[sjis("フレイム")] = 2;
    loadScript("*E\nDIR : NPC/フレイム : L\nDIR : NPB : U\nDIR : 仲間全員 : R\nDIR : NPC/フレイム : X\n"
               "CHARA : NPC/フレイム : すり抜け\nCHARA : 仲間全員 : フラッシュ\nCHARA : XXX : フラッシュ");
    for (Actor& member : party) member = Actor{};
    boss = Actor{};
    ASSERT_TRUE(start("E"));
    // DIR is not chained, so each frame shows the effect of one more line. The order of the lines
    // matters: everyone is turned right before the unknown letter X is tried, so a facing that was
    // wrongly reset to the first line's left would show.
    frame();
    EXPECT_EQ(party[2].direction, dirLeft);
    frame();
    EXPECT_EQ(boss.direction, dirUp);
    frame();
    for (const Actor& member : party) EXPECT_EQ(member.direction, dirRight);
    frame();
    EXPECT_EQ(party[2].direction, dirRight);  // an unknown letter keeps the facing
    frame();
    EXPECT_TRUE(party[2].passThrough);
    EXPECT_FALSE(party[1].passThrough);
    // Runs the remaining CHARA lines. XXX names nobody, and the boss's flash at 0 shows that the
    // flash for all members stays within the party.
    framesUntilIdle();
    for (const Actor& member : party) EXPECT_GT(member.flash, 0);
    EXPECT_EQ(boss.flash, 0);
}

// What the SYSTEM operations change, side by side, to see which one ran.
struct SystemEffects {
    bool active[partyCapacity];
    bool renamed;         // member 3 is 結晶魔族
    int lastDie;
    int burning;
    bool frozen;
    bool treeArea, statueArea;
    bool fading;
    SceneRequest sceneRequest;

    bool operator==(const SystemEffects& o) const
    {
        // Only the active array is compared as raw bytes. The other members are compared one by
        // one, because the padding between them has no fixed content. A field added to the struct
        // must be added here and in systemEffects, or its changes go unseen.
        return std::memcmp(active, o.active, sizeof active) == 0 && renamed == o.renamed && lastDie == o.lastDie &&
               burning == o.burning && frozen == o.frozen && treeArea == o.treeArea && statueArea == o.statueArea &&
               fading == o.fading && sceneRequest == o.sceneRequest;
    }
};

SystemEffects systemEffects()
{
    SystemEffects e{};
    for (int m = 0; m < partyCapacity; m++) e.active[m] = party[m].active;
    // Member 3 is the one the ランクアップ case names; the two have to be changed together.
    e.renamed = party[3].name == sjis("結晶魔族");
    e.lastDie = lastDie;
    e.burning = boss.burning;
    e.frozen = boss.frozenFrames > 0;
    e.treeArea = triggerAreas[treeAreaIndex].active;
    e.statueArea = triggerAreas[statueAreaIndex].active;
    e.fading = musicFadeStep >= 1.0f;
    e.sceneRequest = sceneRequest;
    return e;
}

// Each sub-keyword reaches its own operation and no other one.
TEST_F(InterpreterTest, EachSystemSubKeywordRunsItsOwnOperation)
{
    struct Case {
        const char* line;
        void (*expect)(SystemEffects& e);  // turns the start state into the expected one
    };
    // Each case changes one thing in a copy of the start state, and the whole state is compared,
    // so an operation that does its work and something more fails too. The last line, 仲間, is only
    // the common beginning of two operations and must run neither.
    const Case cases[] = {
        {"SYSTEM : 仲間離脱",          [](SystemEffects& e) { e.active[2] = false; }},
        {"SYSTEM : 仲間復活",          [](SystemEffects& e) { e.active[1] = true; }},
        {"SYSTEM : 離脱番号記憶 : 4",  [](SystemEffects& e) { e.lastDie = 4; }},
        {"SYSTEM : ボス炎上",          [](SystemEffects& e) { e.burning = 1; }},
        {"SYSTEM : ボス凍結",          [](SystemEffects& e) { e.frozen = true; }},
        {"SYSTEM : 木消去",            [](SystemEffects& e) { e.treeArea = false; }},
        {"SYSTEM : 石像消去",          [](SystemEffects& e) { e.statueArea = false; }},
        {"SYSTEM : ランクアップ : 3",  [](SystemEffects& e) { e.renamed = true; }},
        {"SYSTEM : タイトル画面",      [](SystemEffects& e) { e.sceneRequest = sceneRequestTitle; }},
        {"SYSTEM : BGMフェードアウト", [](SystemEffects& e) { e.fading = true; }},
        {"SYSTEM : 仲間",              [](SystemEffects&) {}},
    };
    for (const Case& c : cases) {
        currentEvent = -1;  // the last case's event ends only in a frame's update
        for (Actor& member : party) member = Actor{};
        // Member 1 is the only one away, so a return shows there, while the leaving member set
        // below is 2, who is present. The start values are picked so that each operation has
        // something to change.
        for (int m = 0; m < partyCapacity; m++) party[m].active = m != 1;
        boss = Actor{};
        burnEmitter = -1;
        leavingMember = 2;
        lastDie = 1;
        // The tree and the statue get two different areas, both active, so that removing the wrong
        // one is noticed.
        treeAreaIndex = 0;
        statueAreaIndex = 1;
        treeObjectIndex = statueObjectIndex = -1;
        triggerAreas[0].active = triggerAreas[1].active = true;
        musicFadeStep = 0.0f;
        sceneRequest = sceneRequestNone;
        // Taken after all the setup and before the event starts, as start() already carries out a
        // SYSTEM line; that is also why the effects are compared below without running a frame.
        const SystemEffects before = systemEffects();
        SystemEffects expected = before;
        c.expect(expected);
        loadScript(std::string("*E\n") + c.line);
        ASSERT_TRUE(start("E")) << c.line;
        EXPECT_TRUE(systemEffects() == expected) << c.line;
        // The fade and the scene request are globals that a later frame would act on, so they are
        // taken back before anything else runs.
        musicFadeStep = 0.0f;
        sceneRequest = sceneRequestNone;
    }
}

// Up to four MOVEFACE lines in a row slide together; a fifth waits for them.
TEST_F(InterpreterTest, FourFaceMovesInARowSlideTogether)
{
    const char* names[] = {"スライム", "フレイム", "弾力マグマ", "冷凍プリン", "結晶魔族"};
    std::string body = "*E\n";
    // All five faces are placed first, one line per frame, so that the five MOVEFACE lines follow
    // each other directly. Any other line between them would break up the row being tested.
    for (const char* name : names) body += std::string("SETFACE : ") + name + " : 左外\n";
    for (const char* name : names) body += std::string("MOVEFACE : ") + name + " : 左中\n";
    loadScript(body);
    ASSERT_TRUE(start("E"));
    auto sliding = [&](int i) { return portraits[findPortrait(sjis(names[i]).c_str())].moving; };
    // One counter serves both loops, so the second limit covers the frames of the first as well. A
    // slide that never begins ends in the checks below, not in an endless loop.
    int n = 0;
    while (!sliding(0) && n++ < 20) frame();
    // Looked at in the first frame in which face 0 slides: the first four move already, the fifth
    // does not.
    for (int i = 0; i < 5; i++) EXPECT_EQ(sliding(i), i < 4) << names[i];
    while (!sliding(4) && n++ < 100) frame();
    ASSERT_TRUE(sliding(4));
    for (int i = 0; i < 4; i++) {
        EXPECT_FALSE(sliding(i)) << names[i];
        EXPECT_EQ(portraits[findPortrait(sjis(names[i]).c_str())].x, 40) << names[i] << " arrived at 左中";
    }
    framesUntilIdle();
}

// MOVE turns a walking actor at once; MOVEPLUS queues the new walk behind the
// one under way (members walk on once the event is over).
TEST_F(InterpreterTest, MoveRedirectsAWalkAndMovePlusQueuesBehindIt)
{
    actorRegistry.clear();
    actorRegistry[sjis("フレイム")] = 2;
    // The point is given as a tile, and actors walk to a tile's middle: 10 becomes 10.5, the value
    // queuedX is checked for. Its row 2 gives y 2.5, the member's own height, so a walk there goes
    // straight east.
    mapPoints[sjis("東")] = MapPoint{10.0f, 2.0f, 0.0f, 0.0f};
    for (bool plus : {false, true}) {
        Actor& member = party[2];
        member = Actor{};
        member.x = 2.5f;
        member.y = 2.5f;
        moveActorTo(member, 2.5f, 12.5f, 0.5f);  // walking down for 20 frames
        loadScript(std::string("*E\n") + (plus ? "MOVEPLUS" : "MOVE") + " : NPC/フレイム : 東 : 0.25\nWAIT : 0 : 2");
        ASSERT_TRUE(start("E"));
        frame();
        if (!plus) {
            // The sideways speed is the full 0.25 and the downward one 0, which holds only if the
            // new course is taken from the place where the member stood, before it made another
            // step down.
            EXPECT_FLOAT_EQ(member.vx, 0.25f) << "MOVE heads east at once";
            EXPECT_NEAR(member.vy, 0.0f, 1e-6f);
            EXPECT_FALSE(member.hasQueuedMove);
        } else {
            EXPECT_NEAR(member.vx, 0.0f, 1e-6f) << "MOVEPLUS keeps walking down";
            EXPECT_FLOAT_EQ(member.vy, 0.5f);
            // The queued target and speed mean something only while this flag is set, so the test
            // stops here without it.
            ASSERT_TRUE(member.hasQueuedMove);
            EXPECT_FLOAT_EQ(member.queuedX, 10.5f);
            EXPECT_FLOAT_EQ(member.queuedSpeed, 0.25f);
        }
        framesUntilIdle();
    }
    // The points are global; the name must not stay known to tests that run later.
    mapPoints.clear();
}

// MOVE and MOVEPLUS read their speed checked: a speed that is not a finite
// number above 0 moves nothing, a huge one is capped so the velocity stays sane.
TEST_F(InterpreterTest, MoveSpeedsAreFinitePositiveAndCapped)
{
    actorRegistry.clear();
    actorRegistry[sjis("フレイム")] = 2;
    mapPoints[sjis("東")] = MapPoint{10.0f, 2.0f, 0.0f, 0.0f};
    struct Case {
        const char* line;
        float vx;  // tiles per frame after the line ran; 0 when nothing started
    };
    // clang-format off
    const Case cases[] = {
        {"MOVE : NPC/フレイム : 東 : 0.5",      0.5f},
        {"MOVEPLUS : NPC/フレイム : 東 : 0.25", 0.25f},
        {"MOVE : NPC/フレイム : 東 : 1e30",     64.0f},  // capped: the whole map in one frame
        {"MOVEPLUS : NPC/フレイム : 東 : 1e30", 64.0f},
        {"MOVE : NPC/フレイム : 東 : inf",      0.0f},
        {"MOVE : NPC/フレイム : 東 : 1e39",     0.0f},   // beyond float: infinite too
        {"MOVEPLUS : NPC/フレイム : 東 : 1e39", 0.0f},
        {"MOVE : NPC/フレイム : 東 : nan",      0.0f},
        {"MOVE : NPC/フレイム : 東 : -1",       0.0f},
        {"MOVE : NPC/フレイム : 東 : 0",        0.0f},
        {"MOVE : NPC/フレイム : 東 : x",        0.0f},
        {"MOVE : NPC/フレイム : 東",            0.0f},
    };
    // clang-format on
    for (const Case& c : cases) {
        Actor& member = party[2];
        // Clears the last case's speed and queued walk. The member then stands still, so MOVEPLUS
        // has nothing to wait behind and starts at once, and vx can be checked the same way for
        // both commands.
        member = Actor{};
        member.x = 2.5f;
        member.y = 2.5f;
        loadScript(std::string("*E\n") + c.line + "\nWAIT : 0 : 30");
        ASSERT_TRUE(start("E"));
        frame();
        EXPECT_FLOAT_EQ(member.vx, c.vx) << c.line;
        // A speed of nan or inf that got through would reach the position with the first step and
        // never leave it. It is checked after the first frame and again when the event has ended,
        // since the walk may go on in between.
        EXPECT_TRUE(std::isfinite(member.x) && std::isfinite(member.y)) << c.line;
        framesUntilIdle();
        EXPECT_TRUE(std::isfinite(member.x) && std::isfinite(member.y)) << c.line;
    }
    mapPoints.clear();
}

}  // namespace
