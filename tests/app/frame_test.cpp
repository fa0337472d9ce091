// The frame loop: window events into mouse state, clickedIn, caption, frame rate, closing.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/frame.h"
#include "app/loading.h"
#include "audio/music.h"
#include "base/text.h"
#include "field/field_draw.h"
#include "script/event_script.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "ui/start_play.h"
#include "ui/title_menu.h"

// After SFML: Xlib defines None and friends as macros.
#include <X11/Xlib.h>

namespace {

class FrameTest : public ::testing::Test {
protected:
    ScratchDir dir;  // no game files: the loading scene only draws its caption
    GameWindow game;
};

TEST_F(FrameTest, EventsBecomeTheMouseState)
{
    struct Case {
        const char* what;
        std::vector<InputEvent> events;
        int x, y, down, clicked;
    };
    // Each case starts from the pointer resting at (1, 1) with the button up.
    const Case cases[] = {
        {"left press", {pressEvent(30, 40)}, 30, 40, 1, 1},
        {"several presses: the last wins", {pressEvent(5, 6), releaseEvent(5, 6), pressEvent(70, 80)}, 70, 80, 1, 1},
        {"a move after the press wins", {pressEvent(5, 6), moveEvent(9, 9)}, 9, 9, 1, 1},
        {"press then release in one frame still clicks", {pressEvent(5, 6), releaseEvent(50, 60)}, 5, 6, 0, 1},
        {"right press", {pressEvent(30, 40, sf::Mouse::Button::Right)}, 1, 1, 0, 0},
        {"middle press", {pressEvent(30, 40, sf::Mouse::Button::Middle)}, 1, 1, 0, 0},
        {"move only", {moveEvent(200, 300)}, 200, 300, 0, 0},
        {"other events", {plainEvent(inputFocusLost), plainEvent(inputMouseEntered)}, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        runFrameWith({moveEvent(1, 1), releaseEvent(1, 1)});
        runFrameWith(c.events);
        EXPECT_EQ(mouseX, c.x) << c.what;
        EXPECT_EQ(mouseY, c.y) << c.what;
        EXPECT_EQ(mouseDown, c.down) << c.what;
        EXPECT_EQ(mouseClicked, c.clicked) << c.what;
    }
}

TEST_F(FrameTest, HoldingAndLeavingTheWindow)
{
    runFrameWith({pressEvent(10, 10)});
    runFrameWith({moveEvent(20, 20)});
    EXPECT_EQ(mouseDown, 1);
    EXPECT_EQ(mouseClicked, 0);  // a click lasts one frame
    runFrameWith({pressEvent(30, 30), plainEvent(inputMouseLeft)});
    EXPECT_EQ(mouseDown, 0);
    EXPECT_EQ(mouseClicked, 1);  // leaving does not take the click back
    runFrameWith({releaseEvent(900, 900)});
    EXPECT_EQ(mouseDown, 0);
    EXPECT_EQ(mouseX, 30);
    runFrameWith({pressEvent(40, 40), releaseEvent(41, 41, sf::Mouse::Button::Right)});
    EXPECT_EQ(mouseDown, 1);
}

TEST_F(FrameTest, ClickedInIncludesBothEdges)
{
    struct Case {
        int px, py;
        int x, y, w, h;
        bool inside;
    };
    const Case cases[] = {
        {10, 10, 10, 10, 0, 0, true},   {10, 10, 10, 10, 5, 5, true},  {15, 15, 10, 10, 5, 5, true},
        {16, 15, 10, 10, 5, 5, false},  {15, 16, 10, 10, 5, 5, false}, {9, 12, 10, 10, 5, 5, false},
        {12, 9, 10, 10, 5, 5, false},
    };
    for (const Case& c : cases) {
        runFrameWith({pressEvent(c.px, c.py)});
        EXPECT_EQ(clickedIn(c.x, c.y, c.w, c.h), c.inside) << c.px << "," << c.py;
    }
    runFrameWith({moveEvent(12, 12)});
    EXPECT_FALSE(clickedIn(10, 10, 5, 5));  // pointer inside, but no press this frame
}

TEST_F(FrameTest, CaptionShowsTheRateWithTwoDecimals)
{
    EXPECT_EQ(captionFor(59.98f), "Hollowmarch / FPS : 59.98");
    EXPECT_EQ(captionFor(0.0f), "Hollowmarch / FPS : 0.00");
    EXPECT_EQ(captionFor(7.5f), "Hollowmarch / FPS : 7.50");
    EXPECT_EQ(captionFor(120.0f), "Hollowmarch / FPS : 120.00");
}

TEST_F(FrameTest, RateIsFirstMeasuredOnTheSixtyFirstFrame)
{
    for (int frame = 1; frame <= 60; frame++) measureFrameRate(20);
    EXPECT_FLOAT_EQ(fps, 0.0f);
    measureFrameRate(20);  // the first period holds 61 frames of 20 ms
    EXPECT_FLOAT_EQ(fps, 1000.0f / (1220.0f / 60.0f));
    for (int frame = 1; frame <= 59; frame++) measureFrameRate(10);
    EXPECT_FLOAT_EQ(fps, 1000.0f / (1220.0f / 60.0f));
    measureFrameRate(10);  // later periods hold 60
    EXPECT_FLOAT_EQ(fps, 100.0f);
}

TEST_F(FrameTest, FocusIsTakenEveryFrame)
{
    runFrameWith({}, false);
    EXPECT_FALSE(windowFocused);
    runFrameWith({}, true);
    EXPECT_TRUE(windowFocused);
}

TEST_F(FrameTest, RunningFadeAdvancesOncePerFrame)
{
    startMusicFadeOut();
    runFrameWith({});
    runFrameWith({});
    EXPECT_NEAR(musicFadeLevel, 100.0f - 2 * 5.0f / 3.0f, 0.001f);
    musicFadeStep = -1.0f;
    runFrameWith({});
    EXPECT_NEAR(musicFadeLevel, 100.0f - 2 * 5.0f / 3.0f, 0.001f);
}

TEST_F(FrameTest, ClosingSkipsTheRestOfTheFrame)
{
    runFrameWith({});
    int stageBefore = loadStage;
    EXPECT_FALSE(runFrameWith({pressEvent(3, 3), plainEvent(inputClosed), moveEvent(8, 9)}));
    EXPECT_FALSE(window->isOpen());
    EXPECT_EQ(loadStage, stageBefore);  // the scene did not run
    EXPECT_EQ(mouseX, 8);               // events after the close are still read
}

// Sends the game window a burst of pointer moves and then `last`, through the
// X server, as a fast hand and a press would arrive.
void sendBurstThen(XEvent last, int moves)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    Window target = (Window)nativeWindowHandle(*window);
    for (int i = 0; i < moves; i++) {
        XEvent move{};
        move.xmotion.type = MotionNotify;
        move.xmotion.window = target;
        move.xmotion.x = 5 + i % 7;
        move.xmotion.y = 5;
        move.xmotion.same_screen = True;
        XSendEvent(display, target, False, NoEventMask, &move);
    }
    last.xany.window = target;
    XSendEvent(display, target, False, NoEventMask, &last);
    XSync(display, False);
    XCloseDisplay(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // delivered to the game's connection
}

// The game's own loop reads every pending event, however many wait: what
// comes behind a burst of moves belongs to this frame, not the next.
TEST_F(FrameTest, EveryPendingEventIsReadInItsFrame)
{
    runFrameWith({});  // the window's own start-up events are gone
    XEvent press{};
    press.xbutton.type = ButtonPress;
    press.xbutton.button = Button1;
    press.xbutton.x = 123;
    press.xbutton.y = 45;
    press.xbutton.same_screen = True;
    sendBurstThen(press, 200);
    FrameInput input;
    collectFrameInput(*window, input);
    ASSERT_TRUE(runFrame(input));
    // Not mouseDown: another test's window opening over this one on the
    // shared display sends a real leave event, which lifts the button.
    EXPECT_EQ(mouseClicked, 1);
    EXPECT_EQ(mouseX, 123);
    EXPECT_EQ(mouseY, 45);

    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    XCloseDisplay(display);
    sendBurstThen(close, 200);
    collectFrameInput(*window, input);
    EXPECT_FALSE(runFrame(input));
    EXPECT_FALSE(window->isOpen());
}

TEST_F(FrameTest, FrameDrawsIntoTheRealWindow)
{
    // With a font, the first frame loads it and draws the loading caption at (8, 440).
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    sf::Image shot;
    ASSERT_TRUE(runFrameWith({}, true, &shot));
    ASSERT_EQ(shot.getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(scene, sceneLoading);
    int lit = 0;
    int stray = 0;
    for (unsigned x = 0; x < 640; x++)
        for (unsigned y = 0; y < 480; y++) {
            bool inCaption = x >= 8 && x < 200 && y >= 440 && y < 475;
            if (pixelAt(shot, x, y) == sf::Color::Black) continue;
            if (inCaption) lit++;
            else stray++;
        }
    EXPECT_GT(lit, 100) << "the caption's letters";
    EXPECT_EQ(stray, 0) << "pixels drawn outside the caption";
}

// The script's return to the title is asked from below the frame loop, which
// carries it out as soon as the script's step returns: the title's music
// starts and the script's pictures are gone in the frame of the line, whether
// it ran as the frame's pending step or chained inside the script's update.
TEST(SceneRequestTest, TheTitleIsSetUpInTheFrameOfTheScriptLine)
{
    GameDir gameDir;
    GameWindow game;
    window->setFramerateLimit(0);
    loadTheGame();
    const std::vector<std::string> endings[] = {
        {"SYSTEM : タイトル画面"},                 // the frame's pending step
        {"PLAYSE : 操作", "SYSTEM : タイトル画面"},  // chained behind the sound
    };
    for (const std::vector<std::string>& ending : endings) {
        const std::string& what = ending.front();
        startPlay();
        openingCountdown = -1;
        clearScriptStore();
        // The title picture laid over the whole frame, so the frame shows whether it is still drawn.
        std::vector<std::string> lines = {"*T", "IMGSET : bg_title : 320 : 240", "WAIT : 0 : 30"};
        lines.insert(lines.end(), ending.begin(), ending.end());
        for (const std::string& line : lines) addScriptLine(sjis(line.c_str()).c_str());
        ASSERT_TRUE(startEvent(sjis("T")));
        sf::Image before, at;
        for (int frame = 0; frame < 100 && scene == scenePlay; frame++) {
            before = at;
            runFrameWith({}, true, &at);
        }
        ASSERT_EQ(scene, sceneTitle) << what;
        EXPECT_EQ(currentMusicLabel, sjis("タイトル")) << what;
        EXPECT_EQ(menuStart.x, -330) << what << ": set up, not yet moved by a title frame";
        int changed = 0;
        for (unsigned y = 0; y < 480; y += 16)
            for (unsigned x = 0; x < 640; x += 16) changed += pixelAt(at, x, y) != pixelAt(before, x, y) ? 1 : 0;
        EXPECT_GT(changed, 40 * 30 / 2) << what << ": the picture over everything is gone in that frame";
    }
}

}  // namespace
