// What the game tells the window manager through X, and what it takes from it:
// size hints that let fullscreen cover any monitor, the UTF-8 caption, and a
// resize into the window manager's own layout shown but not saved.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/command_line.h"
#include "app/desktop.h"
#include "app/display.h"
#include "base/frame_state.h"
#include "support/game_dir.h"
#include "support/test_support.h"

// After gtest and the game's headers: Xlib's macros would clash with them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The test's own connection to the display the game's window is on.
struct XConnection {
    XConnection() : display(XOpenDisplay(nullptr)) {}
    ~XConnection()
    {
        if (display != nullptr) XCloseDisplay(display);
    }
    Display* display;
};

Window gameWindow()
{
    return (Window)nativeWindowHandle(*window);
}

// Sets the window's _NET_WM_STATE as a window manager does; no names, no property.
void setWindowManagerState(Display* display, Window w, const std::vector<const char*>& states)
{
    Atom property = XInternAtom(display, "_NET_WM_STATE", False);
    if (states.empty()) {
        XDeleteProperty(display, w, property);
    } else {
        std::vector<Atom> atoms;
        for (const char* name : states) atoms.push_back(XInternAtom(display, name, False));
        XChangeProperty(display, w, property, XA_ATOM, 32, PropModeReplace, (const unsigned char*)atoms.data(),
                        (int)atoms.size());
    }
    XSync(display, False);
}

// The player's resize as the game's loop reads it (at most 100 frames).
void resizeWindowTo(unsigned w, unsigned h)
{
    window->setSize(sf::Vector2u(w, h));
    static FrameInput input;
    for (int frame = 0; frame < 100 && (displayLayout.windowWidth != (int)w || displayLayout.windowHeight != (int)h);
         frame++) {
        collectFrameInput(*window, input);
        runFrame(input);
        usleep(10 * 1000);
    }
}

// A run without display options, starting from a saved 1× window.
void startWithoutOptions()
{
    writeFile(displayConfigFile, bytesOf("fullscreen=0\nscale=1\n"));
    CommandLine line;
    char problem[100];
    char* argv[] = {(char*)"hollowmarch"};
    ASSERT_TRUE(parseCommandLine(1, argv, line, problem, sizeof problem)) << problem;
    Desktop desktop{};
    desktop.screen = desktop.monitors[0] = {0, 0, 3840, 2160};
    desktop.monitorCount = 1;
    desktop.scale = 1;
    chooseStartDisplay(desktop, line.display);
}

// A tiling compositor (sway marks its tiled windows maximised both ways), a
// maximised start or a window manager's own fullscreen size the window: the
// picture takes the largest whole scale, and display.cfg keeps what the player
// chose. Only a resize outside such a layout is the player's.
TEST(WindowManagerTest, AResizeIntoTheWindowManagersLayoutIsShownButNotSaved)
{
    struct Case {
        const char* what;
        std::vector<const char*> states;
        const char* saved;
    } cases[] = {
        {"tiled or maximised", {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"}, "fullscreen=0\nscale=1\n"},
        {"maximised across only", {"_NET_WM_STATE_MAXIMIZED_HORZ"}, "fullscreen=0\nscale=1\n"},
        {"maximised down only, beside others", {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_MAXIMIZED_VERT"},
         "fullscreen=0\nscale=1\n"},
        {"the window manager's fullscreen", {"_NET_WM_STATE_FULLSCREEN"}, "fullscreen=0\nscale=1\n"},
        {"kept above, the edge dragged", {"_NET_WM_STATE_ABOVE"}, "fullscreen=0\nscale=2\n"},
        {"no state, the edge dragged", {}, "fullscreen=0\nscale=2\n"},
    };
    XConnection x;
    ASSERT_NE(x.display, nullptr);
    for (const Case& c : cases) {
        LinkedGameFiles files;
        startWithoutOptions();
        GameWindow game;
        setWindowManagerState(x.display, gameWindow(), c.states);
        resizeWindowTo(1600, 1200);
        EXPECT_EQ(displayLayout.scale, 2) << c.what << ": shown at the largest whole scale";
        EXPECT_EQ(displayLayout.left, 160) << c.what;
        std::vector<char> saved = readFile(displayConfigFile);
        EXPECT_EQ(std::string(saved.begin(), saved.end()), c.saved) << c.what;
    }
}

// After the window manager's layout, F11 saves the scale the player chose,
// not the layout's, and F11 again opens the window at that scale.
TEST(WindowManagerTest, F11AfterTheLayoutSavesThePlayersScale)
{
    XConnection x;
    ASSERT_NE(x.display, nullptr);
    LinkedGameFiles files;
    startWithoutOptions();
    GameWindow game;
    setWindowManagerState(x.display, gameWindow(), {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
    resizeWindowTo(1916, 1030);  // sway's tile of a 1920 × 1080 output
    EXPECT_EQ(displayLayout.scale, 2);
    InputEvent f11;
    f11.kind = inputKeyPressed;
    f11.key = sf::Keyboard::Key::F11;
    runFrameWith({f11});
    std::vector<char> saved = readFile(displayConfigFile);
    EXPECT_EQ(std::string(saved.begin(), saved.end()), "fullscreen=1\nscale=1\n");
    runFrameWith({f11});
    EXPECT_EQ(window->getSize(), sf::Vector2u(640, 480));
}

// Fullscreen is asked for a window without a frame, which SFML makes with its
// size fixed; the hints must leave it free, or mutter with two monitors
// never grants it. The window is shown marked fullscreen already, as weston
// needs it (no window manager here takes the mark away), and closable.
TEST(WindowManagerTest, TheFullscreenWindowIsShownMarkedAndItsSizeIsNotFixed)
{
    XConnection x;
    ASSERT_NE(x.display, nullptr);
    LinkedGameFiles files;
    GameWindow game;
    displayChoice = {true, 1};
    openGameWindow(*window);
    XSync(x.display, False);
    XSizeHints* hints = XAllocSizeHints();
    ASSERT_NE(hints, nullptr);
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(x.display, gameWindow(), hints, &supplied), 0);
    EXPECT_EQ(hints->flags & PMaxSize, 0) << "a maximum size";
    EXPECT_EQ(hints->flags & PMinSize, 0) << "a minimum size";
    XFree(hints);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x.display, gameWindow(), XInternAtom(x.display, "_NET_WM_STATE", False), 0, 16, False,
                                 XA_ATOM, &type, &format, &count, &after, &data),
              Success);
    bool marked = false;
    for (unsigned long i = 0; data != nullptr && format == 32 && i < count; i++)
        marked |= ((Atom*)data)[i] == XInternAtom(x.display, "_NET_WM_STATE_FULLSCREEN", False);
    if (data != nullptr) XFree(data);
    EXPECT_TRUE(marked) << "_NET_WM_STATE holds _NET_WM_STATE_FULLSCREEN";
    // No frame, but no function taken away: kwin closes a window only when its Motif hints allow it.
    const Atom motif = XInternAtom(x.display, "_MOTIF_WM_HINTS", False);
    data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x.display, gameWindow(), motif, 0, 5, False, motif, &type, &format, &count, &after,
                                 &data),
              Success);
    ASSERT_NE(data, nullptr) << "no Motif hints: SFML's frame would show";
    ASSERT_EQ(count, 5u);
    const long* hint = (const long*)data;
    EXPECT_EQ(hint[0] & 1, 0) << "the functions are restricted";
    EXPECT_EQ(hint[0] & 2, 2) << "the decorations are not asked off";
    EXPECT_EQ(hint[2], 0) << "a frame is asked for";
    XFree(data);
    displayChoice = {false, 1};
    openGameWindow(*window);
}

// weston's window manager chooses the output of a window shown marked
// fullscreen from its size hints alone: the monitor's size and place there
// under weston, on whichever monitor; no place asked of other window managers.
TEST(WindowManagerTest, UnderWestonTheFullscreenWindowsHintsNameItsMonitor)
{
    XConnection x;
    ASSERT_NE(x.display, nullptr);
    struct Case {
        const char* what;
        bool weston;
        int monitor;
        bool placeHinted;
        ScreenRect hinted;
    };
    const Case cases[] = {
        {"weston, the second monitor", true, 1, true, {1920, 0, 1280, 720}},
        {"weston, the first monitor", true, 0, true, {0, 0, 1920, 1080}},
        {"weston, no monitor", true, -1, false, {}},
        {"another window manager", false, 1, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Desktop desktop{};
        desktop.screen = {0, 0, 3200, 1080};
        desktop.monitors[0] = {0, 0, 1920, 1080};
        desktop.monitors[1] = {1920, 0, 1280, 720};
        desktop.monitorCount = 2;
        desktop.scale = 1;
        desktop.placesOnlyAtCreation = c.weston;
        const Window w = XCreateSimpleWindow(x.display, DefaultRootWindow(x.display), 0, 0, 640, 480, 0, 0, 0);
        XSizeHints* hints = XAllocSizeHints();
        ASSERT_NE(hints, nullptr);
        // As SFML leaves a window without a frame: its size fixed, no place.
        hints->flags = PMinSize | PMaxSize;
        hints->min_width = hints->max_width = 640;
        hints->min_height = hints->max_height = 480;
        XSetWMNormalHints(x.display, w, hints);
        XSync(x.display, False);
        markFullscreenBeforeShown((sf::WindowHandle)w, desktop, c.monitor);
        XSync(x.display, False);
        long supplied = 0;
        ASSERT_NE(XGetWMNormalHints(x.display, w, hints, &supplied), 0);
        EXPECT_EQ(hints->flags & (PMinSize | PMaxSize), 0) << "the size still fixed";
        const long place = USPosition | PPosition | PSize;
        if (c.placeHinted) {
            EXPECT_EQ(hints->flags & place, place);
            EXPECT_EQ(hints->x, c.hinted.x);
            EXPECT_EQ(hints->y, c.hinted.y);
            EXPECT_EQ(hints->width, c.hinted.width);
            EXPECT_EQ(hints->height, c.hinted.height);
        } else {
            EXPECT_EQ(hints->flags & place, 0) << "a place asked";
        }
        XFree(hints);
        XDestroyWindow(x.display, w);
        XSync(x.display, False);
    }
}

// The caption in _NET_WM_NAME as UTF-8 bytes, Japanese and all.
TEST(WindowManagerTest, TheCaptionIsSetAsUtf8)
{
    XConnection x;
    ASSERT_NE(x.display, nullptr);
    LinkedGameFiles files;
    GameWindow game;
    const Atom name = XInternAtom(x.display, "_NET_WM_NAME", False);
    XDeleteProperty(x.display, gameWindow(), name);
    XSync(x.display, False);
    const std::string caption = "Hollowmarch: Data.dat が見つかりません / Data.dat is missing";
    setUtf8Caption(nativeWindowHandle(*window), caption);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    ASSERT_EQ(XGetWindowProperty(x.display, gameWindow(), name, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                                 &after, &data),
              Success);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(type, XInternAtom(x.display, "UTF8_STRING", False));
    EXPECT_EQ(format, 8);
    EXPECT_EQ(std::string((const char*)data, count), caption);
    XFree(data);
}

// The window manager is told by the name on its _NET_SUPPORTING_WM_CHECK
// window; weston's alone is read as placing a window only where it was made.
TEST(WindowManagerTest, WestonIsKnownByTheNameOnItsCheckWindow)
{
    XConnection x;
    ASSERT_NE(x.display, nullptr);
    const Window root = DefaultRootWindow(x.display);
    const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", False);
    const Atom name = XInternAtom(x.display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(x.display, "UTF8_STRING", False);
    struct Case {
        const char* what;
        const char* name;  // null: no check window at all
        bool destroyed;    // the check names a window that is gone
        bool placesOnlyAtCreation;
    };
    const Case cases[] = {
        {"weston", "Weston WM", false, true},
        {"mutter", "GNOME Shell", false, false},
        {"a name that starts the same", "Weston WM 2", false, false},
        {"no window manager", nullptr, false, false},
        {"a check window that is gone", "Weston WM", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window wm = 0;
        if (c.name != nullptr) {
            wm = XCreateSimpleWindow(x.display, root, 0, 0, 1, 1, 0, 0, 0);
            XChangeProperty(x.display, wm, name, utf8, 8, PropModeReplace, (const unsigned char*)c.name,
                            (int)std::string(c.name).size());
            XChangeProperty(x.display, root, check, XA_WINDOW, 32, PropModeReplace, (const unsigned char*)&wm, 1);
            if (c.destroyed) XDestroyWindow(x.display, wm);
        }
        XSync(x.display, False);
        Desktop desktop;
        readDesktop(desktop);
        EXPECT_EQ(desktop.placesOnlyAtCreation, c.placesOnlyAtCreation);
        XDeleteProperty(x.display, root, check);
        if (wm != 0 && !c.destroyed) XDestroyWindow(x.display, wm);
        XSync(x.display, False);
    }
}

}  // namespace
