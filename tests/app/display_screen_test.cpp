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

#include "support/game_dir.h"
#include "support/test_support.h"

// After gtest and the game's headers: Xlib's macros would clash with them.
#include "support/private_display.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

// The game started in the working folder on `display`; it never outlives the test.
struct RunningGame {
    pid_t pid = -1;
    RunningGame(const std::string& display, std::vector<const char*> options)
    {
        pid = fork();
        if (pid != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", display.c_str(), 1);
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
    return count > 0;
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

// What the screen shows: black outside the 1280 × 960 picture at (160, 120),
// inside it 2 × 2 blocks of one colour, and not all black.
::testing::AssertionResult showsTheFrameAt2x(Display* display)
{
    Window root = DefaultRootWindow(display);
    XImage* image = XGetImage(display, root, 0, 0, 1600, 1200, AllPlanes, ZPixmap);
    if (image == nullptr) return ::testing::AssertionFailure() << "the screen could not be read";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool coloured = false;
    for (int y = 0; y < 1200 && result; y++)
        for (int x = 0; x < 1600 && result; x++) {
            unsigned long pixel = XGetPixel(image, x, y) & 0xffffff;
            bool inside = x >= 160 && x < 1440 && y >= 120 && y < 1080;
            if (!inside && pixel != 0)
                result = ::testing::AssertionFailure() << "the bar at (" << x << ", " << y << ") is not black";
            if (!inside) continue;
            coloured = coloured || pixel != 0;
            unsigned long first = XGetPixel(image, x - (x - 160) % 2, y - (y - 120) % 2) & 0xffffff;
            if (pixel != first)
                result = ::testing::AssertionFailure() << "(" << x << ", " << y << ") differs from its 2 x 2 block";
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
        EXPECT_TRUE(hasIcon(display, window));
        EXPECT_EQ(textOf("display.cfg"), "fullscreen=0\nscale=1\n");
        pressCloseButton(display, window);
        EXPECT_EQ(game.waitForExit(), 0);
    }
    {
        RunningGame game(screen.name, {"--scale", "2"});
        Window window = waitForGame(display, {1280, 960});
        ASSERT_NE(window, 0u) << "no 1280 x 960 window";
        int x = 0, y = 0;
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 640, 480, &x, &y, &child);
        XWarpPointer(display, 0, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
        pressKey(display, XK_F11);
        window = waitForGame(display, {1600, 1200});
        ASSERT_NE(window, 0u) << "F11 did not go fullscreen";
        EXPECT_TRUE(hasIcon(display, window));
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

}  // namespace
