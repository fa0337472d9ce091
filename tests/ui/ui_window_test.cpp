// UI window widget: click zones, sliding, glow timing, the five-piece frame and label placement.
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "base/frame_state.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "resources/sprites.h"
#include "support/test_support.h"
#include "ui/ui_window.h"

namespace {

// The braces zero the whole struct first, so moveFrames starts at 0 and glow at false unless a
// test sets them. With the defaults the window spans x 100 to 420 and y 100 to 150, which the
// click points below are worked out from. dx is a step per frame and has no effect while the state
// is uiReady.
UiWindow readyWindow(int kind, int x = 100, int y = 100)
{
    UiWindow w{};
    w.kind = kind;
    w.state = uiReady;
    w.x = x;
    w.y = y;
    w.width = 320;
    w.height = 50;
    w.dx = 40;
    w.alpha = 255;
    return w;
}

// One update with a left press at (px, py) this frame, or none.
void updateWith(UiWindow& w, bool click, int px = 0, int py = 0)
{
    // The pointer is global and keeps its value between calls, so all three variables are written
    // every time. Without coordinates the pointer goes to (0, 0), outside the windows used here.
    mouseX = px;
    mouseY = py;
    mouseClicked = click ? 1 : 0;
    updateUiWindow(w);
}

TEST(UiWindowClicks, ZonesIncludeBothEdgesAndLeaveTheMiddleDead)
{
    struct Case {
        int kind;
        int dx, dy;  // click point relative to the window's top-left
        int state;
    };
    // Both edges count, so a 320 wide button accepts offsets 0 to 320. A stepper's zones are the
    // offsets 0 to 56 and 264 to 320, the second starting at 320 - 56, over the full height of 0
    // to 50. The rows sit on the last offset inside and the first one outside, so an off-by-one in
    // either comparison fails.
    const Case cases[] = {
        {uiButton,    0,   0, uiClicked},
        {uiButton,  320,  50, uiClicked},       // right and bottom edges are inside
        {uiButton,  321,  25, uiReady},
        {uiButton,  160,  51, uiReady},
        {uiButton,   -1,  25, uiReady},
        {uiStepper,   0,  25, uiLeftClicked},
        {uiStepper,  56,  25, uiLeftClicked},
        {uiStepper,  57,  25, uiReady},         // between the zones: nothing
        {uiStepper, 160,  25, uiReady},
        {uiStepper, 263,  25, uiReady},
        {uiStepper, 264,  25, uiRightClicked},
        {uiStepper, 320,  50, uiRightClicked},
        {uiStepper, 321,  25, uiReady},
        {uiStepper,  10,  51, uiReady},
        {uiStepper, 300,  -1, uiReady},
    };
    for (const Case& c : cases) {
        // A new window for each row keeps the state and glow of one click out of the next check.
        UiWindow w = readyWindow(c.kind);
        updateWith(w, true, w.x + c.dx, w.y + c.dy);
        EXPECT_EQ(w.state, c.state) << "kind " << c.kind << " at +" << c.dx << ", +" << c.dy;
        // Glow goes with a click that landed: a press in the dead middle or outside must leave it
        // off.
        EXPECT_EQ(w.glow, c.state != uiReady) << "kind " << c.kind << " at +" << c.dx << ", +" << c.dy;
    }
}

TEST(UiWindowClicks, PointerInsideWithoutAPressDoesNothing)
{
    UiWindow w = readyWindow(uiButton);
    // (200, 120) is within the window, so the missing press is the sole reason for the state to
    // stay ready.
    updateWith(w, false, 200, 120);
    EXPECT_EQ(w.state, uiReady);
    EXPECT_FALSE(w.glow);
}

TEST(UiWindowClicks, ClickStateLastsOneFrame)
{
    UiWindow w = readyWindow(uiStepper);
    updateWith(w, true, 110, 120);
    EXPECT_EQ(w.state, uiLeftClicked);
    updateWith(w, false);
    EXPECT_EQ(w.state, uiReady);
    // 410 is 310 pixels into the window, past the 264 where the right zone starts; 110 above was
    // 10 pixels in, on the left.
    updateWith(w, true, 410, 120);
    EXPECT_EQ(w.state, uiRightClicked);
    // The window still holds uiRightClicked from the frame before. One update has to drop that and
    // take the new press, otherwise quick clicks would register every other frame.
    updateWith(w, true, 410, 120);  // clicked again on the very next frame
    EXPECT_EQ(w.state, uiRightClicked);
}

TEST(UiWindowSliding, ClicksWaitForTheFrameAfterTheLastStep)
{
    // With dx at 40 and two frames to go, x runs 20, 60, 100. Both presses during the slide fall
    // inside the window, so it is the sliding state that turns them away, not a miss.
    UiWindow w = readyWindow(uiButton, 20, 100);
    w.state = uiSlidingIn;
    w.moveFrames = 2;
    updateWith(w, true, 100, 120);
    EXPECT_EQ(w.x, 60);
    EXPECT_EQ(w.state, uiSlidingIn);
    updateWith(w, true, 150, 120);  // the last step: arrives, but takes no click
    EXPECT_EQ(w.x, 100);
    EXPECT_EQ(w.state, uiReady);
    EXPECT_FALSE(w.glow);
    // The same press now counts. dx is still 40, so x staying at 100 also shows that a ready
    // window no longer moves.
    updateWith(w, true, 150, 120);
    EXPECT_EQ(w.state, uiClicked);
    EXPECT_EQ(w.x, 100);
}

TEST(UiWindowSliding, SlidingOutHidesAndAHiddenWindowIsNotShown)
{
    // Two steps of 40 take x from 600 through 640 to 680, beyond the right side of a 640 wide
    // screen.
    UiWindow w = readyWindow(uiButton, 600, 100);
    w.state = uiSlidingOut;
    w.moveFrames = 2;
    // The test clears the flag before each update, so a true value can only have been set by the
    // update that follows.
    anyUiWindowShown = false;
    updateWith(w, false);
    EXPECT_TRUE(anyUiWindowShown);
    anyUiWindowShown = false;
    updateWith(w, false);
    EXPECT_EQ(w.state, uiHidden);
    EXPECT_EQ(w.x, 680);
    EXPECT_TRUE(anyUiWindowShown) << "shown at the start of the frame it left in";
    anyUiWindowShown = false;
    // (690, 120) lies inside the window's box at x 680, so the click is ignored because the window
    // is hidden.
    updateWith(w, true, 690, 120);
    EXPECT_FALSE(anyUiWindowShown);
    EXPECT_EQ(w.state, uiHidden);
    EXPECT_EQ(w.x, 680);
}

// A window of the real size with the drawing globals set up as loading leaves them.
class UiWindowDrawTest : public ::testing::Test {
protected:
    GameWindow game;
    // An SFML sprite keeps a pointer to its texture, not a copy. The pictures are therefore
    // members, which live through the whole test body, rather than locals of SetUp.
    sf::Texture framePicture;
    sf::Texture cursorPicture;

    // Colours of the test frame picture: each corner, each edge and the centre differ.
    static constexpr std::uint8_t cornerTL = 10, cornerTR = 20, cornerBL = 30, cornerBR = 40;
    static constexpr std::uint8_t edgeTop = 50, edgeBottom = 60, edgeLeft = 70, edgeRight = 80, centre = 90;

    // Corners are tested before edges because a corner pixel satisfies two edge conditions. For
    // example (2, 637) is both left and bottom and must give cornerBL, 30, not edgeBottom, 60. The
    // border is 4 pixels wide on each side, so the far one covers 636 to 639.
    static std::uint8_t frameShade(unsigned x, unsigned y)
    {
        bool left = x < 4, right = x >= 636, top = y < 4, bottom = y >= 636;
        if (top && left) return cornerTL;
        if (top && right) return cornerTR;
        if (bottom && left) return cornerBL;
        if (bottom && right) return cornerBR;
        if (top) return edgeTop;
        if (bottom) return edgeBottom;
        if (left) return edgeLeft;
        if (right) return edgeRight;
        return centre;
    }

    void SetUp() override
    {
        window->setFramerateLimit(0);
        ASSERT_TRUE(resizeRenderTexture(*fillCanvas, {640, 480}));
        // SFML multiplies a sprite's colour by its texture, so a white canvas lets a tint through
        // unchanged. display() must follow the clear before the texture can be used.
        fillCanvas->clear(sf::Color::White);
        fillCanvas->display();
        ASSERT_TRUE(sprFill && sprWindow && sprPageCursor);
        sprFill->setTexture(fillCanvas->getTexture(), false);

        sf::Image frame;
        resizeImage(frame, {640, 640});
        for (unsigned y = 0; y < 640; y++)
            for (unsigned x = 0; x < 640; x++) setPixelAt(frame, x, y, sf::Color(frameShade(x, y), 0, 0));
        ASSERT_TRUE(framePicture.loadFromImage(frame));
        // Passing true resets the sprite's rectangle to the full picture; the fill sprite above
        // passes false and keeps the rectangle it has.
        sprWindow->setTexture(framePicture, true);

        // Left half red, right half green: a turned arrow shows green on its left.
        sf::Image cursor;
        resizeImage(cursor, {80, 80}, sf::Color::Red);
        for (unsigned y = 0; y < 80; y++)
            for (unsigned x = 40; x < 80; x++) setPixelAt(cursor, x, y, sf::Color::Green);
        ASSERT_TRUE(cursorPicture.loadFromImage(cursor));
        sprPageCursor->setTexture(cursorPicture, true);
        // The origin is the middle of the 80 pixel picture, so turning and scaling leave the
        // arrow's centre in place.
        sprPageCursor->setOrigin({40, 40});
        screen->clear(sf::Color::Black);
    }
};

TEST_F(UiWindowDrawTest, FrameTakesEachCornerFromItsOwnCornerOfThePicture)
{
    UiWindow w = readyWindow(uiButton, 100, 100);
    EXPECT_TRUE(drawUiWindowFrame(w));
    sf::Image shot = captureFrame();
    struct Probe {
        int x, y;
        std::uint8_t shade;
        const char* what;
    };
    // The drawn frame covers x 100 to 419 and y 100 to 149, one pixel less than the click area,
    // which also takes 420 and 150. The 4 pixel border is not scaled, so the centre runs from 104
    // to 415 and from 104 to 145. Shade 0 stands for the black background.
    const Probe probes[] = {
        {100, 100, cornerTL,   "top-left corner"},
        {419, 100, cornerTR,   "top-right corner"},
        {100, 149, cornerBL,   "bottom-left corner"},
        {419, 149, cornerBR,   "bottom-right corner"},
        {260, 101, edgeTop,    "top edge"},
        {260, 148, edgeBottom, "bottom edge"},
        {101, 125, edgeLeft,   "left edge"},
        {418, 125, edgeRight,  "right edge"},
        {104, 104, centre,     "centre, first pixel"},
        {415, 145, centre,     "centre, last pixel"},
        { 99, 100, 0,          "left of the window"},
        {420, 149, 0,          "right of the window"},
        {260, 150, 0,          "below the window"},
    };
    for (const Probe& p : probes) EXPECT_EQ(pixelAt(shot, p.x, p.y), sf::Color(p.shade, 0, 0)) << p.what;
}

TEST_F(UiWindowDrawTest, HiddenWindowDrawsNothing)
{
    UiWindow w = readyWindow(uiButton, 100, 100);
    w.state = uiHidden;
    // Glow is switched on so that the test also catches a halo drawn around a hidden window.
    w.glow = true;
    EXPECT_FALSE(drawUiWindowFrame(w));
    sf::Image shot = captureFrame();
    // The grid reaches 10 pixels past the top left corner, more than the halo's 7. ASSERT stops at
    // the first wrong pixel instead of reporting up to 2736 of them.
    for (int y = 90; y < 160; y += 3)
        for (int x = 90; x < 430; x += 3) ASSERT_EQ(pixelAt(shot, x, y), sf::Color::Black) << x << ", " << y;
}

TEST_F(UiWindowDrawTest, GlowShowsFromTheClickFrameForEightFrames)
{
    UiWindow w = readyWindow(uiButton, 100, 100);
    // Drawing does not advance the glow, only updateWith does, so several probes can look at the
    // same frame. The clear removes the halo left by the previous probe.
    auto haloAt = [&](int x, int y) {
        screen->clear(sf::Color::Black);
        drawUiWindowFrame(w);
        return pixelAt(captureFrame(), x, y);
    };
    updateWith(w, true, 200, 120);  // frame k
    EXPECT_TRUE(w.glow);
    // The click frame plus these seven make the eight frames of glow.
    for (int frame = 1; frame <= 7; frame++) {
        updateWith(w, false);
        EXPECT_TRUE(w.glow) << "frame k + " << frame;
    }
    // (93, 93) is 7 pixels out from the corner at 100. Blending 200/255 of the colour over black
    // gives about (183, 145, 105), and the tolerance of 2 allows for rounding. On the far side the
    // last frame pixel is (419, 149), so the matching probe is (426, 156).
    sf::Color halo = haloAt(93, 93);
    EXPECT_NEAR(halo.r, 234 * 200 / 255, 2);
    EXPECT_NEAR(halo.g, 186 * 200 / 255, 2);
    EXPECT_NEAR(halo.b, 134 * 200 / 255, 2);
    EXPECT_EQ(haloAt(92, 92), sf::Color::Black) << "seven pixels, no more";
    EXPECT_EQ(haloAt(426, 156), halo);
    updateWith(w, false);  // frame k + 8
    EXPECT_FALSE(w.glow);
    EXPECT_EQ(haloAt(93, 93), sf::Color::Black);
}

TEST_F(UiWindowDrawTest, StepperArrowsSitInTheMiddleOfTheirZonesFacingOut)
{
    UiWindow w = readyWindow(uiStepper, 100, 100);
    // The empty label leaves the arrows alone on the screen. Their centres are 28 pixels in from
    // each side, half of a 56 pixel zone: x 128 on the left and 392 on the right.
    drawStepperContent(w, "", 27);
    sf::Image shot = captureFrame();
    // Left arrow centred at (x + 28, y + 25), turned: green on its left.
    EXPECT_EQ(pixelAt(shot, 118, 125), sf::Color::Green);
    EXPECT_EQ(pixelAt(shot, 137, 125), sf::Color::Red);
    // Right arrow centred at (x + w - 28, y + 25), unturned.
    EXPECT_EQ(pixelAt(shot, 383, 125), sf::Color::Red);
    EXPECT_EQ(pixelAt(shot, 401, 125), sf::Color::Green);
    // Half size: 40 pixels across.
    EXPECT_EQ(pixelAt(shot, 128 - 21, 125), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 128 + 21, 125), sf::Color::Black);
    EXPECT_EQ(pixelAt(shot, 128, 125 - 21), sf::Color::Black);
    // Label text starts 8 pixels in from the window's corner on both axes.
    const UiTextOrigin origin = uiTextOriginOf(w);
    EXPECT_EQ(origin.x, 108);
    EXPECT_EQ(origin.y, 108);
}

TEST(UiText, LabelIsCentredByItsShiftJisByteLength)
{
    struct Case {
        const char* text;  // UTF-8 here
        unsigned size;
        float shift;       // size × Shift-JIS bytes / 4, truncated
    };
    // Counting bytes makes a one-byte character half as wide as a two-byte one. The third row has
    // four wide characters and seven narrow ones, 15 bytes, so 27 × 15 / 4 = 101.25 and the shift
    // is 101.
    const Case cases[] = {
        {"ゲームスタート",     27,  94},  // 14 bytes: 94.5
        {"リトライ",           27,  54},
        {"ＢＧＭ /  60 ％",    27, 101},  // 15 bytes, mixed widths
        {"効果音 / 100 ％",    27, 101},
        {"A",                  21,   5},
        {"",                   27,   0},
    };
    sf::Font font;
    // The global points at a local font, so it is reset at the end of the test. The loop uses
    // EXPECT, which does not return early, so that reset is reached after a failed check too.
    gameFont = &font;
    const UiTextOrigin origin = {118, 208, 255};
    for (const Case& c : cases) {
        // The offsets 152 and 3 are added to the origin before the shift is taken off: the first
        // row lands at x 118 + 152 - 94 = 176 and y 208 + 3 = 211.
        sf::Text label = makeUiText(origin, sjis(c.text), sf::Color(80, 80, 200), c.size, 152.0f, 3.0f);
        EXPECT_FLOAT_EQ(label.getPosition().x, 118.0f + 152.0f - c.shift) << c.text;
        EXPECT_FLOAT_EQ(label.getPosition().y, 211.0f) << c.text;
        EXPECT_EQ(label.getCharacterSize(), c.size) << c.text;
        EXPECT_EQ(label.getString(), wideFromSjis(sjis(c.text))) << c.text;
    }
    gameFont = nullptr;
}

TEST(UiText, ColourKeepsItsHueAndTakesTheLowByteOfTheAlpha)
{
    sf::Font font;
    gameFont = &font;
    const struct {
        int alpha;
        // Only the low eight bits of the alpha survive: 300 - 256 = 44, and -1 becomes 255. The
        // colour passed in has an alpha of 17, which must not show up in the result.
        std::uint8_t drawn;
    } cases[] = {{255, 255}, {0, 0}, {128, 128}, {300, 44}, {-1, 255}};
    for (const auto& c : cases) {
        sf::Text label = makeUiText({0, 0, c.alpha}, sjis("ゲーム終了"), sf::Color(80, 80, 200, 17), 27, 0, 0);
        EXPECT_EQ(label.getFillColor(), sf::Color(80, 80, 200, c.drawn)) << c.alpha;
    }
    gameFont = nullptr;
}

}  // namespace
