// Face portraits: slots, slides, faces, emphasis and trembling, and how they are drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/frame.h"
#include "app/loading.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "field/characters.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/portraits.h"
#include "support/test_support.h"

namespace {

// Puts portraits into slots with the same calls the script commands use, advances them one update
// or one drawn frame at a time, and checks the resulting fields or window pixels. The helpers
// convert UTF-8 names and places to Shift-JIS. State lives in the globals portraits,
// portraitPositions, portraitAnimation and runningEvent, so the fixtures and most case loops reset
// it before use. Slides advance through stepPortraitMoves, emphasis through stepFaceEmphasis and
// trembling through drawPortraits. The drawing tests swap in solid-colour face sheets, and the
// last test measures plate names without any window.
void showFace(const char* name, const char* position)
{
    setFace(sjis(name).c_str(), sjis(position).c_str());
}

void slideFace(const char* name, const char* position)
{
    startFaceMove(sjis(name).c_str(), sjis(position).c_str());
}

// Gives the index of the slot showing this name, or -1 when no slot does.
int slotOf(const char* name)
{
    return findPortrait(sjis(name).c_str());
}

// Starts clean every time: the slots and the script fields are globals that
// earlier tests in the same process may have left dirty.
void resetPortraitState()
{
    // deleteFace leaves side, row and shake position in an emptied slot, so the bytes are wiped
    // here as well. The wipe comes first because afterwards it would undo whatever
    // clearAllPortraits sets. Portrait has to stay trivially copyable for this and for the memcpy
    // snapshots below.
    std::memset(portraits, 0, sizeof portraits);
    clearAllPortraits();
    portraitPositions.clear();
    buildPortraitPositions();
    // The slide tests count updates from this speed: 320 px at 12 per update takes 27.
    portraitAnimation.portraitSpeed = 12;
    // -1 means no portrait is being enlarged or shrunk.
    portraitAnimation.emphasisSlot = -1;
    portraitAnimation.emphasisFrame = 0;
    runningEvent.subcommand[0] = '\0';
}

class PortraitTest : public ::testing::Test {
protected:
    void SetUp() override { resetPortraitState(); }
};

TEST_F(PortraitTest, SetFaceStandsAtItsPlaceAtOnce)
{
    struct Case {
        const char* position;
        int x;
        // In this table the places starting with 左 are on the left side and those containing サブ
        // are in the back row. The last row is a place nobody defined: it gives x 0, right side,
        // front row, and the portrait is still shown.
        bool leftSide, backRow;
    };
    const Case cases[] = {
        {"右外", 550, false, false},     {"右中", 240, false, false},    {"左外", -280, true, false},
        {"左中", 40, true, false},       {"右外サブ", 550, false, true}, {"右中サブ", 290, false, true},
        {"左外サブ", -330, true, true},  {"左中サブ", -10, true, true},  {"右中サブB", 340, false, true},
        {"左中サブB", 90, true, true},   {"どこでもない", 0, false, false},
    };
    for (const Case& c : cases) {
        // Without the reset the second case would reuse the slot of the first, and fields left
        // over from it could hide a value that setFace fails to set.
        resetPortraitState();
        showFace("スライム", c.position);
        // Fatal on purpose of order: the checks below read slot 0 directly, which says nothing if
        // the name landed elsewhere.
        ASSERT_EQ(slotOf("スライム"), 0) << c.position;
        const Portrait& p = portraits[0];
        EXPECT_TRUE(p.inUse) << c.position;
        EXPECT_EQ(p.x, c.x) << c.position;
        EXPECT_EQ(p.y, 80) << c.position;
        EXPECT_EQ(p.leftSide, c.leftSide) << c.position;
        EXPECT_EQ(p.backRow, c.backRow) << c.position;
        EXPECT_EQ(p.emphasis, -1) << c.position;
        EXPECT_EQ(p.faceNumber, 0) << c.position;
        EXPECT_FALSE(p.moving) << c.position;
    }
}

// A name never takes two slots. Showing it again keeps its index but starts everything else over:
// place, side, row, emphasis, face, trembling and any slide under way.
TEST_F(PortraitTest, SetFaceOfAShownCharacterReusesItsSlotAndRestartsIt)
{
    showFace("スライム", "左中");
    showFace("フレイム", "右中");
    // The reference stays good across the next showFace because a name already shown keeps its
    // slot.
    Portrait& p = portraits[1];
    p.emphasis = 6;
    p.faceNumber = 2;
    p.shaking = true;
    p.moving = true;
    p.targetX = 500;

    showFace("フレイム", "左中サブ");
    EXPECT_EQ(slotOf("フレイム"), 1);
    // Slot 2 is where the name would have gone had it been treated as new.
    EXPECT_FALSE(portraits[2].inUse);
    EXPECT_EQ(p.x, -10);
    EXPECT_TRUE(p.leftSide);
    EXPECT_TRUE(p.backRow);
    EXPECT_EQ(p.emphasis, -1);
    EXPECT_EQ(p.faceNumber, 0);
    EXPECT_FALSE(p.shaking);
    EXPECT_FALSE(p.moving);
    EXPECT_EQ(p.targetX, 0);
    EXPECT_EQ(utf8FromSjis(portraits[0].name), "スライム");
}

// Slots do not shift when one is emptied. Deleting slot 1 leaves a hole that the next new name
// takes, while the portrait in slot 2 keeps its index.
TEST_F(PortraitTest, SetFaceFillsTheFirstEmptySlot)
{
    showFace("スライム", "左中");
    showFace("フレイム", "右中");
    showFace("弾力マグマ", "右中サブ");
    deleteFace(sjis("フレイム").c_str());
    showFace("冷凍プリン", "左外");
    EXPECT_EQ(slotOf("冷凍プリン"), 1);
    EXPECT_EQ(slotOf("弾力マグマ"), 2);
}

TEST_F(PortraitTest, WithAllTenSlotsTakenANewNameShowsNothing)
{
    std::vector<std::string> names;
    for (int i = 0; i < portraitCapacity; i++) {
        // The Shift-JIS strings are kept so that each slot can be looked up again once the array
        // is full.
        names.push_back(sjis("顔") + std::to_string(i));
        setFace(names.back().c_str(), sjis("右中").c_str());
    }
    Portrait before[portraitCapacity];
    // A byte copy covers every field, including any added later. The copy fits only while
    // portraits holds exactly portraitCapacity elements.
    std::memcpy(before, portraits, sizeof portraits);

    showFace("スライム", "左中");
    EXPECT_EQ(slotOf("スライム"), -1);
    EXPECT_EQ(std::memcmp(before, portraits, sizeof portraits), 0);
    // Nobody was pushed out: each name is still found at the index it was given.
    for (int i = 0; i < portraitCapacity; i++) EXPECT_EQ(findPortrait(names[i].c_str()), i);

    // An old name still restarts its own slot.
    portraits[9].emphasis = 4;
    setFace(names[9].c_str(), sjis("左中").c_str());
    EXPECT_EQ(portraits[9].x, 40);
    EXPECT_EQ(portraits[9].emphasis, -1);
}

TEST_F(PortraitTest, SlidesArriveExactlyOnTheirTarget)
{
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        int speed;
        // The distance divided by the speed, rounded up, and at least 1. From -280 to 40 is 320
        // px, and 320 / 12 = 26.7 gives 27; 250 px at 10 lands exactly in update 25 with no extra
        // update to notice it.
        int arrivalUpdate;
    };
    const Case cases[] = {
        {"in from the left edge",            "左外", "左中",     12, 27},
        {"out to the right edge",            "右中", "右外",     12, 26},  // 310 px
        {"leftwards into the back row",      "右中", "左中サブ", 10, 25},  // 250 px
        {"rightwards, landing exactly",      "左中サブ", "右中", 10, 25},
        {"to where it stands",               "左中", "左中",     12, 1},
        {"one big step overshoots and stops", "左外", "左中",   1000, 1},
        {"speed 0 slides at 12",             "左外", "左中",      0, 27},
        {"a negative speed slides at 12",    "左外", "左中",     -5, 27},
    };
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("スライム", c.from);
        slideFace("スライム", c.to);
        // Set after the slide has started, so the expected counts hold only if the step itself
        // reads the speed. Zero and negative speeds fall back to 12; otherwise such a slide would
        // stand still or run away from its target.
        portraitAnimation.portraitSpeed = c.speed;
        const Portrait& p = portraits[0];
        int target = portraitPositions[sjis(c.to)].x;
        EXPECT_EQ(p.targetX, target) << c.what;
        int update = 0;
        bool done = false;
        // The limit turns a slide that never arrives into a failed count instead of a hang; the
        // longest case needs 27.
        while (!done && update < 100) {
            done = stepPortraitMoves();
            update++;
            if (!done) {
                // Reaching the target and reporting completion must happen in the same update.
                EXPECT_NE(p.x, target) << c.what << " still moving at update " << update;
            }
        }
        EXPECT_EQ(update, c.arrivalUpdate) << c.what;
        // The last step is cut to the target. At 12 per update the first case stands at 32 after
        // 26 updates, and a full step would carry it to 44 instead of 40.
        EXPECT_EQ(p.x, target) << c.what;
        EXPECT_FALSE(p.moving) << c.what;
    }
}

// Side and row switch to those of the destination as soon as the slide starts, while x still holds
// the old place. The portrait is therefore on the right and in the back row during the whole
// slide.
TEST_F(PortraitTest, SlideMidwayPositionsAndTheNewSide)
{
    showFace("スライム", "左外");
    slideFace("スライム", "右中サブ");
    EXPECT_FALSE(portraits[0].leftSide);
    EXPECT_TRUE(portraits[0].backRow);
    EXPECT_EQ(portraits[0].x, -280);  // the slide itself waits for the update
    stepPortraitMoves();
    EXPECT_EQ(portraits[0].x, -268);
    stepPortraitMoves();
    EXPECT_EQ(portraits[0].x, -256);
}

// The step reports completion only when no shown portrait is moving any more. The short slide
// needs 50 / 12, rounded up to 5 updates, and then waits at 290 while the other one goes on to
// update 27.
TEST_F(PortraitTest, SlidesTogetherCompleteWhenTheLastOneArrives)
{
    showFace("スライム", "左外");
    showFace("フレイム", "右中");
    slideFace("スライム", "左中");   // 27 updates
    slideFace("フレイム", "右中サブ");  // 50 px: 5 updates
    for (int update = 1; update <= 26; update++) ASSERT_FALSE(stepPortraitMoves()) << update;
    EXPECT_FALSE(portraits[1].moving);
    EXPECT_EQ(portraits[1].x, 290);
    EXPECT_TRUE(stepPortraitMoves());
}

// With nothing to slide the step completes at once. A slide for a name that is not shown is
// ignored, and a moving flag in a slot not in use counts for nothing, neither shifting x nor
// holding back completion.
TEST_F(PortraitTest, OnlyShownPortraitsSlide)
{
    showFace("スライム", "左外");
    portraits[3].moving = true;  // an empty slot with a stale flag
    portraits[3].targetX = 100;
    slideFace("フレイム", "左中");  // no such portrait
    EXPECT_TRUE(stepPortraitMoves());
    EXPECT_EQ(portraits[3].x, 0);
    EXPECT_EQ(portraits[0].x, -280);
    EXPECT_FALSE(portraits[0].moving);
}

// The starting value decides only whether there is anything to do: 大 is done at 6, 小 at 0 or
// below. Otherwise the run is always the full one, so 大 from 5 first drops to 1 and then climbs to
// 6, and 小 from 1 jumps to 5 before it falls to 0.
TEST_F(PortraitTest, EmphasisStepGrowsAndShrinks)
{
    struct Case {
        const char* keyword;
        int start;
        // Empty where the very first update completes. A full run has six values, and the seventh
        // update reports completion without changing anything.
        std::vector<int> runs;  // emphasis after each update before the completing one
    };
    const Case cases[] = {
        {"大", -1, {1, 2, 3, 4, 5, 6}},
        {"大", 0, {1, 2, 3, 4, 5, 6}},
        {"大", 5, {1, 2, 3, 4, 5, 6}},
        {"大", 6, {}},
        {"小", 6, {5, 4, 3, 2, 1, 0}},
        {"小", 3, {5, 4, 3, 2, 1, 0}},
        {"小", 1, {5, 4, 3, 2, 1, 0}},
        {"小", 0, {}},
        {"小", -1, {}},
        {"震え", 3, {}},
    };
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("フレイム", "右中");
        showFace("スライム", "左中");
        portraits[1].emphasis = c.start;
        // The step takes its keyword from the running event, not from editFace, so it has to be
        // placed here by hand. strcpy relies on the field having room for the keyword and its
        // terminator.
        std::strcpy(runningEvent.subcommand, sjis(c.keyword).c_str());
        // The slot is chosen directly, which keeps editFace out of this test. Slot 1 is used so
        // that a change to slot 0 would show.
        portraitAnimation.emphasisSlot = 1;
        portraitAnimation.emphasisFrame = 0;
        std::string label = std::string(c.keyword) + " from " + std::to_string(c.start);
        for (size_t i = 0; i < c.runs.size(); i++) {
            ASSERT_FALSE(stepFaceEmphasis()) << label << " update " << i + 1;
            EXPECT_EQ(portraits[1].emphasis, c.runs[i]) << label << " update " << i + 1;
        }
        // Holds the last value of the run, or the starting value when the run is empty.
        int before = portraits[1].emphasis;
        EXPECT_TRUE(stepFaceEmphasis()) << label << " completes in update " << c.runs.size() + 1;
        EXPECT_EQ(portraits[1].emphasis, before) << label;
        EXPECT_EQ(portraits[0].emphasis, -1) << label << ": only the chosen slot changes";
    }
}

// 大 and 小 only pick the slot and restart the frame count; the size itself changes later in
// stepFaceEmphasis. 震え and 震え解除 take effect in the call, by switching the portrait's own flag.
TEST_F(PortraitTest, EditFaceStartsAnimationOrTrembling)
{
    showFace("スライム", "左中");
    showFace("フレイム", "右中");
    // A leftover count, so that the 0 expected below must come from editFace.
    portraitAnimation.emphasisFrame = 9;

    editFace(sjis("フレイム").c_str(), sjis("大").c_str());
    EXPECT_EQ(portraitAnimation.emphasisSlot, 1);
    EXPECT_EQ(portraitAnimation.emphasisFrame, 0);

    portraitAnimation.emphasisSlot = -1;
    editFace(sjis("スライム").c_str(), sjis("小").c_str());
    EXPECT_EQ(portraitAnimation.emphasisSlot, 0);

    // A leftover position again: trembling has to begin at the start of its sequence.
    portraits[1].shakeStep = 7;
    editFace(sjis("フレイム").c_str(), sjis("震え").c_str());
    EXPECT_TRUE(portraits[1].shaking);
    EXPECT_EQ(portraits[1].shakeStep, 0);
    EXPECT_FALSE(portraits[0].shaking);

    editFace(sjis("フレイム").c_str(), sjis("震え解除").c_str());
    EXPECT_FALSE(portraits[1].shaking);
}

TEST_F(PortraitTest, EditFaceOfAnAbsentNameChangesNothing)
{
    showFace("スライム", "左中");
    portraitAnimation.emphasisSlot = -1;
    // For a shown name 大 would set this back to 0, so the 4 must survive each call.
    portraitAnimation.emphasisFrame = 4;
    Portrait before[portraitCapacity];
    std::memcpy(before, portraits, sizeof portraits);
    for (const char* keyword : {"大", "小", "震え", "震え解除"}) {
        editFace(sjis("フレイム").c_str(), sjis(keyword).c_str());
        EXPECT_EQ(portraitAnimation.emphasisSlot, -1) << keyword;
        EXPECT_EQ(portraitAnimation.emphasisFrame, 4) << keyword;
        EXPECT_EQ(std::memcmp(before, portraits, sizeof portraits), 0) << keyword;
    }
}

// An EDITFACE that animates nothing must not leave the last one's slot to animate again.
TEST_F(PortraitTest, AnEditFaceWithoutAnimationLeavesNoSlotBehind)
{
    struct Case {
        const char* name;
        const char* keyword;
    };
    // The four ways to animate nothing: an absent name, trembling on, trembling off and a keyword
    // that is not known.
    const Case cases[] = {{"フレイム", "小"}, {"スライム", "震え"}, {"スライム", "震え解除"}, {"スライム", "ほか"}};
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("スライム", "左中");
        // Chooses slot 0, which the second editFace then has to give up.
        editFace(sjis("スライム").c_str(), sjis("大").c_str());
        ASSERT_EQ(portraitAnimation.emphasisSlot, 0) << c.keyword;
        // At 6 the keyword 小 would have work to do. If slot 0 were still chosen, the step below
        // would set it to 5 and return false.
        portraits[0].emphasis = 6;
        editFace(sjis(c.name).c_str(), sjis(c.keyword).c_str());
        std::strcpy(runningEvent.subcommand, sjis("小").c_str());
        EXPECT_TRUE(stepFaceEmphasis()) << c.name << " " << c.keyword;
        EXPECT_EQ(portraits[0].emphasis, 6) << c.name << " " << c.keyword;
    }
}

// Only 0, 1 and 2 name a face. Every other number tried, whether negative or too large, gives face
// 1.
TEST_F(PortraitTest, MotionChoosesOneOfThreeFaces)
{
    struct Case {
        int number;
        int face;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {-1, 1}, {99, 1}};
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("スライム", "左中");
        portraits[0].faceNumber = 1;
        setFaceMotion(sjis("スライム").c_str(), c.number);
        EXPECT_EQ(portraits[0].faceNumber, c.face) << "MOTION " << c.number;
    }
    // An absent name gets no slot, and the shown portrait keeps the face 1 that the last case gave
    // it.
    setFaceMotion(sjis("フレイム").c_str(), 2);
    EXPECT_EQ(findPortrait(sjis("フレイム").c_str()), -1);
    EXPECT_EQ(portraits[0].faceNumber, 1);
}

TEST_F(PortraitTest, DelFaceEmptiesOneOrAllSlots)
{
    showFace("スライム", "左中サブ");
    showFace("フレイム", "右中");
    portraits[0].shaking = true;
    portraits[0].shakeStep = 5;
    portraits[0].faceNumber = 2;
    portraits[0].emphasis = 3;

    // A name that is not shown empties nothing.
    deleteFace(sjis("冷凍プリン").c_str());
    EXPECT_TRUE(portraits[0].inUse);
    EXPECT_TRUE(portraits[1].inUse);

    deleteFace(sjis("スライム").c_str());
    const Portrait& p = portraits[0];
    EXPECT_FALSE(p.inUse);
    EXPECT_EQ(p.name[0], '\0');
    EXPECT_EQ(p.emphasis, -1);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.faceNumber, 0);
    EXPECT_FALSE(p.shaking);
    EXPECT_FALSE(p.moving);
    // An emptied slot keeps its side, row and shake position.
    EXPECT_TRUE(p.leftSide);
    EXPECT_TRUE(p.backRow);
    EXPECT_EQ(p.shakeStep, 5);
    EXPECT_EQ(slotOf("スライム"), -1);
    EXPECT_TRUE(portraits[1].inUse);

    showFace("スライム", "左中");
    // ALL is a keyword here and not a name. It is plain ASCII, whose letters have the same bytes
    // in Shift-JIS, so it needs no conversion.
    deleteFace("ALL");
    for (int slot = 0; slot < portraitCapacity; slot++) EXPECT_FALSE(portraits[slot].inUse) << slot;
    EXPECT_EQ(slotOf("フレイム"), -1);
}

// Drawing: the face sheets are replaced by small pictures with one solid
// colour per cell, so every window pixel tells which cell of which sheet lies on top.
sf::Color cellColour(int sheet, int cell)
{
    // Cells 0 to 14 run from 30 to 240 in steps of 15, which fits a byte; cell 16 would already
    // wrap. The sheets cannot be confused because their blue differs, 160 against 90, and no cell
    // is black, the colour of an uncovered pixel.
    std::uint8_t ramp = (std::uint8_t)(30 + 15 * cell);
    return sheet == 0 ? sf::Color(ramp, 90, 160) : sf::Color(160, ramp, 90);
}

sf::Image faceSheet(int sheet)
{
    sf::Image image;
    // Five columns and three rows of cells, each 200 by 160. Cell 6, for example, is column 1, row
    // 1, and starts at (200, 160).
    resizeImage(image, {1000, 480});
    for (int cell = 0; cell < 15; cell++)
        for (unsigned y = 0; y < 160; y++)
            for (unsigned x = 0; x < 200; x++)
                setPixelAt(image, (unsigned)(cell % 5) * 200 + x, (unsigned)(cell / 5) * 160 + y, cellColour(sheet, cell));
    return image;
}

// Blending gives 80 × 140 / 255 = 43.9 and 180 × 140 / 255 = 98.8, rounded to 44 and 99.
const sf::Color plateOverBlack(44, 44, 99);  // (80, 80, 180) at alpha 140 over black

// Blending may round either way, so one step per channel is allowed. The channels are promoted to
// int before subtracting, so a negative difference does not wrap.
bool near(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// Runs the real loading first and then replaces only the two face pictures, so font and character
// data are the ones the game uses.
class PortraitDrawTest : public ::testing::Test {
protected:
    ScratchDir dir;
    GameWindow game;
    void SetUp() override
    {
        // The loading frames read these files, so they must exist before the first frame runs.
        writeGameFiles();
        // Font, character definitions and the fill canvas come from the loading frames.
        while (loadStage < 8) runFrameWith({});
        ASSERT_TRUE(gameFontLoaded);
        ASSERT_TRUE(textureFor("mstn_face").loadFromImage(faceSheet(0)));
        ASSERT_TRUE(textureFor("mstn_face_motion").loadFromImage(faceSheet(1)));
        // The sprites are pointers that may still be null. A fatal failure in SetUp keeps the test
        // body from running, so no test draws with a missing sprite.
        ASSERT_TRUE(sprMstnFace && sprMstnFaceMotion);
        // true resets the sprite's texture rectangle to the size of the new picture.
        sprMstnFace->setTexture(textureFor("mstn_face"), true);
        sprMstnFaceMotion->setTexture(textureFor("mstn_face_motion"), true);
        // Comes after the loading frames so that nothing they did to the portraits reaches a test.
        resetPortraitState();
    }
    // Draws one frame over black and returns its pixels, so a spot no portrait covers is exactly
    // black. Each call counts as a drawn frame and moves a trembling portrait one step on.
    static sf::Image drawn()
    {
        screen->clear(sf::Color::Black);
        drawPortraits();
        return captureFrame();
    }
};

// Face 0 comes from the first sheet, faces 1 and 2 from the second, where a character may have a
// different cell: 冷凍プリン has cell 12 in one and 4 in the other. A name without a character falls
// back to cell 0.
TEST_F(PortraitDrawTest, FaceComesFromTheCharactersCellOfTheRightSheet)
{
    struct Case {
        const char* name;
        int faceNumber;
        int sheet, cell;
    };
    const Case cases[] = {
        {"スライム", 0, 0, 0},   {"弾力マグマ", 0, 0, 2}, {"フレイム", 0, 0, 6},  {"結晶魔族", 0, 0, 8},
        {"エンゼルアイ", 0, 0, 9}, {"冷凍プリン", 0, 0, 12}, {"冷凍プリン", 1, 1, 4}, {"弾力マグマ", 1, 1, 2},
        {"フレイム", 2, 1, 0},   {"名無し", 0, 0, 0},
    };
    for (const Case& c : cases) {
        resetPortraitState();
        showFace(c.name, "右中");
        portraits[0].faceNumber = c.faceNumber;
        sf::Image shot = drawn();
        // The centre of a face shown at 右中: x 240 + 180 and y 80 + 80.
        EXPECT_EQ(pixelAt(shot, 420, 160), cellColour(c.sheet, c.cell)) << c.name << " face " << c.faceNumber;
    }
}

TEST_F(PortraitDrawTest, SizeGrowsWithEmphasis)
{
    struct Case {
        int emphasis;
        // The scale is 0.7 plus 0.05 per step of emphasis, applied to a 200 by 160 cell. Emphasis
        // 4 gives 0.9, so 180 by 144 and halves of 90 and 72; 6 gives full size. -1 and 0 look the
        // same.
        int halfWidth, halfHeight;  // pixels around the centre (420, 160)
    };
    const Case cases[] = {{-1, 70, 56}, {0, 70, 56}, {1, 75, 60}, {4, 90, 72}, {6, 100, 80}};
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("フレイム", "右中");
        portraits[0].emphasis = c.emphasis;
        sf::Image shot = drawn();
        const sf::Color face = cellColour(0, 6);
        std::string label = "emphasis " + std::to_string(c.emphasis);
        EXPECT_EQ(pixelAt(shot, 420 - c.halfWidth + 2, 160), face) << label;
        // 3 instead of 2, because the right edge is exclusive: at half width 70 the face covers
        // 350 to 489, and 352 and 487 lie equally far inside.
        EXPECT_EQ(pixelAt(shot, 420 + c.halfWidth - 3, 160), face) << label;
        EXPECT_EQ(pixelAt(shot, 420 - c.halfWidth - 2, 160), sf::Color::Black) << label;
        EXPECT_EQ(pixelAt(shot, 420 + c.halfWidth + 2, 160), sf::Color::Black) << label;
        // Only the top is probed. From emphasis 1 up the name plate begins at y 220, just where
        // the lower edge would be tested.
        EXPECT_EQ(pixelAt(shot, 420, 160 - c.halfHeight + 2), face) << label;
        EXPECT_EQ(pixelAt(shot, 420, 160 - c.halfHeight - 2), sf::Color::Black) << label;
    }
}

// The order is back row, front row, then every portrait with emphasis 1 or more, whatever its row.
// Within a pass the slots are drawn in ascending order, so the later one covers the earlier.
TEST_F(PortraitDrawTest, BackRowThenFrontRowThenEmphasizedOnTop)
{
    // Two portraits share one place; the pixel at their common centre shows the one drawn last.
    struct Face {
        const char* name;
        const char* position;
        int emphasis;
    };
    struct Case {
        const char* what;
        Face first, second;  // slots 0 and 1
        int topCell;         // cell of the face on top
    };
    const Case cases[] = {
        {"front row over a later back row",       {"スライム", "右中", -1}, {"フレイム", "右中サブ", -1}, 0},
        {"front row over an earlier back row",    {"スライム", "右中サブ", 0}, {"フレイム", "右中", 0}, 6},
        {"emphasis 0 stays in its row's pass",    {"スライム", "右中", -1}, {"フレイム", "右中サブ", 0}, 0},
        {"emphasized back row over the front",    {"スライム", "右中サブ", 1}, {"フレイム", "右中", -1}, 0},
        {"emphasized over a later front row",     {"スライム", "右中", 6}, {"フレイム", "右中", 0}, 0},
        {"same pass: the later slot on top",      {"スライム", "右中", 0}, {"フレイム", "右中", 0}, 6},
        {"both emphasized: the later slot on top", {"スライム", "右中", 2}, {"フレイム", "右中サブ", 1}, 6},
    };
    for (const Case& c : cases) {
        resetPortraitState();
        for (const Face& f : {c.first, c.second}) {
            showFace(f.name, f.position);
            int slot = slotOf(f.name);
            portraits[slot].emphasis = f.emphasis;
            // Normally the back row stands at 290 and the front at 240, and their centres would
            // not meet.
            portraits[slot].x = 240;  // one place for both, whatever the row
        }
        sf::Image shot = drawn();
        EXPECT_EQ(pixelAt(shot, 420, 160), cellColour(0, c.topCell)) << c.what;
    }
}

TEST_F(PortraitDrawTest, EveryShownPortraitIsDrawnAndNoEmptySlot)
{
    struct Case {
        const char* position;
        int emphasis;
        bool inUse;
    };
    const Case cases[] = {
        {"右中サブ", -1, true}, {"右中サブ", 0, true}, {"右中サブ", 3, true}, {"右中", -1, true},
        {"右中", 0, true},     {"右中", 6, true},     {"右中", 0, false},   {"右中サブ", 6, false},
    };
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("フレイム", c.position);
        portraits[0].x = 240;
        portraits[0].emphasis = c.emphasis;
        // Cleared by hand while name, place and emphasis stay filled in, so the drawing has to go
        // by inUse alone.
        portraits[0].inUse = c.inUse;
        sf::Image shot = drawn();
        EXPECT_EQ(pixelAt(shot, 420, 160), c.inUse ? cellColour(0, 6) : sf::Color::Black)
            << c.position << " emphasis " << c.emphasis << (c.inUse ? "" : " empty");
    }
}

TEST_F(PortraitDrawTest, NamePlateOnlyUnderAnEmphasizedFace)
{
    struct Case {
        int emphasis;
        bool plate;
    };
    const Case cases[] = {{-1, false}, {0, false}, {1, true}, {6, true}};
    for (const Case& c : cases) {
        resetPortraitState();
        showFace("スライム", "左中");  // x 40, y 80: the plate spans (120, 220) to (319, 249)
        portraits[0].emphasis = c.emphasis;
        sf::Image shot = drawn();
        std::string label = "emphasis " + std::to_string(c.emphasis);
        // Corners below the face and clear of the centred name.
        const int inside[][2] = {{120, 249}, {319, 249}, {121, 244}, {318, 244}};
        for (const auto& at : inside)
            EXPECT_EQ(near(pixelAt(shot, at[0], at[1]), plateOverBlack), c.plate) << label << " at " << at[0] << "," << at[1];
        // One pixel outside the plate on the left, on the right and below must stay untouched.
        EXPECT_EQ(pixelAt(shot, 119, 249), sf::Color::Black) << label;
        EXPECT_EQ(pixelAt(shot, 320, 249), sf::Color::Black) << label;
        EXPECT_EQ(pixelAt(shot, 121, 250), sf::Color::Black) << label;
    }
}

TEST_F(PortraitDrawTest, NameIsWrittenWhiteAndCentredUnderTheFace)
{
    // Six characters make this a wide name, so an error in centring shows clearly.
    showFace("エンゼルアイ", "右中");  // face centre x 420, plate from x 320
    portraits[0].emphasis = 6;
    portraits[0].shaking = true;
    // Drawing advances the step before using it, so this frame takes entry 2 of the sequence, -3.
    portraits[0].shakeStep = 1;  // the face takes -3 this frame
    sf::Image shot = drawn();
    // Both start outside the searched columns, so the first white pixel replaces them and a right
    // of -1 means none was found.
    int left = 640, right = -1;
    for (unsigned y = 218; y < 250; y++)
        for (unsigned x = 320; x < 520; x++) {
            sf::Color p = pixelAt(shot, x, y);
            // Neither the plate nor the face colour reaches 200 in all three channels, so only the
            // text passes. Its blended edge pixels may fail too, hence the 4 pixels of tolerance
            // on the centre below.
            if (p.r > 200 && p.g > 200 && p.b > 200) {
                left = std::min(left, (int)x);
                right = std::max(right, (int)x);
            }
        }
    ASSERT_GE(right, 0) << "no white text on the plate";
    EXPECT_GT(right - left, 100) << "six characters at size 26";
    EXPECT_NEAR((left + right) / 2.0, 420.0, 4.0);
    // Plate and name stay put while the face trembles.
    EXPECT_TRUE(near(pixelAt(shot, 320, 248), plateOverBlack));
    EXPECT_EQ(pixelAt(shot, 319, 248), sf::Color::Black);
    // Full size at centre 417 covers 317 to 516. Without the shift the face would begin at 320 and
    // this pixel would be black.
    EXPECT_EQ(pixelAt(shot, 318, 160), cellColour(0, 9));  // the face itself moved left by 3
}

TEST_F(PortraitDrawTest, TremblingAddsTheShakeSequenceOncePerDrawnFrame)
{
    // Entry 0 is used last in each round: frame 1 takes entry 1, -2, and frame 12 wraps to entry
    // 0, -1. Running 24 frames goes through the wrap twice.
    const int sequence[12] = {-1, -2, -3, 2, 1, 0, 1, 2, 3, 2, 1, 0};
    showFace("スライム", "右中");
    editFace(sjis("スライム").c_str(), sjis("震え").c_str());
    for (int frame = 1; frame <= 24; frame++) {
        screen->clear(sf::Color::Black);
        drawPortraits();
        EXPECT_EQ(portraits[0].shakeStep, frame % 12) << frame;
        // The sprite's position is the centre of the face, not its corner, so the offset is added
        // to 420.
        EXPECT_FLOAT_EQ(sprMstnFace->getPosition().x, 420.0f + (float)sequence[frame % 12]) << frame;
        EXPECT_FLOAT_EQ(sprMstnFace->getPosition().y, 160.0f) << frame;
    }
    editFace(sjis("スライム").c_str(), sjis("震え解除").c_str());
    drawPortraits();
    EXPECT_FLOAT_EQ(sprMstnFace->getPosition().x, 420.0f);
    // Frame 24 left the step at 0, and a frame drawn with trembling off no longer advances it.
    EXPECT_EQ(portraits[0].shakeStep, 0);
}

TEST_F(PortraitDrawTest, TremblingMovesTheFacePixels)
{
    showFace("スライム", "右中");
    portraits[0].shaking = true;
    portraits[0].shakeStep = 1;  // the next drawn frame takes -3
    sf::Image shot = drawn();
    // Scale 0.7: 140 pixels wide, centred at 417 instead of 420.
    EXPECT_EQ(pixelAt(shot, 348, 160), cellColour(0, 0));
    EXPECT_EQ(pixelAt(shot, 486, 160), cellColour(0, 0));
    // Unshifted, the face would cover 350 to 489: this pixel would be face, and the one at 348
    // black.
    EXPECT_EQ(pixelAt(shot, 488, 160), sf::Color::Black);
}

// The plate is 200 pixels wide and its name is drawn at size 26, centred: every
// name, in either language and in the face the game draws it in, leaves at
// least 4 pixels either side.
TEST(PlateNameTest, EveryNameFitsItsPlateInBothLanguages)
{
    sf::Font japaneseFont, englishFont;
    // Uses the VL Gothic fonts installed on the system; where they are missing the test stops
    // here.
    ASSERT_TRUE(openFont(japaneseFont, "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    ASSERT_TRUE(openFont(englishFont, "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));
    std::vector<std::string> speakers;  // the characters that have a name plate
    for (int id = 0; id < characterCount; id++)
        if (characterRows[id].english != nullptr) speakers.push_back(characterKeys(id).name);
    // Giving another character an English name adds a speaker, and this count has to follow.
    ASSERT_EQ(speakers.size(), 6u);
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        // plateName reads this global, so it is set before any name is looked up.
        gameLanguage = language;
        const sf::Font& font = language == languageEnglish ? englishFont : japaneseFont;
        for (const std::string& key : speakers) {
            // In Japanese the key itself is the plate name. In English it must differ, or the name
            // was never translated.
            const std::string name = plateName(key.c_str());
            if (language == languageJapanese) EXPECT_EQ(name, key);
            else EXPECT_NE(name, key) << utf8FromSjis(key) << " has no English name";
            const sf::Text plate = makeText(font, wideFromSjis(name), 26);
            // 192 is the plate's 200 minus 4 on each side.
            EXPECT_LE(rectSize(plate.getLocalBounds()).x, 192.0f) << utf8FromSjis(name);
        }
        EXPECT_EQ(plateName("Nobody"), "Nobody") << "a key without a name shows as it is";
    }
    // Puts the global back for later tests in the same process. The checks in the loop are not
    // fatal, so this line is reached even when a name is too wide.
    gameLanguage = languageJapanese;
}

}  // namespace
