// Bigger pictures: whole scales, fullscreen on a larger screen, F11 and
// Alt+Enter while the game goes on, the mouse through the bars, display.cfg.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/display.h"
#include "audio/music.h"
#include "battle/battle_flow.h"
#include "script/event_script.h"
#include "support/bot.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "support/window_pixels.h"
#include "ui/title_menu.h"
#include "ui/ui_window.h"

namespace {

// Opens the game window again as this choice, the game going on inside it.
void reopenWindow(bool fullscreen, int scale)
{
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
            int fx = ((int)x - left) / s, fy = ((int)y - top) / s;
            bool inside = (int)x >= left && (int)y >= top && fx < (int)small.getSize().x && fy < (int)small.getSize().y;
            sf::Color want = inside ? small.getPixel((unsigned)fx, (unsigned)fy) : sf::Color::Black;
            sf::Color got = big.getPixel(x, y);
            if (got.r != want.r || got.g != want.g || got.b != want.b)
                return ::testing::AssertionFailure()
                       << "window pixel (" << x << ", " << y << ") is " << (int)got.r << "," << (int)got.g << ","
                       << (int)got.b << " where " << (inside ? "the frame" : "the bar") << " has " << (int)want.r
                       << "," << (int)want.g << "," << (int)want.b;
        }
    return ::testing::AssertionSuccess();
}

bool hasColour(const sf::Image& image)
{
    const sf::Uint8* p = image.getPixelsPtr();
    for (size_t i = 0; i < (size_t)image.getSize().x * image.getSize().y; i++)
        if (p[4 * i] != 0 || p[4 * i + 1] != 0 || p[4 * i + 2] != 0) return true;
    return false;
}

sf::Event keyEvent(sf::Keyboard::Key code, bool alt = false)
{
    sf::Event e{};
    e.type = sf::Event::KeyPressed;
    e.key.code = code;
    e.key.alt = alt;
    return e;
}

bool fileExists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

// Resizes the window as a player would and runs the game's own frames until
// its loop has read the resize (at most 100 frames).
void resizeWindowTo(unsigned w, unsigned h)
{
    window->setSize(sf::Vector2u(w, h));
    static FrameInput input;
    for (int frame = 0; frame < 100 && displayLayout.windowWidth != (int)w; frame++) {
        collectFrameInput(*window, input);
        runFrame(input);
        usleep(10 * 1000);
    }
}

// The title after loading, its windows slid in and standing.
void reachStandingTitle()
{
    loadTheGame();
    for (int frame = 0; frame < 60 && menuStart.state != uiReady; frame++) runFrameWith({});
    ASSERT_EQ(menuStart.state, uiReady);
    for (int frame = 0; frame < 10; frame++) runFrameWith({});
}

TEST(DisplayTest, AWholeScaleRepeatsEveryPixelOfTheFrame)
{
    GameDir dir;
    GameWindow game;
    reachStandingTitle();
    sf::Image one;
    runFrameWith({}, true, &one);
    ASSERT_EQ(one.getSize(), sf::Vector2u(640, 480));
    ASSERT_TRUE(hasColour(one));
    for (int s : {2, 3}) {
        reopenWindow(false, s);
        sf::Image shot;
        runFrameWith({}, true, &shot);
        ASSERT_EQ(shot.getSize(), sf::Vector2u(640 * s, 480 * s));
        EXPECT_TRUE(showsScaled(shot, one, s, 0, 0)) << "scale " << s;
        if (s == 3) shot.saveToFile(screenshotPath("title-3x.png"));
    }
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
    EXPECT_EQ(displayLayout.scale, 2);
    EXPECT_EQ(displayLayout.left, 160);
    EXPECT_EQ(displayLayout.top, 120);
    std::vector<char> saved = readFile(displayConfigFile);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "fullscreen=0\nscale=2\n");
    sf::Image big;
    runFrameWith({}, true, &big);
    big.saveToFile(screenshotPath("resized-1600x1200.png"));
    ASSERT_EQ(big.getSize(), sf::Vector2u(1600, 1200));
    EXPECT_TRUE(showsScaled(big, one, 2, 160, 120));

    // The start window's middle row, on the left bar, on the top bar, on the right bar.
    const int row = menuStart.y + menuStart.height / 2;
    for (sf::Vector2i bar : {sf::Vector2i(100, 120 + 2 * row), sf::Vector2i(160 + 2 * 270, 60),
                             sf::Vector2i(1500, 120 + 2 * row)}) {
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
    runFrameWith({moveEvent(3, 7)});
    EXPECT_EQ(mouseX, 0);
    EXPECT_EQ(mouseY, 0);
    runFrameWith({moveEvent(1599, 1199)});
    EXPECT_EQ(mouseX, 639);
    EXPECT_EQ(mouseY, 479);
    runFrameWith({moveEvent(161, 1100)});
    EXPECT_EQ(mouseX, 0);
    EXPECT_EQ(mouseY, 479);
    runFrameWith({releaseEvent(1599, 1199)});
    EXPECT_EQ(mouseDown, 0);
    EXPECT_EQ(titleChoice, titleNothingChosen);

    // A screen too small for the frame: the picture shrinks to fit, the aspect kept.
    resizeWindowTo(480, 300);
    ASSERT_EQ(displayLayout.scale, 0);
    EXPECT_EQ(displayLayout.left, 40);
    EXPECT_EQ(displayLayout.width, 400);
    sf::Image small;
    runFrameWith({}, true, &small);
    small.saveToFile(screenshotPath("resized-480x300.png"));
    sf::Image left, picture;
    left.create(40, 300);
    left.copy(small, 0, 0, sf::IntRect(0, 0, 40, 300));
    picture.create(400, 300);
    picture.copy(small, 0, 0, sf::IntRect(40, 0, 400, 300));
    EXPECT_FALSE(hasColour(left)) << "the bar is black";
    EXPECT_TRUE(hasColour(picture));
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
    Bot bot;
    bot.log = false;
    // During loading, before and after the icon is read: loading goes on.
    runFrameWith({});
    runFrameWith({keyEvent(sf::Keyboard::F11)});
    EXPECT_TRUE(displayChoice.fullscreen);
    for (int frame = 0; frame < 3; frame++) runFrameWith({});
    runFrameWith({keyEvent(sf::Keyboard::F11)});
    EXPECT_FALSE(displayChoice.fullscreen);
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    reachStandingTitle();
    std::remove(displayConfigFile);
    sf::Vector2i start = windowPixelOf(menuStart.x + 160, menuStart.y + 25);
    runFrameWith({pressEvent(start.x, start.y), releaseEvent(start.x, start.y)});
    for (int frame = 0; frame < 2000 && !messageWaiting(); frame++) botFrame(bot, {});
    ASSERT_TRUE(messageWaiting());
    const int event = currentEvent, line = eventScript.curLine;
    const std::string music = currentMusicLabel;
    const sf::SoundSource::Status musicStatus = musicPlayer.getStatus();
    const sf::Vector2u desktop(sf::VideoMode::getDesktopMode().width, sf::VideoMode::getDesktopMode().height);

    // Other keys do nothing; Return alone is not Alt+Enter.
    for (sf::Keyboard::Key key : {sf::Keyboard::F10, sf::Keyboard::Return, sf::Keyboard::Escape, sf::Keyboard::Space}) {
        runFrameWith({keyEvent(key)});
        EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480)) << key;
    }
    EXPECT_FALSE(fileExists(displayConfigFile)) << "nothing changed, nothing written";

    struct Toggle {
        sf::Event key;
        bool fullscreen;
    };
    const Toggle toggles[] = {{keyEvent(sf::Keyboard::F11), true},
                              {keyEvent(sf::Keyboard::F11), false},
                              {keyEvent(sf::Keyboard::Return, true), true},
                              {keyEvent(sf::Keyboard::Return, true), false}};
    for (const Toggle& t : toggles) {
        runFrameWith({t.key});
        EXPECT_EQ(displayChoice.fullscreen, t.fullscreen);
        EXPECT_EQ(window->getSize(), t.fullscreen ? desktop : sf::Vector2u(640, 480));
        for (int frame = 0; frame < 5; frame++) botFrame(bot, {});
        EXPECT_EQ(currentEvent, event);
        EXPECT_EQ(eventScript.curLine, line);
        EXPECT_TRUE(messageWaiting()) << "the message still waits for its click";
        EXPECT_EQ(currentMusicLabel, music);
        EXPECT_EQ(musicPlayer.getStatus(), musicStatus);
        std::vector<char> saved = readFile(displayConfigFile);
        EXPECT_EQ(std::string(saved.begin(), saved.end()),
                  std::string("fullscreen=") + (t.fullscreen ? "1" : "0") + "\nscale=1\n");
    }
    // The message takes its click in the window it is now in.
    ASSERT_TRUE(botClickThroughEvents(bot, 20000));

    // A drag, then F11 in the middle of it: let go safely, and a new drag works in fullscreen.
    for (int frame = 0; frame < 60 && currentEvent < 0; frame++) botFrame(bot, {});
    ASSERT_EQ(currentEvent, -1);
    sf::Vector2i at = memberOnScreen(0);
    botFrame(bot, {moveEvent(at.x, at.y)});
    botFrame(bot, {pressEvent(at.x, at.y)});
    for (int frame = 0; frame < 10; frame++) botFrame(bot, {moveEvent(at.x, at.y + 2 * frame)});
    ASSERT_EQ(draggedMember, 0);
    runFrameWith({keyEvent(sf::Keyboard::F11)});
    EXPECT_TRUE(displayChoice.fullscreen);
    EXPECT_EQ(mouseDown, 0);
    botFrame(bot, {});
    EXPECT_EQ(draggedMember, -1) << "the drag was let go";
    at = memberOnScreen(0);
    botFrame(bot, {moveEvent(at.x, at.y)});
    botFrame(bot, {pressEvent(at.x, at.y)});
    botFrame(bot, {moveEvent(at.x, at.y - 8)});
    EXPECT_EQ(draggedMember, 0) << "picked up through the fullscreen picture";
    botFrame(bot, {releaseEvent(at.x, at.y - 8)});
    runFrameWith({keyEvent(sf::Keyboard::F11)});
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
    EXPECT_EQ(scene, 3);
    EXPECT_TRUE(window->isOpen());
}

TEST(DisplayTest, LayoutTakesTheLargestWholeScaleCentredOrShrinksToFit)
{
    struct Case {
        int w, h, scale, left, top, width, height;
    };
    const Case cases[] = {
        {640, 480, 1, 0, 0, 640, 480},      {1280, 960, 2, 0, 0, 1280, 960},  {1600, 1200, 2, 160, 120, 1280, 960},
        {1920, 1080, 2, 320, 60, 1280, 960}, {1919, 1440, 2, 319, 240, 1280, 960}, {800, 600, 1, 80, 60, 640, 480},
        {320, 240, 0, 0, 0, 320, 240},      {600, 480, 0, 0, 15, 600, 450},   {640, 300, 0, 120, 0, 400, 300},
    };
    for (const Case& c : cases) {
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
    struct Case {
        int windowX, windowY;
        bool inside;
        int x, y;
    };
    displayLayout = layoutFor(1600, 1200);  // 2x from (160, 120)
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
    EXPECT_FALSE(displayIsOneToOne());
    for (sf::Vector2i size : {sf::Vector2i(1280, 960), sf::Vector2i(800, 600), sf::Vector2i(320, 240)}) {
        displayLayout = layoutFor(size.x, size.y);
        EXPECT_FALSE(displayIsOneToOne()) << size.x << " x " << size.y;
    }
    displayLayout = layoutFor(1280, 960);
    int x = 0, y = 0;
    EXPECT_TRUE(frameFromWindow(1279, 959, x, y));
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 479);
    displayLayout = layoutFor(640, 480);
    EXPECT_TRUE(displayIsOneToOne());
}

TEST(DisplayConfigTest, WhatIsWrittenIsReadBackAndNothingElseIsLeft)
{
    ScratchDir scratch;
    writeFile("option.sav", {6, 0, 0, 0, 7, 0, 0, 0});
    for (DisplayChoice choice : {DisplayChoice{true, 5}, DisplayChoice{false, 8}, DisplayChoice{false, 1}}) {
        ASSERT_TRUE(writeDisplayConfig(displayConfigFile, choice));
        DisplayChoice read{true, 3};
        std::string problem = "untouched";
        EXPECT_EQ(readDisplayConfig(displayConfigFile, read, problem), displayConfigRead);
        EXPECT_EQ(read.fullscreen, choice.fullscreen);
        EXPECT_EQ(read.windowScale, choice.windowScale);
        EXPECT_TRUE(problem.empty());
    }
    std::vector<char> text = readFile(displayConfigFile);
    EXPECT_EQ(std::string(text.begin(), text.end()), "fullscreen=0\nscale=1\n");
    EXPECT_FALSE(fileExists("display.cfg.tmp"));
    EXPECT_EQ(readFile("option.sav"), std::vector<char>({6, 0, 0, 0, 7, 0, 0, 0}));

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
        const char* text;
        DisplayConfigStatus status;
        bool fullscreen;
        int scale;
    };
    const Case cases[] = {
        {"", displayConfigRead, false, 1},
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
        DisplayChoice choice{true, 7};
        std::string problem;
        EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), c.status) << c.text;
        EXPECT_EQ(choice.fullscreen, c.fullscreen) << c.text;
        EXPECT_EQ(choice.windowScale, c.scale) << c.text;
        EXPECT_EQ(problem.empty(), c.status != displayConfigBad) << c.text;
    }
    writeFile(displayConfigFile, bytesOf("scale=2" + std::string(300, ' ') + "\n"));
    DisplayChoice choice{true, 7};
    std::string problem;
    EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), displayConfigBad);
    EXPECT_EQ(problem, "line 1 is too long");

    // A folder where the file should be cannot be read.
    std::remove(displayConfigFile);
    ASSERT_EQ(mkdir(displayConfigFile, 0755), 0);
    EXPECT_EQ(readDisplayConfig(displayConfigFile, choice, problem), displayConfigBad);
    EXPECT_EQ(choice.windowScale, 1);
}

TEST(DisplayConfigTest, TheCommandLineWinsOverTheFileForTheRun)
{
    ScratchDir scratch;
    writeFile(displayConfigFile, bytesOf("fullscreen=1\nscale=nine\n"));
    ::testing::internal::CaptureStderr();
    chooseStartDisplay();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "hollowmarch: display.cfg line 2 is not understood: using the 640 × 480 window\n");
    EXPECT_FALSE(displayChoice.fullscreen);
    EXPECT_EQ(displayChoice.windowScale, 1);

    writeFile(displayConfigFile, bytesOf("fullscreen=1\nscale=2\n"));
    chooseStartDisplay();
    EXPECT_TRUE(displayChoice.fullscreen);
    EXPECT_EQ(displayChoice.windowScale, 2);

    struct Option {
        const char* option;
        const char* value;
        int taken;
    };
    const Option options[] = {
        {"--scale", "0", -1}, {"--scale", "9", -1},  {"--scale", "3x", -1}, {"--scale", "", -1},
        {"--scale", nullptr, -1}, {"--help", "3", 0}, {"--scales", "3", 0}, {"--scale", "3", 2},
    };
    ::testing::internal::CaptureStderr();
    for (const Option& o : options)
        EXPECT_EQ(takeDisplayOption(o.option, o.value), o.taken) << o.option << " " << (o.value ? o.value : "(end)");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--scale takes a whole number from 1 to 8"),
              std::string::npos);
    chooseStartDisplay();
    EXPECT_FALSE(displayChoice.fullscreen) << "a scale asks for a window";
    EXPECT_EQ(displayChoice.windowScale, 3);
    EXPECT_EQ(takeDisplayOption("--fullscreen", "--scale"), 1);
    chooseStartDisplay();
    EXPECT_TRUE(displayChoice.fullscreen);
    EXPECT_EQ(displayChoice.windowScale, 3);
    EXPECT_EQ(takeDisplayOption("--window", nullptr), 1);
    chooseStartDisplay();
    EXPECT_FALSE(displayChoice.fullscreen);
    std::vector<char> text = readFile(displayConfigFile);
    EXPECT_EQ(std::string(text.begin(), text.end()), "fullscreen=1\nscale=2\n") << "the command line is not saved";
}

}  // namespace
