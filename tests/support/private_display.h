// A display server of a test's own (Xvfb) with a screen of the size the test
// needs, and what a test does there as a player would. Include it after gtest
// and the game's headers: Xlib's macros (None, Bool, Status) would clash with them.
#pragma once
#include <string>
#include <sys/types.h>

#include <X11/Xlib.h>

struct PrivateDisplay {
    explicit PrivateDisplay(const char* screen = "1024x768x24");
    ~PrivateDisplay();
    void stop();
    pid_t server = -1;
    std::string name;  // ":N", empty when no server could be started
};

// While one lives, X errors on this connection are dropped instead of ending the
// test: a window listed a moment ago can be gone when it is asked about (the
// game re-creates its window on F11), and the request then just fails.
struct IgnoreXErrors {
    explicit IgnoreXErrors(Display* display);
    ~IgnoreXErrors();
    Display* display;
    XErrorHandler previous;
};

// The top-level window whose name starts with `prefix`, and that name.
Window findWindow(Display* display, const char* prefix, std::string& name);
// Clicks at a point of the window, through the X server's test extension as a mouse would.
void clickAt(Display* display, Window window, int x, int y);
// Presses and releases a key, as a keyboard would.
void pressKey(Display* display, unsigned long keysym);
// What a window manager's close button sends.
void pressCloseButton(Display* display, Window window);
