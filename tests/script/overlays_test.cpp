// Picture overlays and screen effects: slots, glides and rises, the EFFECT
// table, and where tints and pictures lie in the frame.
#include <cstdint>
#include <set>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "script/builtin_script.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "script/overlays.h"
#include "script/screen_effects.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/start_play.h"

namespace {

// Checks overlay animation by setting, moving and deleting pictures, then drawing frame by frame
// and comparing the global slots or the pixels drawn. In these tests a draw is also the clock:
// drawing the overlays once moves glides and rises on by one frame, so the loop counts are part of
// what is tested. The effect tests instead call stepEffect until it reports done and need no
// window. The last tests render whole frames to prove the drawing order. Slots, tint, running
// event and boss hit points are globals that outlive a test, so the tests set the state they
// depend on first.
class OverlaysTest : public ::testing::Test {
protected:
    GameWindow game;
    void SetUp() override
    {
        // The slots are global, so a picture left by an earlier test would take slot 0 and shift
        // the indices checked here.
        for (ImageOverlay& o : imageOverlays) o = ImageOverlay{};
        for (const char* key : {"text_win_1", "text_win_2", "text_win_3", "text_win_4", "text_end"}) {
            sf::Image picture;
            // A plain blue 20 by 20 square: its centre stands on the overlay's place, so its top
            // row lies 10 pixels above it.
            resizeImage(picture, {20, 20}, sf::Color(0, 0, 255));
            ASSERT_TRUE(textureFor(key).loadFromImage(picture)) << key;
        }
    }
    // One draw of the overlays; the frame they make.
    static void draw() { drawImageOverlays(); }
};

TEST_F(OverlaysTest, TheVictoryLettersRiseGlideAwayAndLeaveTheirSlots)
{
    const int xs[] = {170, 270, 370, 470};
    const char* keys[] = {"text_win_1", "text_win_2", "text_win_3", "text_win_4"};
    for (int i = 0; i < 4; i++) setImageOverlay(keys[i], xs[i], 200);
    for (int i = 0; i < 4; i++) {
        EXPECT_TRUE(imageOverlays[i].inUse);
        EXPECT_EQ(imageOverlays[i].key, keys[i]);
    }
    // Seven draws bring the rise-in to offset 0 before the glide starts.
    for (int frame = 0; frame < 7; frame++) draw();
    const int ys[] = {-100, 580, -100, 580};
    for (int i = 0; i < 4; i++) moveImageOverlay(keys[i], xs[i], ys[i], 25);
    // Steps are whole numbers: (-100 - 200) / 25 is -12 exactly, while (580 - 200) / 25 is 15.2
    // and drops to 15.
    EXPECT_EQ(imageOverlays[0].stepY, -12);
    EXPECT_EQ(imageOverlays[1].stepY, 15);
    for (int frame = 0; frame < 24; frame++) draw();
    EXPECT_EQ(imageOverlays[0].y, 200 - 24 * 12);
    // 24 steps of 15 reach 560; the last frame covers the remaining 20 at once.
    EXPECT_EQ(imageOverlays[1].y, 200 + 24 * 15);
    draw();
    EXPECT_EQ(imageOverlays[0].y, -100) << "the 25th frame lands on the target";
    EXPECT_EQ(imageOverlays[1].y, 580);
    for (const char* key : keys) deleteImageOverlay(key);
    // Deleting only starts the rise-out. The slot stays taken for five draws and is freed by the
    // sixth.
    for (int frame = 0; frame < 5; frame++) draw();
    EXPECT_TRUE(imageOverlays[0].inUse);
    draw();
    for (int i = 0; i < 4; i++) EXPECT_FALSE(imageOverlays[i].inUse) << i;
    setImageOverlay("text_end", -200, -100);
    // A freed slot can be used again at once, and the lowest one is taken first.
    EXPECT_EQ(imageOverlays[0].key, "text_end");
}

TEST_F(OverlaysTest, AGlideTakesIntegerStepsThenLandsOnTheTarget)
{
    setImageOverlay("text_end", -200, -100);
    // No draws for the rise-in here: the rise is an offset apart from x and y, so both can run
    // together without changing the positions checked.
    moveImageOverlay("text_end", 320, 240, 25);
    // 520 / 25 is 20.8 and 340 / 25 is 13.6; both lose their fraction.
    EXPECT_EQ(imageOverlays[0].stepX, 20);
    EXPECT_EQ(imageOverlays[0].stepY, 13);
    for (int frame = 0; frame < 24; frame++) draw();
    // -200 + 24 * 20 is 280 and -100 + 24 * 13 is 212, so the landing frame jumps 40 and 28
    // pixels.
    EXPECT_EQ(imageOverlays[0].x, 280);
    EXPECT_EQ(imageOverlays[0].y, 212);
    draw();
    EXPECT_EQ(imageOverlays[0].x, 320);
    EXPECT_EQ(imageOverlays[0].y, 240);

    // Glides that cannot run: 0 frames land at once, fewer than 0 never start.
    struct Case {
        int frames;
        int x, y;  // where the picture is, before and after frames are drawn
    };
    for (const Case& c : {Case{0, 0, 0}, Case{-5, 320, 240}, Case{-1, 320, 240}}) {
        // Puts the picture back by hand, since the case with 0 frames has moved it to the target.
        imageOverlays[0].x = 320;
        imageOverlays[0].y = 240;
        moveImageOverlay("text_end", 0, 0, c.frames);
        EXPECT_EQ(imageOverlays[0].x, c.x) << c.frames;
        EXPECT_EQ(imageOverlays[0].y, c.y) << c.frames;
        for (int frame = 0; frame < 6; frame++) draw();
        EXPECT_EQ(imageOverlays[0].x, c.x) << c.frames;
        EXPECT_EQ(imageOverlays[0].y, c.y) << c.frames;
    }
}

TEST_F(OverlaysTest, RiseInAndOutOffsets)
{
    setImageOverlay("text_end", 100, 100);
    // The picture is drawn 3 pixels per frame left of its rise below its place.
    const int riseIn[] = {118, 115, 112, 109, 106, 103, 100};
    for (int expected : riseIn) {
        screen->clear(sf::Color::Black);
        draw();
        sf::Image shot = captureFrame();
        // The top row must be blue and the row above it black, which fixes the height to the exact
        // pixel.
        EXPECT_EQ(pixelAt(shot, 100, (unsigned)(expected - 10)), sf::Color(0, 0, 255)) << expected;
        EXPECT_EQ(pixelAt(shot, 100, (unsigned)(expected - 11)), sf::Color::Black) << expected;
    }
    deleteImageOverlay("text_end");
    // The rise-out goes on upward from the place, and its first draw is already 3 pixels off. The
    // sixth draw still shows the picture, though it also frees the slot.
    const int riseOut[] = {97, 94, 91, 88, 85, 82};
    for (int expected : riseOut) {
        screen->clear(sf::Color::Black);
        draw();
        sf::Image shot = captureFrame();
        EXPECT_EQ(pixelAt(shot, 100, (unsigned)(expected - 10)), sf::Color(0, 0, 255)) << expected;
        EXPECT_EQ(pixelAt(shot, 100, (unsigned)(expected - 11)), sf::Color::Black) << expected;
    }
    EXPECT_FALSE(imageOverlays[0].inUse);
}

TEST_F(OverlaysTest, SlotsFillInOrderAndASixthTakesSlotZero)
{
    // The same key five times fills five slots: setting a picture does not look for one already
    // shown under its key.
    for (int i = 0; i < 5; i++) setImageOverlay("text_win_1", i, 0);
    setImageOverlay("text_end", 99, 0);
    EXPECT_EQ(imageOverlays[0].key, "text_end");
    EXPECT_EQ(imageOverlays[0].x, 99);
    EXPECT_EQ(imageOverlays[1].x, 1);
}

TEST_F(OverlaysTest, AFreedSlotKeepsItsKeyAndIsFoundFirst)
{
    setImageOverlay("text_win_1", 10, 10);
    deleteImageOverlay("text_win_1");
    for (int frame = 0; frame < 6; frame++) draw();
    ASSERT_FALSE(imageOverlays[0].inUse);
    setImageOverlay("text_win_2", 0, 0);   // takes the free slot 0 again
    setImageOverlay("text_win_1", 50, 50); // slot 1
    // Builds the clash by hand: slot 0 is free but bears the key that slot 1 is showing. The
    // search goes by key alone, in slot order, so it stops at slot 0.
    imageOverlays[0].key = "text_win_1";   // a freed slot holding the same key before it
    imageOverlays[0].inUse = false;
    moveImageOverlay("text_win_1", 300, 300, 5);
    EXPECT_EQ(imageOverlays[0].targetX, 300);
    EXPECT_EQ(imageOverlays[1].framesLeft, 0) << "the shown picture does not move";
    deleteImageOverlay("text_win_1");
    // The delete also stops at slot 0, so the picture in slot 1 does not begin to leave.
    EXPECT_EQ(imageOverlays[1].riseOut, 0);
}

TEST(ScreenEffectsTest, EachEffectTakesItsUpdates)
{
    struct Case {
        const char* name;
        int startAlpha;
        int updates;     // until stepEffect reports done
        sf::Color end;   // the tint then
    };
    // The alpha moves by 5 an update: 0 to 250 takes 50. From 7 it goes to 2 and then to 0, not
    // below. An unknown name is done after one update and leaves the tint alone.
    const Case cases[] = {
        {"画面赤", 0, 50, {200, 64, 64, 250}},
        {"画面白", 0, 50, {180, 240, 180, 250}},
        {"画面通常色", 250, 50, {128, 128, 128, 0}},  // the colour stays, only the alpha falls
        {"画面通常色", 7, 2, {128, 128, 128, 0}},     // not a multiple of 5: stops at 0
        {"画面通常色", 0, 1, {128, 128, 128, 0}},
        {"光パーティクル", 0, 1, {128, 128, 128, 0}},
        {"よくわからない", 0, 1, {128, 128, 128, 0}},
    };
    initEmitterTemplates();
    for (const Case& c : cases) {
        screenEffects.tintColor = sf::Color(128, 128, 128, (std::uint8_t)c.startAlpha);
        startEffect(sjis(c.name));
        // Starts at 1 because the call that reports done does not run the loop body.
        int updates = 1;
        while (!stepEffect() && updates < 1000) updates++;
        EXPECT_EQ(updates, c.updates) << c.name;
        EXPECT_EQ(screenEffects.tintColor, c.end) << c.name;
    }
    EXPECT_EQ(sjis("よくわからない"), runningEvent.subcommand) << "the name is kept";
}

TEST(ScreenEffectsTest, TheCrystalDrainsFifteenAFrameDownToZero)
{
    initEmitterTemplates();
    struct Case {
        int hp, left;
    };
    // 160 updates of 15 take 2400, so 7000 leaves 4600. 1000 is used up after 67 updates, yet the
    // effect runs its full length and the value stays at 0.
    for (const Case& c : {Case{7000, 4600}, Case{1000, 0}}) {
        // With the pool emptied, the effect's emitter lands in slot 0 in both cases.
        freeAllEmitters();
        bossHp = c.hp;
        startEffect(sjis("結晶魔族パーティクル"));
        EXPECT_TRUE(emitterPool[0].active);
        EXPECT_EQ(emitterPool[0].tmpl, &crystalTemplate);
        int updates = 1;
        while (!stepEffect()) updates++;
        EXPECT_EQ(updates, 160);
        EXPECT_EQ(bossHp, c.left);
    }
}

TEST(ScreenEffectsTest, TheEndingFadesThePartyAndRaisesTheTitle)
{
    for (Actor& member : party) member.opacity = 255;
    endingOverlayAlpha = -1;
    startEffect(sjis("エンディング"));
    stepEffect();
    // The count starts from 0 and not from the idle value -1, which would give 4.
    EXPECT_EQ(endingOverlayAlpha, 5);
    EXPECT_EQ(party[0].opacity, 249);
    int updates = 1;
    while (!stepEffect()) updates++;
    // One update ran before the loop, hence the + 1; 40 updates of 5 make the 200 below.
    EXPECT_EQ(updates + 1, 40);
    EXPECT_EQ(endingOverlayAlpha, 200);
    // 40 steps of 6 would take off only 240 of 255, but the party must end fully invisible.
    for (const Actor& member : party) EXPECT_EQ(member.opacity, 0);
}

// The ending's title picture is drawn with the tints, at its alpha, over what lies below.
TEST_F(OverlaysTest, TheEndingTitlePictureIsDrawnWithTheTints)
{
    sf::Image red;
    resizeImage(red, {640, 480}, sf::Color::Red);
    sf::Texture title;
    ASSERT_TRUE(title.loadFromImage(red));
    ASSERT_TRUE(sprBgTitle.has_value());
    // The true resets the sprite's texture rectangle to the whole new picture, so it covers the
    // pixel read below.
    sprBgTitle->setTexture(title, true);
    sprBgTitle->setPosition({0, 0});
    // A tint with alpha 0 adds nothing, so the red measured comes from the title alone.
    screenEffects.tintColor = sf::Color(0, 0, 0, 0);
    struct Case {
        int alpha;
        int red;  // drawn over black
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{5, 5}, Case{100, 100}, Case{200, 200}}) {
        endingOverlayAlpha = c.alpha;
        screen->clear(sf::Color::Black);
        drawScreenTints();
        sf::Color got = pixelAt(captureFrame(), 320, 240);
        // Full red at alpha a over black gives about a; the 1 allows for rounding in the blend.
        EXPECT_NEAR(got.r, c.red, 1) << c.alpha;
        EXPECT_EQ(got.g, 0) << c.alpha;
    }
    endingOverlayAlpha = -1;
}

TEST_F(OverlaysTest, TintLiesOverTheSceneAndUnderThePictures)
{
    clearScriptStore();
    loadBuiltInScript();
    scene = scenePlay;
    openingCountdown = -1;
    defeatCounter = -1;
    endingOverlayAlpha = -1;
    currentEvent = 0;           // an event is running
    scriptStepPending = false;
    runningEvent.commandState = commandWait;
    // A wait longer than the eight frames drawn keeps the event running, and with it the tint.
    runningEvent.waitFrames = 100;
    screenEffects.tintColor = sf::Color(10, 200, 30, 255);
    sf::Image white;
    // White takes on the tint colour unchanged when the two are multiplied.
    resizeImage(white, {640, 480}, sf::Color::White);
    sf::Texture fill;
    ASSERT_TRUE(fill.loadFromImage(white));
    ASSERT_TRUE(sprFill.has_value());
    sprFill->setTexture(fill, false);
    setImageOverlay("text_end", 320, 240);
    for (int frame = 0; frame < 7; frame++) runFrameWith({});  // the rise-in is over
    sf::Image shot;
    runFrameWith({}, true, &shot);
    EXPECT_EQ(pixelAt(shot, 320, 240), sf::Color(0, 0, 255)) << "the picture on top";
    EXPECT_EQ(pixelAt(shot, 100, 400), sf::Color(10, 200, 30)) << "the tint over everything else";
    currentEvent = -1;
    screen->clear(sf::Color::Black);
    runFrameWith({}, true, &shot);
    EXPECT_NE(pixelAt(shot, 100, 400), sf::Color(10, 200, 30)) << "drawn only while an event runs";
}

// On the real content: a portrait and the talk window waiting for a click,
// then an opaque tint. Drawn after them, it hides both.
TEST(RealTintTest, TheTintCoversTheTalkWindowAndThePortraits)
{
    GameDir gameDir;
    GameWindow game;
    // 0 switches the frame limit off, so the loop below does not run at playing speed.
    window->setFramerateLimit(0);
    loadTheGame();
    startPlay();
    openingCountdown = -1;
    openingOverlayAlpha = 0;
    fieldAlpha = 255;
    for (ImageOverlay& o : imageOverlays) o.inUse = false;
    clearScriptStore();
    for (const char* line : {"*T", "SETFACE : スライム : 左中", ">スライム >やあ"}) addScriptLine(sjis(line).c_str());
    ASSERT_TRUE(startEvent(sjis("T")));
    // Stops as soon as the message waits for its click; the limit of 60 keeps a message that never
    // opens from hanging the test.
    for (int frame = 0; frame < 60 && !(runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1);
         frame++)
        runFrameWith({});
    ASSERT_EQ(messageWindow.messagePhase, 1) << "the talk window waits for a click";
    const sf::Color tint(10, 200, 30);
    // Same colour with alpha 0: the first shot shows the scene bare, and only the alpha is changed
    // for the second.
    screenEffects.tintColor = sf::Color(tint.r, tint.g, tint.b, 0);
    sf::Image plain;
    runFrameWith({}, true, &plain);
    screenEffects.tintColor.a = 255;
    sf::Image tinted;
    runFrameWith({}, true, &tinted);
    ASSERT_TRUE(saveScreenshot(plain, screenshotPath("talk-untinted.png")));
    // The face of 左中 (around x 220) and the talk window (80..560, 280..440).
    struct Area {
        const char* what;
        unsigned x0, x1, y0, y1;
    };
    for (const Area& a : {Area{"portrait", 150, 290, 120, 270}, Area{"talk window", 90, 550, 290, 430}}) {
        std::set<unsigned> colours;
        int underTint = 0, seen = 0;
        for (unsigned y = a.y0; y < a.y1; y += 6)
            for (unsigned x = a.x0; x < a.x1; x += 6) {
                // Colours are stored as integers because sf::Color has no ordering for std::set.
                colours.insert(pixelAt(plain, x, y).toInteger());
                seen++;
                underTint += pixelAt(tinted, x, y) == tint ? 1 : 0;
            }
        // More than 8 colours show that something was really drawn here; over an empty area the
        // tint check would prove nothing.
        EXPECT_GT(colours.size(), 8u) << a.what << " is drawn";
        EXPECT_EQ(underTint, seen) << a.what << " lies under the tint";
    }
}

}  // namespace
