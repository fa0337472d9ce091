// The game program itself on a 1600 × 1200 screen: --fullscreen, --scale 2
// and F11 through the X server, clicks where the picture shows them, and the
// choice remembered at the next start.
#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

#include "support/game_dir.h"
#include "support/test_support.h"

// After gtest and the game's headers: Xlib's macros would clash with them.
#include "support/private_display.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// The game started in the working folder on `display`; it never outlives the
// test. With `noSoundDevice`, no sound device can be opened, whichever audio
// library the game was built on: OpenAL is given only a driver that does not
// exist, and a PulseAudio client a server address where nothing listens.
// With `errorFile`, stderr goes there.
struct RunningGame {
    pid_t pid = -1;
    RunningGame(const std::string& display, std::vector<const char*> options, bool noSoundDevice = false,
                const char* errorFile = nullptr)
    {
        pid = fork();
        if (pid != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", display.c_str(), 1);
        if (noSoundDevice) {
            setenv("ALSOFT_DRIVERS", "nosuchbackend", 1);
            setenv("PULSE_SERVER", "unix:/nonexistent/pulse", 1);
        }
        if (errorFile != nullptr && freopen(errorFile, "w", stderr) == nullptr) _exit(126);
        const char* program = HOLLOW_GAME_DIR "/hollowmarch";
        std::vector<char*> argv{(char*)program};
        for (const char* option : options) argv.push_back((char*)option);
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    // Waits up to a minute for the game to end; its exit status, or -1.
    int waitForExit()
    {
        int status = 0;
        for (int tries = 0; tries < 600 && pid > 0; tries++) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(100 * 1000);
        }
        return -1;
    }
    ~RunningGame()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
};

struct Size {
    int width, height;
};

Size sizeOf(Display* display, Window window)
{
    IgnoreXErrors windowMayBeGone(display);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return {0, 0};
    return {attributes.width, attributes.height};
}

// The game window of this size once its caption shows a measured frame rate
// (61 frames in: loading done and the title's windows in); 0 after a minute.
Window waitForGame(Display* display, Size size)
{
    for (int tries = 0; tries < 600; tries++) {
        std::string name;
        Window window = findWindow(display, "Hollowmarch / FPS : ", name);
        if (window != 0 && name != "Hollowmarch / FPS : 0.00") {
            Size now = sizeOf(display, window);
            if (now.width == size.width && now.height == size.height) return window;
        }
        usleep(100 * 1000);
    }
    return 0;
}

// Whether the window carries an icon for the desktop's task bar.
bool hasIcon(Display* display, Window window)
{
    Atom type;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1, False, AnyPropertyType,
                       &type, &format, &count, &after, &data);
    if (data != nullptr) XFree(data);
    if (count > 0) return true;
    // Without a window manager that reads _NET_WM_ICON, SFML 3 gives the icon
    // only as the ICCCM hint's pixmap.
    XWMHints* hints = XGetWMHints(display, window);
    const bool pixmap = hints != nullptr && (hints->flags & IconPixmapHint) != 0 && hints->icon_pixmap != 0;
    if (hints != nullptr) XFree(hints);
    return pixmap;
}

// The icon is set once the new window is there: give the game a moment.
bool getsIcon(Display* display, Window window)
{
    for (int tries = 0; tries < 50; tries++) {
        if (hasIcon(display, window)) return true;
        usleep(100 * 1000);
    }
    return false;
}

bool exists(const char* path)
{
    struct stat info;
    return stat(path, &info) == 0;
}

std::string textOf(const char* path)
{
    std::vector<char> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// The whole screen as a PNG, to look at.
void saveScreen(Display* display, const std::string& path)
{
    XWindowAttributes root{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, (unsigned)root.width, (unsigned)root.height,
                              AllPlanes, ZPixmap);
    if (image == nullptr) return;
    sf::Image png;
    resizeImage(png, {(unsigned)root.width, (unsigned)root.height});
    for (int y = 0; y < root.height; y++)
        for (int x = 0; x < root.width; x++) {
            unsigned long p = XGetPixel(image, x, y);
            setPixelAt(png, (unsigned)x, (unsigned)y, sf::Color((p >> 16) & 255, (p >> 8) & 255, p & 255));
        }
    XDestroyImage(image);
    saveScreenshot(png, path);
}

// Where the window lies on the screen, frame excluded.
Size positionOf(Display* display, Window window)
{
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

// What the screen's w × h rectangle at (x0, y0) shows: black outside the
// 1280 × 960 picture centred in it, inside it 2 × 2 blocks of one colour, and not all black.
::testing::AssertionResult showsTheFrameAt2x(Display* display, int x0 = 0, int y0 = 0, int w = 1600, int h = 1200)
{
    Window root = DefaultRootWindow(display);
    XImage* image = XGetImage(display, root, x0, y0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (image == nullptr) return ::testing::AssertionFailure() << "the screen could not be read";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool coloured = false;
    const int left = (w - 1280) / 2, top = (h - 960) / 2;
    for (int y = 0; y < h && result; y++)
        for (int x = 0; x < w && result; x++) {
            unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            bool inside = x >= left && x < left + 1280 && y >= top && y < top + 960;
            if (!inside && pixel != 0)
                result = ::testing::AssertionFailure()
                         << "the bar at (" << x0 + x << ", " << y0 + y << ") is not black";
            if (!inside) continue;
            coloured = coloured || pixel != 0;
            unsigned long first = XGetPixel(image, x - (x - left) % 2, y - (y - top) % 2) & 0xffffff;
            if (pixel != first)
                result = ::testing::AssertionFailure()
                         << "(" << x0 + x << ", " << y0 + y << ") differs from its 2 x 2 block";
        }
    XDestroyImage(image);
    if (result && !coloured) return ::testing::AssertionFailure() << "the picture is all black";
    return result;
}

TEST(DisplayScreenTest, FullscreenScaleAndF11OnALargerScreenAreRemembered)
{
    PrivateDisplay screen("1600x1200x24");
    ASSERT_FALSE(screen.name.empty()) << "no display server of our own";
    LinkedGameFiles files;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    // The music volume's right arrow on the title, in game pixels, and where 2x shows it.
    const int arrowX = 135 + 300, arrowY = 270 + 25;
    const int shownX = 160 + 2 * arrowX, shownY = 120 + 2 * arrowY;

    {
        RunningGame game(screen.name, {"--fullscreen"});
        Window window = waitForGame(display, {1600, 1200});
        ASSERT_NE(window, 0u) << "no fullscreen game window";
        usleep(500 * 1000);
        EXPECT_TRUE(showsTheFrameAt2x(display));
        clickAt(display, window, 100, shownY);  // the left bar, on the arrow's row
        clickAt(display, window, shownX, 60);   // the top bar, above it
        usleep(1000 * 1000);
        EXPECT_FALSE(exists("option.sav")) << "a click on the bars changes nothing";
        clickAt(display, window, shownX, shownY);
        for (int tries = 0; tries < 100 && !exists("option.sav"); tries++) usleep(100 * 1000);
        std::vector<char> options = readFile("option.sav");
        ASSERT_EQ(options.size(), 8u) << "the click on the arrow lands on it";
        EXPECT_EQ(options[4], 7);
        EXPECT_FALSE(exists("display.cfg")) << "the command line's choice is not saved";

        pressKey(display, XK_F11);  // the pointer is over the game, which so has the keyboard
        window = waitForGame(display, {640, 480});
        ASSERT_NE(window, 0u) << "F11 did not bring back the 640 x 480 window with its caption";
        EXPECT_TRUE(getsIcon(display, window));
        EXPECT_EQ(textOf("display.cfg"), "fullscreen=0\nscale=1\n");
        pressCloseButton(display, window);
        EXPECT_EQ(game.waitForExit(), 0);
    }
    {
        RunningGame game(screen.name, {"--scale", "2"});
        Window window = waitForGame(display, {1280, 960});
        ASSERT_NE(window, 0u) << "no 1280 x 960 window";
        Size at = positionOf(display, window);
        EXPECT_EQ(at.width, 160) << "centred on the screen";
        EXPECT_EQ(at.height, 120);
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 640, 480, &x, &y, &child);
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
        pressKey(display, XK_F11);
        window = waitForGame(display, {1600, 1200});
        ASSERT_NE(window, 0u) << "F11 did not go fullscreen";
        EXPECT_TRUE(getsIcon(display, window));
        EXPECT_EQ(textOf("display.cfg"), "fullscreen=1\nscale=2\n");
        pressCloseButton(display, window);
        EXPECT_EQ(game.waitForExit(), 0);
    }
    {
        RunningGame game(screen.name, {});
        Window window = waitForGame(display, {1600, 1200});
        ASSERT_NE(window, 0u) << "the next start is not fullscreen as left";
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, 800, 600);
        pressKey(display, XK_F11);
        window = waitForGame(display, {1280, 960});
        ASSERT_NE(window, 0u) << "back to the window at the scale it had";
        pressCloseButton(display, window);
        EXPECT_EQ(game.waitForExit(), 0);
    }
    XCloseDisplay(display);
}

// Two monitors, one above the other, as RandR 1.5 lists them: fullscreen
// covers the one the window is on, never both, and F11 brings the window back
// there. (Stacked, not side by side: SFML 2.5 opens a window at a height taken
// from the screen's width, off a wide screen, and waits for it to be seen.)
TEST(DisplayScreenTest, FullscreenCoversTheMonitorTheWindowIsOn)
{
    PrivateDisplay screen("1920x2160x24");
    ASSERT_FALSE(screen.name.empty()) << "no display server of our own";
    const std::string monitors = "DISPLAY=" + screen.name +
                                 " xrandr --setmonitor top 1920/508x1080/286+0+0 screen > /dev/null && DISPLAY=" +
                                 screen.name + " xrandr --setmonitor bottom 1920/508x1080/286+0+1080 none > /dev/null";
    ASSERT_EQ(std::system(monitors.c_str()), 0) << "xrandr could not split the screen";
    LinkedGameFiles files;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    RunningGame game(screen.name, {"--fullscreen"});
    Window window = waitForGame(display, {1920, 1080});
    ASSERT_NE(window, 0u) << "no fullscreen window of one monitor's size";
    Size at = positionOf(display, window);
    EXPECT_EQ(at.width, 0) << "on the first monitor";
    EXPECT_EQ(at.height, 0);
    usleep(500 * 1000);
    EXPECT_TRUE(showsTheFrameAt2x(display, 0, 0, 1920, 1080));

    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, 960, 540);
    pressKey(display, XK_F11);
    window = waitForGame(display, {640, 480});
    ASSERT_NE(window, 0u) << "F11 did not bring back the window";
    at = positionOf(display, window);
    EXPECT_EQ(at.width, 640) << "centred on the first monitor";
    EXPECT_EQ(at.height, 300);

    // The player takes the window to the lower monitor.
    XMoveWindow(display, window, 500, 1400);
    XSync(display, False);
    usleep(300 * 1000);
    XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, 500 + 320, 1400 + 240);
    pressKey(display, XK_F11);
    usleep(300 * 1000);
    window = waitForGame(display, {1920, 1080});
    ASSERT_NE(window, 0u) << "F11 did not go fullscreen again";
    at = positionOf(display, window);
    EXPECT_EQ(at.width, 0) << "on the monitor that held the window";
    EXPECT_EQ(at.height, 1080);
    usleep(500 * 1000);
    EXPECT_TRUE(showsTheFrameAt2x(display, 0, 1080, 1920, 1080));
    saveScreen(display, screenshotPath("two-monitors-lower.png"));
    pressCloseButton(display, window);
    EXPECT_EQ(game.waitForExit(), 0);
    XCloseDisplay(display);
}

// The program as a player starts it: a scale too large for the screen is
// lowered with one line, a missing sound device costs one line and no sound,
// and the window's class is the one the desktop entry names.
TEST(DisplayScreenTest, AScaleTooLargeAndNoSoundDeviceAreSaidOnceEach)
{
    PrivateDisplay screen("1600x1200x24");
    ASSERT_FALSE(screen.name.empty()) << "no display server of our own";
    LinkedGameFiles files;
    Display* display = XOpenDisplay(screen.name.c_str());
    ASSERT_NE(display, nullptr);
    RunningGame game(screen.name, {"--scale", "3"}, true, "err.txt");
    Window window = waitForGame(display, {1280, 960});
    ASSERT_NE(window, 0u) << "no 1280 x 960 window";
    Size at = positionOf(display, window);
    EXPECT_EQ(at.width, 160);
    EXPECT_EQ(at.height, 120);

    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display, window, &hint));
    const std::string windowClass = hint.res_class != nullptr ? hint.res_class : "";
    XFree(hint.res_name);
    XFree(hint.res_class);
    std::vector<char> entryBytes = readFile(HOLLOW_SOURCE_DIR "/tools/install/org.hollowmarch.Hollowmarch.desktop");
    const std::string entry(entryBytes.begin(), entryBytes.end());
    EXPECT_NE(entry.find("\nStartupWMClass=" + windowClass + "\n"), std::string::npos)
        << "the window's class is '" << windowClass << "'";

    pressCloseButton(display, window);
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(textOf("err.txt"),
              "hollowmarch: --scale 3 does not fit the screen's 1440 × 1080: using scale 2\n"
              "hollowmarch: no sound device could be opened: playing without sound\n");
    EXPECT_FALSE(exists("display.cfg")) << "the lowered scale is not saved";
    XCloseDisplay(display);
}

}  // namespace
