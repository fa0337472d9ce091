// Field drawing: the depth sort, animation timing, the flash, and what lands on the window.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "field/actors.h"
#include "field/characters.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "support/test_support.h"

namespace {

// Checks the field drawing at three levels: sortByDepth on bare entries, advanceAnimation on
// single actors, and drawField by reading pixels back from a captured frame. For the pixel tests
// each 32 × 32 block of a character sheet has its own colour, so one pixel tells which cell was
// drawn and how far it was shifted. A map cell is 32 pixels wide, which puts an actor at (5.5,
// 5.5) on pixel (176, 176). drawField also advances animation and flash, so drawing twice differs
// from drawing once. Both fixtures rebuild characterDefs, since a test may change a definition.
struct SortCase {
    std::vector<int> keys;      // in list order, entries named A, B, C, ...
    std::string sortedOrder;    // names after the sort
};

// The expected orders are those of an exchange sort: each place in turn is compared with the later
// ones and swapped when the later key is strictly smaller. For keys 2, 1, 2, 1 the first round
// swaps A and B to give BACD, the second swaps A and D to give BDCA. Entries with equal keys may
// therefore change places, and a stable sort in its stead would fail here.
TEST(DepthSortTest, ExchangeSortOrderForEqualKeys)
{
    // clang-format off
    const SortCase cases[] = {
        {{5, 5, 3},       "CBA"},   // equal keys swap places through the third
        {{2, 1, 2, 1},    "BDCA"},  // a stable sort would give BDAC
        {{1, 2, 3},       "ABC"},
        {{3, 1, 2},       "BCA"},
        {{7, 7, 7},       "ABC"},
        {{},              ""},
        {{-4},            "A"},
    };
    // clang-format on
    for (const SortCase& c : cases) {
        Actor actors[drawListCapacity] = {};
        DrawEntry entries[drawListCapacity];
        int n = (int)c.keys.size();
        for (int i = 0; i < n; i++) entries[i] = {&actors[i], c.keys[(size_t)i]};
        sortByDepth(entries, n);
        std::string order;
        // The distance of the entry's actor from the start of the array is its original position,
        // so 0 becomes A and 2 becomes C.
        for (int i = 0; i < n; i++) order += (char)('A' + (entries[i].actor - actors));
        EXPECT_EQ(order, c.sortedOrder);
    }
}

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        bindGlobalSprites();  // as the window's start has them before loading defines the characters
        characterDefs.clear();
        defineCharacters();
    }
    void TearDown() override { unbindGlobalSprites(); }

    // The name is the key into characterDefs, so it goes through sjis like the names used to look
    // up definitions.
    static Actor character(const char* name)
    {
        Actor a{};
        a.name = sjis(name);
        a.active = true;
        return a;
    }

    static void steps(Actor& a, int n)
    {
        for (int i = 0; i < n; i++) advanceAnimation(a);
    }
};

// A cell lasts walkFrameTime steps and the cycle wraps after walkFrames cells. スライム has four cells
// of 8 steps: step 7 still shows cell 0, step 8 shows cell 1, step 31 cell 3, and step 32 is back
// at 0. 結晶魔族 has two cells of 10, so it wraps at 20, and エンゼルアイ has six of 8, wrapping at 48.
TEST_F(AnimationTest, WalkingCycleAdvancesEveryFrameTimeAndWraps)
{
    struct Case {
        const char* name;
        int steps;
        int frame;
    };
    // clang-format off
    const Case cases[] = {
        {"スライム",     7, 0}, {"スライム",   8, 1}, {"スライム",  31, 3}, {"スライム", 32, 0},
        {"結晶魔族",     9, 0}, {"結晶魔族", 10, 1}, {"結晶魔族", 20, 0},
        {"エンゼルアイ", 47, 5}, {"エンゼルアイ", 48, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        Actor a = character(c.name);
        steps(a, c.steps);
        EXPECT_EQ(a.animFrame, c.frame) << c.name << " after " << c.steps;
        EXPECT_EQ(a.motion, motionWalk);
    }
}

TEST_F(AnimationTest, BossAttackStripEndsOnTheFortySecondStep)
{
    Actor golem = character("石魔像");
    golem.isBoss = true;
    golem.animFrame = 3;
    golem.animTimer = 5;
    golem.motion = motionAttack;
    golem.animFrame = 0;
    golem.animTimer = 0;
    // The strip has seven cells of 6 steps. Step 6 brings cell 1, step 41 is the last one on cell
    // 6, and step 42 ends the attack.
    steps(golem, 6);
    EXPECT_EQ(golem.animFrame, 1);
    steps(golem, 35);
    EXPECT_EQ(golem.motion, motionAttack);
    EXPECT_EQ(golem.animFrame, 6);
    steps(golem, 1);
    EXPECT_EQ(golem.motion, motionWalk);
    EXPECT_EQ(golem.animFrame, 0);
    steps(golem, 8);
    EXPECT_EQ(golem.animFrame, 1) << "the walking cycle resumes from its first cell";
}

// スライム has attackFrames 0, so there is no last cell to wait for; the first step has to return the
// member to walking.
TEST_F(AnimationTest, AttackWithoutCellsEndsAtOnce)
{
    Actor slime = character("スライム");
    slime.motion = motionAttack;
    steps(slime, 1);
    EXPECT_EQ(slime.motion, motionWalk);
    EXPECT_EQ(slime.animFrame, 0);
}

TEST_F(AnimationTest, FrozenPictureStandsStill)
{
    Actor golem = character("石魔像");
    golem.frozenFrames = 600;
    golem.animFrame = 2;
    golem.animTimer = 3;
    golem.motion = motionAttack;
    // A hundred steps exceed the whole 42-step attack strip, so a timer that still ran would show
    // in the cell, the timer or the motion.
    steps(golem, 100);
    EXPECT_EQ(golem.animFrame, 2);
    EXPECT_EQ(golem.animTimer, 3);
    EXPECT_EQ(golem.motion, motionAttack);
}

// Such a lookup gives a definition with walkFrames 0, so the cycle must not divide or wrap by that
// count unchecked.
TEST_F(AnimationTest, NameWithoutDefinitionStaysOnItsFirstCell)
{
    Actor stranger = character("誰か");
    steps(stranger, 5);
    EXPECT_EQ(stranger.animFrame, 0);
}

// Every 32 × 32 block of a test sheet has a colour of its own.
sf::Color blockColor(int tx, int ty)
{
    // Steps of 8 keep neighbouring blocks further apart than the tolerance of near. Block column
    // 4, row 0 gives red 36 and green 4. Block 31 gives 252, so sheets up to 1024 pixels a side
    // still fit in a byte.
    return sf::Color((std::uint8_t)(tx / 32 * 8 + 4), (std::uint8_t)(ty / 32 * 8 + 4), 200);
}

// Paints the test picture into the texture held under the key and points the sprite at it. An
// ASSERT leaves just this helper, not the function that called it.
void loadBlockSheet(const std::string& key, std::optional<sf::Sprite>& sprite, unsigned w, unsigned h)
{
    sf::Image image;
    resizeImage(image, {w, h});
    for (unsigned y = 0; y < h; y++)
        for (unsigned x = 0; x < w; x++) setPixelAt(image, x, y, blockColor((int)x, (int)y));
    ASSERT_TRUE(textureFor(key).loadFromImage(image)) << key;
    ASSERT_TRUE(sprite.has_value()) << key;
    // The second argument resets the sprite's rectangle to the whole new texture; without it the
    // rectangle from the earlier texture would stay.
    sprite->setTexture(textureFor(key), true);
}

// Blending may round differently from the integer sums in these tests, so each colour channel may
// be off by the tolerance. The alpha channel is not compared.
bool near(sf::Color a, sf::Color b, int tolerance = 2)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// What a colour looks like when drawn with this alpha over black: green 160 at alpha 60 gives 160
// × 60 / 255 = 37.
sf::Color scaled(sf::Color c, int alpha)
{
    return sf::Color((std::uint8_t)(c.r * alpha / 255), (std::uint8_t)(c.g * alpha / 255), (std::uint8_t)(c.b * alpha / 255));
}

class FieldDrawTest : public ::testing::Test {
protected:
    ScratchDir dir;
    // Declared after the scratch directory, so the window is created later than the directory and
    // destroyed before it.
    GameWindow game;

    void SetUp() override
    {
        characterDefs.clear();
        defineCharacters();
        loadBlockSheet("mstn_slime", sprMstnSlime, 512, 256);
        loadBlockSheet("mstn_golem", sprMstnGolem, 640, 800);
        sf::Image tree;
        resizeImage(tree, {64, 96}, sf::Color(20, 160, 40));
        ASSERT_TRUE(textureFor("obj_tree").loadFromImage(tree));
        ASSERT_TRUE(sprObjTree && sprStatue);
        sprObjTree->setTexture(textureFor("obj_tree"), true);
        sf::Image statue;
        resizeImage(statue, {32, 64}, sf::Color(150, 150, 170));
        ASSERT_TRUE(textureFor("statue").loadFromImage(statue));
        sprStatue->setTexture(textureFor("statue"), true);

        for (Actor& a : party) a = Actor{};
        boss = Actor{};
        for (Actor& o : mapObjects) o = Actor{};
        mapObjectCount = 0;
        // With -1 no opening fade runs and characters show their own opacity. Together with
        // fieldAlpha 255 this lets most pixels be compared exactly with the sheet colours.
        openingCountdown = -1;
        fieldAlpha = 255;
    }

    // Starts from a fresh record, so isBoss, motion, flash and frame values must be set after this
    // call, or they are lost.
    static void place(Actor& a, const char* name, float x, float y, int direction)
    {
        a = Actor{};
        a.active = true;
        a.name = sjis(name);
        a.x = x;
        a.y = y;
        a.direction = direction;
        a.opacity = 255;
    }

    // Clearing to black first makes a pixel that nothing was drawn on recognisable. Since the call
    // also runs one animation step, tests set the frame and timer they need just before it.
    sf::Image drawOnce()
    {
        screen->clear(sf::Color::Black);
        drawField();
        return captureFrame();
    }
};

TEST_F(FieldDrawTest, LowerActorCoversHigherWhateverTheListOrder)
{
    place(party[0], "弾力マグマ", 5.5f, 5.7f, dirRight);  // lower on the screen, first in the list
    place(party[1], "スライム", 5.5f, 5.5f, dirDown);
    sf::Image shot = drawOnce();
    // スライム's cell (128, 0) at (160, 160); 弾力マグマ's cell (256, 64) at (160, 166.4).
    EXPECT_EQ(pixelAt(shot, 176, 162), blockColor(128, 0));
    // Row 180 lies inside both cells. Drawing in list order would leave スライム on top; the depth
    // sort draws the actor with the larger y last.
    EXPECT_EQ(pixelAt(shot, 176, 180), blockColor(256, 64));
    EXPECT_EQ(pixelAt(shot, 176, 196), blockColor(256, 64));
    EXPECT_EQ(pixelAt(shot, 176, 200), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 158, 170), sf::Color::Black);
}

TEST_F(FieldDrawTest, BossCellsAndAttackOffsets)
{
    place(boss, "石魔像", 10.5f, 7.5f, dirLeft);
    boss.isBoss = true;
    sf::Image shot = drawOnce();
    // Walking cell (0, 96) of 96 × 96 at (336 − 48, 240 − 56).
    EXPECT_EQ(pixelAt(shot, 288, 184), blockColor(0, 96));
    // The last pixel of the cell, 95 right and 95 down from its corner, so this proves the size as
    // well as the place.
    EXPECT_EQ(pixelAt(shot, 383, 279), blockColor(95, 191));
    EXPECT_EQ(pixelAt(shot, 287, 200), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 384, 200), sf::Color::Black);

    boss.motion = motionAttack;
    // Cell 2 begins at 2 × 120 = 240. The attack cell is 24 pixels wider than the walking cell and
    // reaches 12 further on either side, from 276 to 395 instead of 288 to 383, so the figure
    // stays centred.
    boss.animFrame = 2;
    boss.animTimer = 0;
    shot = drawOnce();
    // Attack cell (240, 384 + 96) of 120 × 96, moved 12 further left.
    EXPECT_EQ(pixelAt(shot, 276, 184), blockColor(240, 480));
    EXPECT_EQ(pixelAt(shot, 395, 279), blockColor(359, 575));
    EXPECT_EQ(pixelAt(shot, 275, 200), sf::Color::Black);
}

TEST_F(FieldDrawTest, MemberAttackCellIsWiderAndShiftedLeft)
{
    // A member with attack cells: give スライム some for this test.
    CharacterDef& d = characterDef(sjis("スライム"));
    // These writes go through a reference into the global table; the next SetUp clears and
    // redefines it, so other tests of the fixture do not see them.
    d.attackX = 0;
    d.attackY = 128;
    d.attackFrames = 3;
    d.attackFrameTime = 6;
    // Sheet rows run down, left, right, up. dirUp is the fourth, which gives 128 + 3 × 32 = 224 as
    // the top of the cell.
    place(party[0], "スライム", 3.5f, 3.5f, dirUp);
    party[0].motion = motionAttack;
    party[0].animFrame = 1;
    sf::Image shot = drawOnce();
    // Cell (40, 128 + 96) of 40 × 32 at (112 − 16 − 4, 96).
    EXPECT_EQ(pixelAt(shot, 92, 96), blockColor(40, 224));
    EXPECT_EQ(pixelAt(shot, 131, 127), blockColor(79, 255));
    EXPECT_EQ(pixelAt(shot, 91, 100), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 132, 100), sf::Color::Black);
}

TEST_F(FieldDrawTest, OpeningFadeAndOwnOpacity)
{
    place(party[0], "スライム", 2.5f, 2.5f, dirDown);
    party[0].opacity = 100;
    mapObjectCount = 1;
    mapObjects[0].active = true;
    mapObjects[0].kind = kindMapObject;
    mapObjects[0].name = sjis("マップオブジェクト");
    mapObjects[0].sprite = &sprObjTree;
    mapObjects[0].x = 8.5f;
    mapObjects[0].y = 2.5f;
    sf::Color slime = blockColor(128, 0);
    sf::Color tree(20, 160, 40);

    // While the countdown runs, fieldAlpha replaces the member's own opacity and is not multiplied
    // with it: the slime shows at 60, although its opacity is 100.
    openingCountdown = 10;
    fieldAlpha = 60;
    sf::Image shot = drawOnce();
    EXPECT_TRUE(near(pixelAt(shot, 80, 80), scaled(slime, 60))) << "characters fade in with the field";
    EXPECT_TRUE(near(pixelAt(shot, 280, 90), scaled(tree, 60)));

    openingCountdown = -1;
    shot = drawOnce();
    EXPECT_TRUE(near(pixelAt(shot, 80, 80), scaled(slime, 100))) << "then each shows its own opacity";
    EXPECT_TRUE(near(pixelAt(shot, 280, 90), scaled(tree, 60))) << "map objects keep the field's";

    party[0].opacity = 0x1FF;  // only the low byte counts
    fieldAlpha = 255;
    shot = drawOnce();
    EXPECT_EQ(pixelAt(shot, 80, 80), slime);
}

TEST_F(FieldDrawTest, MapObjectsUseTheirSpriteOrigin)
{
    defineCharacters();
    mapObjectCount = 2;
    for (int i = 0; i < 2; i++) {
        mapObjects[i].active = true;
        mapObjects[i].kind = kindMapObject;
        mapObjects[i].name = sjis("マップオブジェクト");
    }
    mapObjects[0].sprite = &sprObjTree;
    mapObjects[0].x = 4.5f;
    mapObjects[0].y = 10.5f;
    mapObjects[1].sprite = &sprStatue;
    mapObjects[1].x = 1.5f;
    // The point is pixel (48, 368). The sprite's origin of 48 raises the top to 320, and a height
    // of 64 makes 383 the last row.
    mapObjects[1].y = 11.5f;
    sf::Image shot = drawOnce();
    EXPECT_EQ(pixelAt(shot, 144, 336), sf::Color(20, 160, 40)) << "the tree's top left at the point";
    EXPECT_EQ(pixelAt(shot, 143, 336), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 48, 320), sf::Color(150, 150, 170)) << "the statue stands 48 pixels up";
    EXPECT_EQ(pixelAt(shot, 48, 319), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 48, 383), sf::Color(150, 150, 170));
}

// Each record here fails in one respect, apart from party[4], which is drawn. This fixture does
// not set partyCount; the members differ in their active flag, name and definition, while the map
// object depends on mapObjectCount.
TEST_F(FieldDrawTest, OnlyActiveNamedRecordsWithinTheCountsAreDrawn)
{
    place(party[0], "スライム", 1.5f, 1.5f, dirDown);
    party[0].active = false;
    place(party[4], "スライム", 3.5f, 1.5f, dirDown);  // the last slot counts too
    place(party[2], "スライム", 5.5f, 1.5f, dirDown);
    party[2].name.clear();
    place(party[3], "誰か", 7.5f, 1.5f, dirDown);       // no definition: nothing, no crash
    // The object below is otherwise complete and would cover pixel (310, 60), so only the count
    // keeps it off the screen.
    mapObjectCount = 0;
    mapObjects[0].active = true;
    mapObjects[0].kind = kindMapObject;
    mapObjects[0].name = "x";
    mapObjects[0].sprite = &sprObjTree;
    mapObjects[0].x = 9.5f;
    mapObjects[0].y = 1.5f;
    sf::Image shot = drawOnce();
    EXPECT_EQ(pixelAt(shot, 48, 48), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 112, 48), blockColor(128, 0));
    EXPECT_EQ(pixelAt(shot, 176, 48), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 240, 48), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 310, 60), sf::Color::Black);
    EXPECT_EQ(party[0].animTimer, 0) << "an inactive member's animation does not run";
    EXPECT_EQ(party[4].animTimer, 1);
}

TEST_F(FieldDrawTest, FlashRisesAndFallsOverSixteenFrames)
{
    place(party[0], "結晶魔族", 2.5f, 2.5f, dirDown);
    party[0].frozenFrames = 1;  // keep one cell so only the flash changes the picture
    party[0].flash = 16;
    sf::Color walk = blockColor(128, 128);
    sf::Color flash = blockColor(0, 128);
    std::vector<int> shown;
    // Sixteen draws bring the counter from 16 to 0, and two more show that it stays there with no
    // flash drawn.
    for (int frame = 0; frame < 18; frame++) {
        // Read before drawing, because drawField lowers the counter and the picture belongs to the
        // old value.
        int before = party[0].flash;
        sf::Image shot = drawOnce();
        sf::Color got = pixelAt(shot, 80, 80);
        // The counter indexes the ramp directly: 16 gives 0, 15 gives 16, and 8 gives the full
        // 255. At 0 no flash cell is laid over the walking cell. Both cells share a sheet row, so
        // just red tells them apart, 4 against 36; at alpha 128 the blend is (4 × 128 + 36 × 127)
        // / 255 = 19.
        int alpha = before >= 1 ? flashAlphaRamp[before] : 0;
        sf::Color want(
            (std::uint8_t)((flash.r * alpha + walk.r * (255 - alpha)) / 255),
            (std::uint8_t)((flash.g * alpha + walk.g * (255 - alpha)) / 255),
            (std::uint8_t)((flash.b * alpha + walk.b * (255 - alpha)) / 255));
        EXPECT_TRUE(near(got, want)) << "frame " << frame << " flash " << before;
        shown.push_back(alpha);
    }
    EXPECT_EQ(party[0].flash, 0);
    const std::vector<int> ramp = {0, 16, 32, 48, 64, 128, 160, 192, 255, 192, 160, 128, 96, 64, 48, 32, 0, 0};
    EXPECT_EQ(shown, ramp) << "visible for fifteen frames, full at the ninth";
}

}  // namespace
