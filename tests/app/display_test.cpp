// Bigger pictures: whole scales, fullscreen on a larger screen, F11 and
// Alt+Enter while the game goes on, the mouse through the bars, display.cfg.
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/VideoMode.hpp>

#include "app/desktop.h"
#include "app/command_line.h"
#include "app/display.h"
#include "audio/music.h"
#include "base/file_calls.h"
#include "battle/battle_flow.h"
#include "script/event_script.h"
#include "field/actors.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "support/window_pixels.h"
#include "ui/title_menu.h"
#include "ui/ui_window.h"

namespace {

// A frame with events in game pixels, as the window shows the game now.
void playFrame(const std::vector<InputEvent>& events)
{
    // inWindowPixels moves each event through the picture as it stands now, so the same game
    // coordinates work at 1x, enlarged or in fullscreen. Tests that aim at the bars call
    // runFrameWith instead, with raw window pixels.
    runFrameWith(inWindowPixels(events));
}

// A negative currentEvent means no event runs, so that is tested first and runningEvent is not
// looked at then. The other two conditions tell a message that can take its click from one in
// another phase.
bool messageWaiting()
{
    return currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
}

// Clicks each message as soon as it takes a click, until no event runs.
bool clickThroughEvents(int limit)
{
    // The click is a press and a release in one frame. Frames without a waiting message pass
    // empty, so the event's other commands can run their course. The limit turns an event that
    // hangs into a failed test rather than an endless one.
    for (int frame = 0; frame < limit && currentEvent >= 0; frame++)
        playFrame(messageWaiting() ? std::vector<InputEvent>{pressEvent(320, 240), releaseEvent(320, 240)}
                                   : std::vector<InputEvent>{});
    // Tells a finished event from a loop that ran out of frames.
    return currentEvent < 0;
}

// Turns a party member's position into game pixels by multiplying by 32 and cutting off the
// fraction: x = 5.5 gives 176. The result belongs in playFrame, which still maps it to the window.
sf::Vector2i memberOnScreen(int member)
{
    return {(int)(party[member].x * 32), (int)(party[member].y * 32)};
}

// Opens the game window again as this choice, the game going on inside it.
void reopenWindow(bool fullscreen, int scale)
{
    // openGameWindow is handed just the window, so the wanted mode and scale must stand in
    // displayChoice before the call.
    displayChoice = {fullscreen, scale};
    openGameWindow(*window);
}

// True when `big` is `small` with every pixel repeated into an s × s block
// whose first lies at (left, top), and black everywhere else.
::testing::AssertionResult showsScaled(const sf::Image& big, const sf::Image& small, int s, int left, int top)
{
    sf::Vector2u size = big.getSize();
    for (unsigned y = 0; y < size.y; y++)
        for (unsigned x = 0; x < size.x; x++) {
            // Integer division cuts toward zero, so with s = 2 and left = 160 the bar pixel x =
            // 159 also gives fx = 0. That is why the next line compares x and y with left and top
            // besides checking fx and fy.
            int fx = ((int)x - left) / s, fy = ((int)y - top) / s;
            // The upper bounds find the right and bottom bars: at 2x from 160, x = 1439 gives fx =
            // 639, the last column, and x = 1440 gives 640, which is outside.
            bool inside = (int)x >= left && (int)y >= top && fx < (int)small.getSize().x && fy < (int)small.getSize().y;
            // The small picture is read just for pixels inside it, since fx or fy on a bar can lie
            // beyond its size.
            sf::Color want = inside ? pixelAt(small, (unsigned)fx, (unsigned)fy) : sf::Color::Black;
            sf::Color got = pixelAt(big, x, y);
            // Alpha is left out of the comparison. The first difference ends the search, so a
            // failure names one pixel and not thousands.
            if (got.r != want.r || got.g != want.g || got.b != want.b)
                return ::testing::AssertionFailure()
                       << "window pixel (" << x << ", " << y << ") is " << (int)got.r << "," << (int)got.g << ","
                       << (int)got.b << " where " << (inside ? "the frame" : "the bar") << " has " << (int)want.r
                       << "," << (int)want.g << "," << (int)want.b;
        }
    return ::testing::AssertionSuccess();
}

// True when at least one pixel is not black. Alpha is skipped, because an opaque black picture has
// it set everywhere; an image of size zero counts as black.
bool hasColour(const sf::Image& image)
{
    // SFML stores four bytes to a pixel in the order red, green, blue, alpha, hence the step of 4
    // and the three offsets below.
    const std::uint8_t* p = image.getPixelsPtr();
    for (size_t i = 0; i < (size_t)image.getSize().x * image.getSize().y; i++)
        if (p[4 * i] != 0 || p[4 * i + 1] != 0 || p[4 * i + 2] != 0) return true;
    return false;
}

// Builds the press alone, with no release after it. The alt flag is what tells Alt+Enter from a
// plain Return.
InputEvent keyEvent(sf::Keyboard::Key code, bool alt = false)
{
    InputEvent e;
    e.kind = inputKeyPressed;
    e.key = code;
    e.alt = alt;
    return e;
}

// One monitor of w × h and no work area: the window may use nine tenths of each side.
Desktop oneMonitor(int w, int h, int scale = 1)
{
    // The braces give the fields not named below their defaults, and a test that wants a work area
    // sets it on the returned value. With 1600 × 1200 and no work area, a window may use 1440 ×
    // 1080.
    Desktop desktop{};
    desktop.screen = {0, 0, w, h};
    desktop.monitors[0] = {0, 0, w, h};
    desktop.monitorCount = 1;
    desktop.scale = scale;
    return desktop;
}

// stat succeeds for a folder as well as for a file, so this tells whether the name is taken, not
// whether it can be read.
bool fileExists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

// Resizes the window as a player would and runs the game's own frames until
// its loop has read the resize (at most 100 frames).
void resizeWindowTo(unsigned w, unsigned h)
{
    // This only asks the window system for the new size. The resize comes back later as an event,
    // which is why frames have to run before the layout changes.
    window->setSize(sf::Vector2u(w, h));
    static FrameInput input;
    // The loop watches displayLayout and not the window's own size, because the layout changes
    // once the game has handled the event. Nothing is reported when the frames run out, so callers
    // check the layout themselves.
    for (int frame = 0; frame < 100 && (displayLayout.windowWidth != (int)w || displayLayout.windowHeight != (int)h); frame++) {
        collectFrameInput(*window, input);
        runFrame(input);
        // The pause gives the window system time to answer; without it a hundred frames could pass
        // before the event arrives.
        usleep(10 * 1000);
    }
}

// The title after loading, its windows slid in and standing.
void reachStandingTitle()
{
    loadTheGame();
    // Stops as soon as the start window is ready, and after 60 frames at the latest.
    for (int frame = 0; frame < 60 && menuStart.state != uiReady; frame++) runFrameWith({});
    // A failed ASSERT leaves just this helper; the test that called it carries on and reports its
    // own failures too.
    ASSERT_EQ(menuStart.state, uiReady);
    // Ten more frames let the picture come to rest. Later screenshots are compared pixel by pixel
    // with an earlier one, so anything still moving would make them differ.
    for (int frame = 0; frame < 10; frame++) runFrameWith({});
}

TEST(DisplayTest, AWholeScaleRepeatsEveryPixelOfTheFrame)
{
    // Declared before the window, so it is destroyed after it.
    GameDir dir;
    GameWindow game;
    reachStandingTitle();
    sf::Image one;
    // This 1x picture is the reference for every larger one below, which works because the title
    // stands still between the shots.
    runFrameWith({}, true, &one);
    ASSERT_EQ(one.getSize(), sf::Vector2u(640, 480));
    // An all-black reference would match an all-black window at any scale, and the comparisons
    // below would prove nothing.
    ASSERT_TRUE(hasColour(one));
    EXPECT_EQ(frameCanvas->getSize(), sf::Vector2u(0, 0)) << "at 1x the frame canvas is never made";
    for (int s : {2, 3}) {
        reopenWindow(false, s);
        // The canvas keeps the game's own size at both scales: the frame is drawn at 640 × 480 and
        // enlarged on its way to the window.
        EXPECT_EQ(frameCanvas->getSize(), sf::Vector2u(640, 480)) << "scale " << s;
        sf::Image shot;
        runFrameWith({}, true, &shot);
        ASSERT_EQ(shot.getSize(), sf::Vector2u(640 * s, 480 * s));
        // The window is exactly s times the frame, so the picture starts at (0, 0) and there are
        // no bars.
        EXPECT_TRUE(showsScaled(shot, one, s, 0, 0)) << "scale " << s;
        if (s == 3) {
            EXPECT_TRUE(saveScreenshot(shot, screenshotPath("title-3x.png")));
        }
    }
    // By now the canvas exists, so this also shows that having used it changes nothing when the
    // window returns to 1x.
    reopenWindow(false, 1);
    sf::Image again;
    runFrameWith({}, true, &again);
    EXPECT_TRUE(showsScaled(again, one, 1, 0, 0)) << "back at 1x the frame is today's again";
}

// The player makes the window 1600 × 1200: 2x from (160, 120), the scale
// remembered, and the bars click nothing.
TEST(DisplayTest, AResizedWindowTakesTheLargestWholeScaleAndItsBarsClickNothing)
{
    LinkedGameFiles files;  // display.cfg lands in the scratch folder
    GameWindow game;
    reachStandingTitle();
    sf::Image one;
    runFrameWith({}, true, &one);
    resizeWindowTo(1600, 1200);  // read by the game's own loop
    // 1600 / 640 and 1200 / 480 are both 2.5, which gives scale 2 and a picture of 1280 × 960. The
    // 320 columns and 240 rows left over are halved into the bars: 160 and 120.
    EXPECT_EQ(displayLayout.scale, 2);
    EXPECT_EQ(displayLayout.left, 160);
    EXPECT_EQ(displayLayout.top, 120);
    // The resize itself has written the file. What is kept is the scale, not the window's size, so
    // these bars do not come back at the next start.
    std::vector<char> saved = readFile(displayConfigFile);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "fullscreen=0\nscale=2\n");
    sf::Image big;
    runFrameWith({}, true, &big);
    EXPECT_TRUE(saveScreenshot(big, screenshotPath("resized-1600x1200.png")));
    ASSERT_EQ(big.getSize(), sf::Vector2u(1600, 1200));
    EXPECT_TRUE(showsScaled(big, one, 2, 160, 120));

    // The start window's middle row, on the left bar, on the top bar, on the right bar.
    const int row = menuStart.y + menuStart.height / 2;
    // Each point leaves the picture along one axis and keeps a coordinate inside it on the other:
    // x = 100 is left of 160, y = 60 is above 120, and x = 1500 is past the last column, 1439. A
    // test of one axis alone would let some of them through.
    for (sf::Vector2i bar : {sf::Vector2i(100, 120 + 2 * row), sf::Vector2i(160 + 2 * 270, 60),
                             sf::Vector2i(1500, 120 + 2 * row)}) {
        // The press and the release go in separate frames, so the button state can be looked at
        // between them, and the title gets the chance to choose on either.
        runFrameWith({moveEvent(bar.x, bar.y), pressEvent(bar.x, bar.y)});
        EXPECT_EQ(mouseClicked, 0) << bar.x << ", " << bar.y;
        EXPECT_EQ(mouseDown, 0);
        runFrameWith({releaseEvent(bar.x, bar.y)});
        EXPECT_EQ(titleChoice, titleNothingChosen);
    }
    // A drag from an empty spot of the picture over the bars holds to its edges.
    runFrameWith({pressEvent(160 + 2 * 600, 120 + 2 * 20)});
    EXPECT_EQ(mouseX, 600);
    EXPECT_EQ(mouseY, 20);
    EXPECT_EQ(mouseDown, 1);
    // While the button is held, positions outside are pulled to the nearest edge: (3, 7) lies left
    // of and above the picture and becomes (0, 0).
    runFrameWith({moveEvent(3, 7)});
    EXPECT_EQ(mouseX, 0);
    EXPECT_EQ(mouseY, 0);
    // Unclamped, this would be game pixel (719, 539); it is held to the last one, (639, 479).
    runFrameWith({moveEvent(1599, 1199)});
    EXPECT_EQ(mouseX, 639);
    EXPECT_EQ(mouseY, 479);
    // Here x is inside, in the first column, and y alone is clamped: (1100 - 120) / 2 = 490
    // becomes 479.
    runFrameWith({moveEvent(161, 1100)});
    EXPECT_EQ(mouseX, 0);
    EXPECT_EQ(mouseY, 479);
    // A release counts on the bars although a press does not; otherwise a drag that ended there
    // would leave the button down.
    runFrameWith({releaseEvent(1599, 1199)});
    EXPECT_EQ(mouseDown, 0);
    EXPECT_EQ(titleChoice, titleNothingChosen);

    // A window a little larger than the frame: 1×, drawn straight in, bars around it.
    resizeWindowTo(800, 600);
    // 800 / 640 is 1.25, which rounds down to 1, leaving 160 columns and 120 rows to share between
    // the bars.
    ASSERT_EQ(displayLayout.scale, 1);
    sf::Image framed;
    runFrameWith({}, true, &framed);
    EXPECT_TRUE(showsScaled(framed, one, 1, 80, 60));

    // A screen too small for the frame: the picture shrinks to fit, the aspect kept.
    resizeWindowTo(480, 300);
    // Scale 0 marks a picture shrunk below the game's size. The height decides here: 300 rows
    // allow 300 * 640 / 480 = 400 columns, and the 80 left over make bars of 40.
    ASSERT_EQ(displayLayout.scale, 0);
    EXPECT_EQ(displayLayout.left, 40);
    EXPECT_EQ(displayLayout.width, 400);
    sf::Image small;
    runFrameWith({}, true, &small);
    EXPECT_TRUE(saveScreenshot(small, screenshotPath("resized-480x300.png")));
    // Several game pixels share one window pixel now, so showsScaled cannot be used. The bar and
    // the picture are cut out separately, and each is tested just for being black or not.
    sf::Image left, picture;
    resizeImage(left, {40, 300});
    ASSERT_TRUE(copyImage(left, small, 0, 0, sf::IntRect({0, 0}, {40, 300})));
    resizeImage(picture, {400, 300});
    ASSERT_TRUE(copyImage(picture, small, 0, 0, sf::IntRect({40, 0}, {400, 300})));
    EXPECT_FALSE(hasColour(left)) << "the bar is black";
    EXPECT_TRUE(hasColour(picture));
    // The layout's scale is 0, but the file says 1: readDisplayConfig refuses a 0 as a bad file,
    // so it must not be written.
    saved = readFile(displayConfigFile);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "fullscreen=0\nscale=1\n");
    resizeWindowTo(1600, 1200);

    // The start window where the picture shows it: its first and last game pixels.
    sf::Vector2i edge = windowPixelOf(menuStart.x + menuStart.width, row);
    runFrameWith({pressEvent(edge.x + 1, edge.y + 1), releaseEvent(edge.x + 1, edge.y + 1)});
    EXPECT_EQ(mouseX, menuStart.x + menuStart.width);
    EXPECT_EQ(titleChoice, titleStartChosen);
}

// F11 twice during loading; F11 and Alt+Enter twice each during the opening's
// message; F11 during a drag: loading, the event, its message, the music and the battle go on.
TEST(DisplayTest, TogglingFullscreenKeepsTheGameGoing)
{
    LinkedGameFiles files;  // display.cfg lands in the scratch folder
    GameWindow game;
    // During loading, before and after the icon is read: loading goes on.
    runFrameWith({});
    runFrameWith({keyEvent(sf::Keyboard::Key::F11)});
    // displayChoice changes within the frame that reads the key, and the frames after it carry
    // loading on in the new window.
    EXPECT_TRUE(displayChoice.fullscreen);
    for (int frame = 0; frame < 3; frame++) runFrameWith({});
    runFrameWith({keyEvent(sf::Keyboard::Key::F11)});
    EXPECT_FALSE(displayChoice.fullscreen);
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    reachStandingTitle();
    // The two toggles have written the file. It is removed so that the check after the idle keys
    // can show that they write nothing.
    std::remove(displayConfigFile);
    // runFrameWith takes window pixels, so the spot inside the start window is converted first.
    sf::Vector2i start = windowPixelOf(menuStart.x + 160, menuStart.y + 25);
    runFrameWith({pressEvent(start.x, start.y), releaseEvent(start.x, start.y)});
    // Starting the game and the opening up to its first message take a number of frames that is
    // not fixed, hence the wait on a condition with an upper limit.
    for (int frame = 0; frame < 2000 && !messageWaiting(); frame++) playFrame({});
    ASSERT_TRUE(messageWaiting());
    // What must survive the toggles is noted here, while the message waits, and compared after
    // each of them.
    const int event = currentEvent, line = runningEvent.curLine;
    const std::string music = currentMusicLabel;
    const sf::SoundSource::Status musicStatus = musicPlayer->getStatus();
    const sf::Vector2u desktop = videoModeSize(sf::VideoMode::getDesktopMode());

    // Other keys do nothing; Return alone is not Alt+Enter.
    for (sf::Keyboard::Key key :
         {sf::Keyboard::Key::F10, enterKey, sf::Keyboard::Key::Escape, sf::Keyboard::Key::Space}) {
        runFrameWith({keyEvent(key)});
        EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480)) << (int)key;
    }
    EXPECT_FALSE(fileExists(displayConfigFile)) << "nothing changed, nothing written";

    // A key and the mode the game should be in after it.
    struct Toggle {
        InputEvent key;
        bool fullscreen;
    };
    // Each shortcut goes in and out again, so every toggle starts from the state the one before
    // left, and the loop ends in the 640 × 480 window that the rest of the test expects.
    const Toggle toggles[] = {{keyEvent(sf::Keyboard::Key::F11), true},
                              {keyEvent(sf::Keyboard::Key::F11), false},
                              {keyEvent(enterKey, true), true},
                              {keyEvent(enterKey, true), false}};
    for (const Toggle& t : toggles) {
        runFrameWith({t.key});
        EXPECT_EQ(displayChoice.fullscreen, t.fullscreen);
        EXPECT_EQ(window->getSize(), t.fullscreen ? desktop : sf::Vector2u(640, 480));
        // A few frames without input, so that an event, a message or music upset by the new window
        // has time to show it.
        for (int frame = 0; frame < 5; frame++) playFrame({});
        EXPECT_EQ(currentEvent, event);
        EXPECT_EQ(runningEvent.curLine, line);
        EXPECT_TRUE(messageWaiting()) << "the message still waits for its click";
        EXPECT_EQ(currentMusicLabel, music);
        EXPECT_EQ(musicPlayer->getStatus(), musicStatus);
        // Every toggle rewrites the file. The scale stays 1 in fullscreen too, so the way back
        // leads to the same window size.
        std::vector<char> saved = readFile(displayConfigFile);
        EXPECT_EQ(std::string(saved.begin(), saved.end()),
                  std::string("fullscreen=") + (t.fullscreen ? "1" : "0") + "\nscale=1\n");
    }
    // The message takes its click in the window it is now in.
    ASSERT_TRUE(clickThroughEvents(20000));

    // A drag, then F11 in the middle of it: let go safely, and a new drag works in fullscreen.
    for (int frame = 0; frame < 60 && currentEvent < 0; frame++) playFrame({});
    ASSERT_EQ(currentEvent, -1);
    sf::Vector2i at = memberOnScreen(0);
    // The pointer moves onto the member one frame before the press, as a real mouse would, and
    // later drags it down by up to 18 game pixels.
    playFrame({moveEvent(at.x, at.y)});
    playFrame({pressEvent(at.x, at.y)});
    for (int frame = 0; frame < 10; frame++) playFrame({moveEvent(at.x, at.y + 2 * frame)});
    ASSERT_EQ(draggedMember, 0);
    // A release made while the window is replaced might not reach the game, so the toggle has to
    // let go of the button itself. mouseDown is 0 at once; draggedMember is checked one frame
    // later, once the game has run with the button up.
    runFrameWith({keyEvent(sf::Keyboard::Key::F11)});
    EXPECT_TRUE(displayChoice.fullscreen);
    EXPECT_EQ(mouseDown, 0);
    playFrame({});
    EXPECT_EQ(draggedMember, -1) << "the drag was let go";
    // The drag has moved the member, so its position is read afresh.
    at = memberOnScreen(0);
    playFrame({moveEvent(at.x, at.y)});
    playFrame({pressEvent(at.x, at.y)});
    playFrame({moveEvent(at.x, at.y - 8)});
    EXPECT_EQ(draggedMember, 0) << "picked up through the fullscreen picture";
    playFrame({releaseEvent(at.x, at.y - 8)});
    runFrameWith({keyEvent(sf::Keyboard::Key::F11)});
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(scene, scenePlay);
    EXPECT_TRUE(window->isOpen());
}

TEST(DisplayTest, LayoutTakesTheLargestWholeScaleCentredOrShrinksToFit)
{
    struct Case {
        int w, h, scale, left, top, width, height;
    };
    // The scale is the smaller of w / 640 and h / 480, rounded down, and odd leftovers put the
    // smaller bar first: 1919 - 1280 = 639 gives left = 319. At scale 0 the tighter side decides:
    // 600 × 480 shows 600 × 450 with 15 rows above, and 500 × 1 allows one column, since 640 / 480
    // rounds down to 1.
    const Case cases[] = {
        {640, 480, 1, 0, 0, 640, 480},      {1280, 960, 2, 0, 0, 1280, 960},  {1600, 1200, 2, 160, 120, 1280, 960},
        {1920, 1080, 2, 320, 60, 1280, 960}, {1919, 1440, 2, 319, 240, 1280, 960}, {800, 600, 1, 80, 60, 640, 480},
        {320, 240, 0, 0, 0, 320, 240},      {600, 480, 0, 0, 15, 600, 450},   {640, 300, 0, 120, 0, 400, 300},
        // Windows too thin for a line of the picture show none; a row of one pixel shows one.
        {1, 1, 0, 0, 0, 0, 0},              {1, 700, 0, 0, 350, 0, 0},        {500, 1, 0, 249, 0, 1, 1},
        {2, 2, 0, 0, 0, 2, 1},
    };
    for (const Case& c : cases) {
        // layoutFor works on numbers alone, so no window is opened, and sizes a window system
        // might refuse can be tried as well.
        DisplayLayout l = layoutFor(c.w, c.h);
        EXPECT_EQ(l.scale, c.scale) << c.w << " x " << c.h;
        EXPECT_EQ(l.left, c.left) << c.w << " x " << c.h;
        EXPECT_EQ(l.top, c.top) << c.w << " x " << c.h;
        EXPECT_EQ(l.width, c.width) << c.w << " x " << c.h;
        EXPECT_EQ(l.height, c.height) << c.w << " x " << c.h;
    }
}

TEST(DisplayTest, WindowPixelsBecomeGamePixelsThroughThePicture)
{
    // A point in window pixels, whether it lies on the picture, and the game pixel expected for
    // it, which is given for points outside as well.
    struct Case {
        int windowX, windowY;
        bool inside;
        int x, y;
    };
    // frameFromWindow reads this global, so setting it is all the preparation needed.
    displayLayout = layoutFor(1600, 1200);  // 2x from (160, 120)
    // The division must round down and not toward zero: 159 is one pixel left of the picture and
    // gives -1, and 157 gives -3 / 2 = -2. Cut toward zero, 159 would become column 0 and a bar
    // pixel would pass for the picture.
    const Case cases[] = {
        {160, 120, true, 0, 0},      {161, 121, true, 0, 0},     {162, 120, true, 1, 0},   {1439, 1079, true, 639, 479},
        {1440, 600, false, 640, 240}, {159, 600, false, -1, 240}, {158, 600, false, -1, 240}, {157, 119, false, -2, -1},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(frameFromWindow(c.windowX, c.windowY, x, y), c.inside) << c.windowX << ", " << c.windowY;
        EXPECT_EQ(x, c.x) << c.windowX << ", " << c.windowY;
        EXPECT_EQ(y, c.y) << c.windowX << ", " << c.windowY;
    }

    // Other windows, the 1x one included: the same mapping, no path of its own.
    struct Sized {
        int w, h, windowX, windowY;
        bool inside;
        int x, y;
    };
    // In a 320 × 240 window each pixel stands for two game pixels each way, so 319 becomes 638 and
    // column 639 cannot be reached.
    const Sized sized[] = {
        {1280, 960, 1279, 959, true, 639, 479}, {800, 600, 80, 60, true, 0, 0},     {800, 600, 79, 60, false, -1, 0},
        {320, 240, 1, 1, true, 2, 2},           {320, 240, 319, 239, true, 638, 478}, {640, 480, 0, 0, true, 0, 0},
        {640, 480, 639, 479, true, 639, 479},   {640, 480, 640, 100, false, 640, 100}, {640, 480, -1, 0, false, -1, 0},
    };
    for (const Sized& c : sized) {
        displayLayout = layoutFor(c.w, c.h);
        // The starting 7 is in none of the expected results, so a coordinate left unset would
        // show.
        int x = 7, y = 7;
        EXPECT_EQ(frameFromWindow(c.windowX, c.windowY, x, y), c.inside) << c.w << " x " << c.h << " at " << c.windowX;
        EXPECT_EQ(sf::Vector2i(x, y), sf::Vector2i(c.x, c.y)) << c.w << " x " << c.h << " at " << c.windowX;
    }

    // Windows with no picture or a one-pixel one: nothing divides by zero, and
    // only the picture's own pixel is inside.
    struct Thin {
        int w, h, windowX, windowY;
        bool inside;
    };
    // 500 × 1 has a picture of one pixel at column 249, so its neighbours 0 and 250 are outside.
    // The 1-wide windows have a picture of width and height 0, which is where a division by the
    // size would fail.
    const Thin thin[] = {
        {1, 1, 0, 0, false},   {1, 700, 0, 350, false}, {1, 700, 0, 0, false},
        {500, 1, 0, 0, false}, {500, 1, 249, 0, true},  {500, 1, 250, 0, false},
    };
    // Coordinates are compared just for the point inside; for the others this test asks for
    // nothing but the answer false.
    for (const Thin& t : thin) {
        displayLayout = layoutFor(t.w, t.h);
        int x = 7, y = 7;
        EXPECT_EQ(frameFromWindow(t.windowX, t.windowY, x, y), t.inside) << t.w << " x " << t.h;
        if (t.inside) {
            EXPECT_EQ(sf::Vector2i(x, y), sf::Vector2i(0, 0)) << t.w << " x " << t.h;
        }
    }
}

// A window the player squeezes to a line or a dot: presses there click
// nothing, moves and drags go on, and the game keeps running.
TEST(DisplayTest, ATinyWindowTakesNoPressAndTheGameGoesOn)
{
    LinkedGameFiles files;
    GameWindow game;
    reachStandingTitle();
    // In the 1-wide windows the picture is empty, and at 300 × 1 it is a single pixel at column
    // 149, so a press at (0, 0) misses it in all three.
    const sf::Vector2u sizes[] = {{1, 1}, {1, 300}, {300, 1}};
    for (sf::Vector2u size : sizes) {
        resizeWindowTo(size.x, size.y);
        // A window system may refuse such sizes, and resizeWindowTo gives up without a word, so
        // the test stops here instead of checking the wrong window.
        ASSERT_EQ(displayLayout.windowWidth, (int)size.x) << "the server did not resize the window";
        ASSERT_EQ(displayLayout.windowHeight, (int)size.y);
        runFrameWith({moveEvent(0, 0), pressEvent(0, 0)});
        EXPECT_EQ(mouseClicked, 0) << size.x << " x " << size.y;
        EXPECT_EQ(mouseDown, 0);
        // The pointer goes to the window's last pixel and a release comes without a press. No
        // position is checked; the point is that the frame runs and the window stays open.
        runFrameWith({moveEvent((int)size.x - 1, (int)size.y - 1), releaseEvent(0, 0)});
        EXPECT_TRUE(window->isOpen());
    }
    // Squeezing must leave nothing behind: the normal size brings the normal layout back.
    resizeWindowTo(640, 480);
    EXPECT_EQ(displayLayout.scale, 1);
    EXPECT_EQ(displayLayout.width, 640);
}

// A run started with a display option keeps display.cfg as it was, however
// the window is resized.
TEST(DisplayTest, ACommandLineChoiceIsNotSavedByAResize)
{
    const std::vector<std::vector<std::string>> runs = {{"--scale", "3"}, {"--window"}, {"--fullscreen"}};
    for (const std::vector<std::string>& run : runs) {
        // Made anew in each round, so every option starts with its own folder, file and window.
        LinkedGameFiles files;
        writeFile(displayConfigFile, bytesOf("fullscreen=0\nscale=1\n"));
        CommandLine line;
        std::string problem;
        ASSERT_TRUE(parseArguments(run, line, problem)) << problem;
        // This has to come before GameWindow, since it settles displayChoice, which the window is
        // opened from.
        chooseStartDisplay(oneMonitor(3840, 2160), line.display);
        GameWindow game;
        resizeWindowTo(1600, 1200);
        // Shows that the resize really reached the game; without that an unchanged file would
        // prove nothing.
        EXPECT_EQ(displayLayout.windowWidth, 1600) << run[0];
        std::vector<char> saved = readFile(displayConfigFile);
        EXPECT_EQ(std::string(saved.begin(), saved.end()), "fullscreen=0\nscale=1\n") << run[0];
    }
    // Without an option the same resize is the player's choice, and kept.
    LinkedGameFiles files;
    // This comes after the runs with options, so it also shows that their hold on the file ends
    // with the next chooseStartDisplay. The resize gives scale 2, and that is what is saved.
    writeFile(displayConfigFile, bytesOf("fullscreen=0\nscale=1\n"));
    CommandLine line;
    std::string problem;
    ASSERT_TRUE(parseArguments({}, line, problem)) << problem;
    chooseStartDisplay(oneMonitor(3840, 2160), line.display);
    GameWindow game;
    resizeWindowTo(1600, 1200);
    std::vector<char> saved = readFile(displayConfigFile);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "fullscreen=0\nscale=2\n");
}

TEST(DisplayTest, FullscreenWithoutMonitorsKeepsTheDesktopsOwnMode)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // Both the size and the colour depth must match the desktop's, so they are compared one by one
    // and a failure tells which differs.
    const sf::VideoMode mode = fullscreenModeWithoutMonitors();
    EXPECT_EQ(videoModeSize(mode), videoModeSize(desktop));
    EXPECT_EQ(mode.bitsPerPixel, desktop.bitsPerPixel) << "another depth is another mode, and SFML switches to it";
}

// Which monitor a window goes to, what fullscreen covers there, and where a window may lie.
TEST(DesktopTest, TheMonitorHoldingThePointGivesTheGeometry)
{
    // One desktop, a point on it, and the three answers expected: the monitor's index, the
    // rectangle fullscreen covers, and the area a window may use.
    struct Case {
        const char* what;
        int count;
        ScreenRect monitors[3];
        int primary;
        bool hasWorkArea;
        ScreenRect workArea;
        int x, y;         // the window's centre; -1, -1 at the start
        int monitor;      // monitorAt
        ScreenRect full;  // what fullscreen covers
        ScreenRect area;  // workAreaOf
    };
    // A monitor owns its left edge but not its right, so x = 1920 is on the second one. A point on
    // no monitor picks the primary. The work area is cut to the monitor: a height of 1048 from y =
    // 32 stays, shared by both. Where the two do not overlap, or none is set, a twentieth comes
    // off each side: 1920 × 1080 gives 1728 × 972 at (96, 54).
    const Case cases[] = {
        {"two side by side, start",        2, {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, 0, false, {},
         -1, -1,     0, {0, 0, 1920, 1080},    {96, 54, 1728, 972}},
        {"two side by side, on the right", 2, {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, 0, false, {},
         2500, 500,  1, {1920, 0, 1920, 1080}, {2016, 54, 1728, 972}},
        {"the seam belongs to the right",  2, {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, 0, false, {},
         1920, 540,  1, {1920, 0, 1920, 1080}, {2016, 54, 1728, 972}},
        {"primary on the right, start",    2, {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}}, 1, false, {},
         -1, -1,     1, {1920, 0, 2560, 1440}, {2048, 72, 2304, 1296}},
        {"off every monitor",              2, {{0, 0, 1920, 1080}, {1920, 0, 2560, 1440}}, 1, false, {},
         100, 1300,  1, {1920, 0, 2560, 1440}, {2048, 72, 2304, 1296}},
        {"a panel across both",            2, {{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}}, 0, true, {0, 32, 3840, 1048},
         2000, 10,   1, {1920, 0, 1920, 1080}, {1920, 32, 1920, 1048}},
        {"stacked, laptop below",          2, {{0, 0, 2560, 1440}, {597, 1440, 1366, 768}}, 0, true, {0, 0, 2560, 2208},
         1200, 1800, 1, {597, 1440, 1366, 768}, {597, 1440, 1366, 768}},
        {"work area elsewhere",            1, {{0, 0, 1600, 1200}}, 0, true, {5000, 0, 100, 100},
         -1, -1,     0, {0, 0, 1600, 1200},    {80, 60, 1440, 1080}},
        {"no RandR: the whole screen",     0, {}, 0, false, {},
         -1, -1,     -1, {0, 0, 3840, 1080},   {192, 54, 3456, 972}},
    };
    for (const Case& c : cases) {
        Desktop desktop{};
        // The screen matters in the last case alone, where there is no monitor and the index is
        // -1: fullscreen then covers all 3840 × 1080.
        desktop.screen = {0, 0, 3840, 1080};
        for (int i = 0; i < c.count; i++) desktop.monitors[i] = c.monitors[i];
        desktop.monitorCount = c.count;
        desktop.primary = c.primary;
        desktop.hasWorkArea = c.hasWorkArea;
        desktop.workArea = c.workArea;
        int monitor = monitorAt(desktop, c.x, c.y);
        EXPECT_EQ(monitor, c.monitor) << c.what;
        ScreenRect full = monitorRect(desktop, monitor), area = workAreaOf(desktop, monitor);
        // Rectangles are compared as lists of four numbers, so a failure prints them all together.
        EXPECT_EQ(std::vector<int>({full.x, full.y, full.width, full.height}),
                  std::vector<int>({c.full.x, c.full.y, c.full.width, c.full.height})) << c.what;
        EXPECT_EQ(std::vector<int>({area.x, area.y, area.width, area.height}),
                  std::vector<int>({c.area.x, c.area.y, c.area.width, c.area.height})) << c.what;
    }
}

// _NET_WORKAREA is any client's to set: only values X's own coordinates can
// hold make a work area, and no sum of a desktop's fields overflows.
TEST(DesktopTest, AWorkAreaIsTakenOnlyWhenXCanHoldIt)
{
    // The values are longs because Xlib hands over 32-bit property data as an array of long, which
    // is 64 bits wide on many systems and can hold numbers an int cannot.
    struct Case {
        const char* what;
        std::vector<long> values;
        bool taken;
    };
    // clang-format off
    const Case cases[] = {
        {"a panel on top",             {0, 32, 1920, 1048},               true},
        {"X's farthest corner",        {-32768, 32767, 65535, 65535},     true},
        {"three values",               {0, 32, 1920},                     false},
        {"no width",                   {0, 0, 0, 1080},                   false},
        {"a negative height",          {0, 0, 1920, -1},                  false},
        {"a corner past int's end",    {2147483600L, 0, 100, 100},        false},
        {"a width past int's end",     {0, 0, 2147483647L, 1080},         false},
        {"a corner past X's end",      {32768, 0, 100, 100},              false},
        {"a height past X's end",      {0, 0, 1920, 65536},               false},
        {"the largest long",           {0, LONG_MAX, 1920, 1080},         false},
        {"the smallest long",          {LONG_MIN, 0, 1920, 1080},         false},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The values 1 to 4 are a marker: a refused work area must leave them as they were.
        ScreenRect area = {1, 2, 3, 4};
        bool taken = workAreaFrom(c.values.data(), (int)c.values.size(), area);
        EXPECT_EQ(taken, c.taken) << c.what;
        if (taken)
            EXPECT_EQ(std::vector<long>({area.x, area.y, area.width, area.height}), c.values) << c.what;
        else
            EXPECT_EQ(std::vector<int>({area.x, area.y, area.width, area.height}), std::vector<int>({1, 2, 3, 4})) << c.what;
    }

    // A desktop made by hand with ends past int's: the monitor less a tenth, computed without wrapping.
    Desktop desktop{};
    // The monitor ends exactly at INT_MAX, while the work area starts 10 before it and is 100
    // wide, so x + width does not fit an int, and signed overflow is undefined. The expected area
    // is the overlap: 10 wide and 100 high.
    desktop.monitors[0] = {INT_MAX - 1000, 0, 1000, 1000};
    desktop.monitorCount = 1;
    desktop.hasWorkArea = true;
    desktop.workArea = {INT_MAX - 10, 0, 100, 100};
    ScreenRect area = workAreaOf(desktop, 0);
    EXPECT_EQ(std::vector<int>({area.x, area.y, area.width, area.height}), std::vector<int>({INT_MAX - 10, 0, 10, 100}));
}

TEST(DesktopTest, AWindowIsCentredWhollyInsideItsArea)
{
    struct Case {
        ScreenRect area;
        int w, h, x, y;
    };
    // The space left over is halved and added to the area's corner: 80 + (1440 - 1280) / 2 = 160.
    // The 960 rows that do not fit into 736 would give a negative offset, so that window starts at
    // the area's top, y = 32.
    const Case cases[] = {
        {{80, 60, 1440, 1080}, 1280, 960, 160, 120},   {{2016, 54, 1728, 972}, 1280, 960, 2240, 60},
        {{0, 32, 1366, 736}, 640, 480, 363, 160},      {{0, 32, 1366, 736}, 1280, 960, 43, 32},
        {{0, 0, 640, 480}, 640, 480, 0, 0},
    };
    for (const Case& c : cases) {
        ScreenRect at = centredIn(c.area, c.w, c.h);
        EXPECT_EQ(sf::Vector2i(at.x, at.y), sf::Vector2i(c.x, c.y)) << c.w << " x " << c.h << " in " << c.area.width;
    }
}

TEST(DesktopTest, TheDesktopScaleComesFromGdkScaleElseXftDpi)
{
    struct Case {
        const char* gdk;
        const char* dpi;
        int scale;
    };
    // A whole number of 1 or more in the first value wins, even "1" against 192 dpi. Otherwise the
    // dpi is divided by 96 and rounded down: 191.9 gives 1 and 288.5 gives 3. "0", "two" and "2x"
    // are passed over, and the result is at least 1.
    const Case cases[] = {
        {nullptr, nullptr, 1}, {nullptr, "96", 1},  {nullptr, "144", 1},   {nullptr, "191.9", 1},
        {nullptr, "192", 2},   {nullptr, "288.5", 3}, {"2", nullptr, 2},   {"1", "192", 1},
        {"3", "96", 3},        {"0", "192", 2},   {"two", "192", 2},      {"2x", nullptr, 1},
        {nullptr, "-96", 1},   {nullptr, "dpi", 1}, {"", "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(desktopScaleFrom(c.gdk, c.dpi), c.scale)
            << (c.gdk ? c.gdk : "(unset)") << " / " << (c.dpi ? c.dpi : "(unset)");
}

// The scale the window opens at: saved, asked or the desktop's, lowered to fit.
TEST(DisplayConfigTest, TheStartScaleFitsThePrimaryMonitor)
{
    struct Case {
        const char* what;
        const char* saved;  // display.cfg, or null for none
        const char* scale;  // --scale, or null
        Desktop desktop;
        int windowScale;
        const char* said;   // stderr
    };
    // The one case with a work area: 1366 × 740 is used as it is, without the tenth taken off.
    Desktop panel = oneMonitor(1366, 768);
    panel.hasWorkArea = true;
    panel.workArea = {0, 0, 1366, 740};
    // A twentieth, rounded down, comes off each side: 1024 loses 2 × 51 and 768 loses 2 × 38,
    // which gives the 922 × 692 in the message. A scale needs 640 and 480 times itself, so 1440 ×
    // 1080 holds 2 but not 3. Lowering a scale asked for on the command line prints a line;
    // lowering a saved or desktop scale is silent.
    const Case cases[] = {
        {"saved 4 on a laptop",          "scale=4\n", nullptr, oneMonitor(1366, 768), 1, ""},
        {"saved 2 on a big screen",      "scale=2\n", nullptr, oneMonitor(3840, 2160), 2, ""},
        {"asked 3 on 1600 x 1200",       nullptr,     "3",     oneMonitor(1600, 1200), 2,
         "hollowmarch: --scale 3 does not fit the screen's 1440 × 1080: using scale 2\n"},
        {"asked 8 on 1024 x 768",        "scale=2\n", "8",     oneMonitor(1024, 768), 1,
         "hollowmarch: --scale 8 does not fit the screen's 922 × 692: using scale 1\n"},
        {"asked 2 that fits",            nullptr,     "2",     oneMonitor(1600, 1200), 2, ""},
        {"first start at 200 %",         nullptr,     nullptr, oneMonitor(3840, 2160, 2), 2, ""},
        {"first start at 300 %, lowered", nullptr,    nullptr, oneMonitor(1920, 1080, 3), 2, ""},
        {"first start at 96 dpi",        nullptr,     nullptr, oneMonitor(3840, 2160, 1), 1, ""},
        {"a saved file wins over 200 %", "scale=1\n", nullptr, oneMonitor(3840, 2160, 2), 1, ""},
        {"the panel's work area",        "scale=1\n", nullptr, panel, 1, ""},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so a file saved for one is not found by the next.
        ScratchDir scratch;
        if (c.saved != nullptr) writeFile(displayConfigFile, bytesOf(c.saved));
        // Stands for a command line without options. When the case has a scale, it is read and
        // flagged below, as scaleGiven is what makes it count as asked for.
        DisplayOptions options{false, 1, false, false};
        if (c.scale != nullptr) {
            ASSERT_TRUE(windowScaleFrom(c.scale, options.scale));
            options.scaleGiven = true;
        }
        ::testing::internal::CaptureStderr();
        chooseStartDisplay(c.desktop, options);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.what;
        EXPECT_EQ(displayChoice.windowScale, c.windowScale) << c.what;
        // A lowered scale is for this run: the file is there afterwards just when the case put it
        // there.
        EXPECT_EQ(fileExists(displayConfigFile), c.saved != nullptr) << c.what << ": nothing is written";
    }

    struct Fit {
        int scale, w, h, fitted;
    };
    // Scale 3 needs exactly 1920 × 1440, and one pixel less on either side drops it to 2. Scale 1
    // stays even in 100 × 100, where it does not fit, because there is nothing lower to choose.
    const Fit fits[] = {{1, 100, 100, 1}, {3, 1920, 1440, 3}, {3, 1919, 1440, 2}, {3, 1920, 1439, 2},
                        {8, 5120, 3840, 8}, {8, 1280, 960, 2}};
    for (const Fit& f : fits)
        EXPECT_EQ(fittingScale(f.scale, f.w, f.h), f.fitted) << f.scale << " in " << f.w << " x " << f.h;
}

TEST(DisplayConfigTest, WhatIsWrittenIsReadBackAndNothingElseIsLeft)
{
    ScratchDir scratch;
    // A neighbouring file, read back below to show that writing the display choice leaves it
    // alone.
    writeFile("option.sav", {6, 0, 0, 0, 7, 0, 0, 0});
    for (DisplayChoice choice : {DisplayChoice{true, 5}, DisplayChoice{false, 8}, DisplayChoice{false, 1}}) {
        ASSERT_TRUE(writeDisplayConfig(displayConfigFile, choice));
        // The starting values differ from each choice written, and the text is not empty, so the
        // checks below fail unless the reader fills in both fields and clears the problem.
        DisplayChoice read{true, 3};
        std::string problem = "untouched";
        EXPECT_EQ(readDisplayConfig(displayConfigFile, read, problem), displayConfigRead);
        EXPECT_EQ(read.fullscreen, choice.fullscreen);
        EXPECT_EQ(read.windowScale, choice.windowScale);
        EXPECT_TRUE(problem.empty());
    }
    std::vector<char> text = readFile(displayConfigFile);
    EXPECT_EQ(std::string(text.begin(), text.end()), "fullscreen=0\nscale=1\n");
    EXPECT_EQ(namesIn("."), (std::vector<std::string>{"display.cfg", "option.sav"})) << "no temporary file left";
    EXPECT_EQ(readFile("option.sav"), std::vector<char>({6, 0, 0, 0, 7, 0, 0, 0}));

    // A missing file has its own status, apart from a bad one, and still sets the choice: the
    // window at scale 1 replaces what was passed in.
    DisplayChoice choice{true, 4};
    std::string problem;
    std::remove(displayConfigFile);
    EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), displayConfigMissing);
    EXPECT_FALSE(choice.fullscreen);
    EXPECT_EQ(choice.windowScale, 1);
}

TEST(DisplayConfigTest, ABadFileMeansTheSmallWindow)
{
    ScratchDir scratch;
    struct Case {
        std::string text;
        DisplayConfigStatus status;
        bool fullscreen;
        int scale;
    };
    // Keys may come in either order, and a missing key keeps its default. Blank lines, CR LF and a
    // missing last line end are accepted, but a file with no setting at all is bad. A value has
    // one to four digits and no sign or space, so 0002 is 2 and 00002 is refused. One bad line
    // spoils the whole file: fullscreen=1 before scale=9 is not kept.
    const Case cases[] = {
        {"", displayConfigBad, false, 1},                  // a power cut's leftover, not a choice
        {std::string(22, '\0'), displayConfigBad, false, 1},  // zeros where the text was
        {"\n\n", displayConfigBad, false, 1},
        {"scale=3\r\nfullscreen=1\r\n", displayConfigRead, true, 3},
        {"scale=4\n\nfullscreen=0", displayConfigRead, false, 4},
        {"fullscreen=1\nscale=9\n", displayConfigBad, false, 1},
        {"fullscreen=1\nscale=0\n", displayConfigBad, false, 1},
        {"scale=-2\n", displayConfigBad, false, 1},
        {"fullscreen=2\n", displayConfigBad, false, 1},
        {"fullscreen=1\nsize=3\n", displayConfigBad, false, 1},
        {"scale=2x\n", displayConfigBad, false, 1},
        {"scale = 2\n", displayConfigBad, false, 1},
        {"\x89PNG\r\n\x1a\n", displayConfigBad, false, 1},
        {"scale=4294967298\n", displayConfigBad, false, 1},  // wraps to 2 through %d
        {"scale=00002\n", displayConfigBad, false, 1},
        {"scale=0002\n", displayConfigRead, false, 2},
        {"scale=+2\n", displayConfigBad, false, 1},
        {"scale= 2\n", displayConfigBad, false, 1},
        {"scale=\n", displayConfigBad, false, 1},
        {"fullscreen=01\n", displayConfigRead, true, 1},
    };
    for (const Case& c : cases) {
        writeFile(displayConfigFile, bytesOf(c.text));
        // No case expects scale 7, so a reader that left the choice as it was would be noticed,
        // after a bad file as well as a good one.
        DisplayChoice choice{true, 7};
        std::string problem;
        EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), c.status) << c.text;
        EXPECT_EQ(choice.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(choice.windowScale, c.scale) << c.text;
        // The problem text is there for the bad files and empty for the good ones, since the
        // caller prints it.
        EXPECT_EQ(problem.empty(), c.status != displayConfigBad) << c.text;
    }
    // The line begins like a good setting and then runs on for 300 spaces. It must be refused as a
    // whole, not cut off and read as scale 2.
    writeFile(displayConfigFile, bytesOf("scale=2" + std::string(300, ' ') + "\n"));
    DisplayChoice choice{true, 7};
    std::string problem;
    EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), displayConfigBad);
    EXPECT_EQ(problem, "line 1 is too long");

    // A folder where the file should be cannot be read.
    std::remove(displayConfigFile);
    // On Linux a folder can be opened for reading and the read itself fails, so success in opening
    // is not enough to call the file empty or good.
    ASSERT_EQ(mkdir(displayConfigFile, 0755), 0);
    EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), displayConfigBad);
    EXPECT_EQ(choice.windowScale, 1);
}

TEST(DisplayConfigTest, TheCommandLineWinsOverTheFileForTheRun)
{
    ScratchDir scratch;
    const Desktop desktop = oneMonitor(3840, 2160);
    // The first line is good and the second is not. The expected result is the plain window, so
    // the fullscreen=1 already read must be dropped again.
    writeFile(displayConfigFile, bytesOf("fullscreen=1\nscale=nine\n"));
    const DisplayOptions none{false, 1, false, false};
    ::testing::internal::CaptureStderr();
    chooseStartDisplay(desktop, none);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "hollowmarch: display.cfg line 2 is not understood: using the 640 × 480 window\n");
    EXPECT_FALSE(displayChoice.fullscreen);
    EXPECT_EQ(displayChoice.windowScale, 1);

    // The same call with a good file takes both settings; scale 2 fits this monitor, so nothing
    // lowers it.
    writeFile(displayConfigFile, bytesOf("fullscreen=1\nscale=2\n"));
    chooseStartDisplay(desktop, none);
    EXPECT_TRUE(displayChoice.fullscreen);
    EXPECT_EQ(displayChoice.windowScale, 2);

    struct Scale {
        const char* value;
        bool taken;
    };
    // The accepted range is 1 to 8, in digits alone. The null stands for --scale as the last word,
    // with no value after it.
    const Scale scales[] = {
        {"0", false}, {"9", false}, {"3x", false}, {"", false}, {nullptr, false}, {"3", true},
    };
    ::testing::internal::CaptureStderr();
    for (const Scale& c : scales) {
        // A value that no option could give, so a refused one that still wrote its result would be
        // seen.
        int scale = -7;
        EXPECT_EQ(windowScaleFrom(c.value, scale), c.taken) << (c.value ? c.value : "(end)");
        EXPECT_EQ(scale, c.taken ? 3 : -7) << (c.value ? c.value : "(end)") << ": a refused value sets nothing";
    }
    // windowScaleFrom itself prints nothing, so a wrong option does not lead to two messages.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the command line's error is the one line";

    // Each later option over the ones before it, as the command line reads them.
    struct Run {
        std::vector<std::string> args;
        bool fullscreen;
        int scale;
    };
    // The file still says fullscreen=1 and scale=2, so each result here comes from the options.
    // Order counts: --scale 3 turns fullscreen off, a later --fullscreen turns it on and keeps the
    // 3 for the window, and a later --window turns it off again.
    const Run runs[] = {
        {{"--scale", "3"}, false, 3},  // a scale asks for a window
        {{"--scale", "3", "--fullscreen"}, true, 3},
        {{"--scale", "3", "--fullscreen", "--window"}, false, 3},
    };
    for (const Run& run : runs) {
        CommandLine line;
        std::string problem;
        ASSERT_TRUE(parseArguments(run.args, line, problem)) << problem;
        chooseStartDisplay(desktop, line.display);
        EXPECT_EQ(displayChoice.fullscreen, run.fullscreen) << run.args.back();
        EXPECT_EQ(displayChoice.windowScale, run.scale) << run.args.back();
    }
    // After three runs with options the file holds the same text as before them.
    std::vector<char> text = readFile(displayConfigFile);
    EXPECT_EQ(std::string(text.begin(), text.end()), "fullscreen=1\nscale=2\n") << "the command line is not saved";
}

}  // namespace
