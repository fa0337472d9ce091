// What the X desktop tells the game: whether it is there, its monitors, their
// work area and the desktop's scale; and the window manager's fullscreen.
#pragma once
#include <string>

#include <SFML/Window/WindowHandle.hpp>

// A rectangle of the X screen, in its pixels from the screen's top left.
struct ScreenRect {
    int x, y, width, height;
};

constexpr int monitorCapacity = 16;

// Read afresh where a window is opened: monitors come and go.
struct Desktop {
    ScreenRect screen;                    // the whole X screen
    ScreenRect monitors[monitorCapacity]; // RandR 1.5's list, in its order
    int monitorCount;                     // 0 without RandR 1.5
    int primary;                          // index in monitors; 0 when none is marked
    bool hasWorkArea;
    ScreenRect workArea;                  // _NET_WORKAREA of the first desktop
    int scale;                            // the desktop's own: GDK_SCALE, else Xft.dpi / 96; at least 1
    bool fullscreenMonitors;              // the window manager takes _NET_WM_FULLSCREEN_MONITORS
    // weston's ("Weston WM" in _NET_SUPPORTING_WM_CHECK): it places a window
    // where it was created and takes no later move, and a window hidden and
    // shown again under it, with two outputs, showed nowhere and took no input.
    bool placesOnlyAtCreation;
};

// Whether the display that DISPLAY names answers; when not, one line in
// `problem` says which display and why, without "hollowmarch: ".
// The connection it opened stays open until releaseDisplay.
bool displayReachable(std::string& problem);
void releaseDisplay();

// Reads the desktop of the reachable display. Without it: one 640 × 480
// monitor-less screen and scale 1.
void readDesktop(Desktop& desktop);

// The desktop's scale from GDK_SCALE and Xft.dpi (either may be null): a
// whole GDK_SCALE of 1 or more wins; else the dpi divided by 96, rounded down;
// at least 1.
int desktopScaleFrom(const char* gdkScale, const char* xftDpi);

// _NET_WORKAREA's first rectangle from its `count` values: false, leaving
// `area` as it was, unless there are four and they fit X's coordinates
// (corners within ±32767, sizes 1 to 65535).
bool workAreaFrom(const long* values, int count, ScreenRect& area);

// The monitor holding the point; else the primary one; -1 without monitors.
int monitorAt(const Desktop& desktop, int x, int y);
// The monitor's rectangle, or the whole screen for -1.
ScreenRect monitorRect(const Desktop& desktop, int monitor);
// Where a window may go on that monitor: its part of the work area, or the
// monitor less a tenth of each side's length where there is none.
ScreenRect workAreaOf(const Desktop& desktop, int monitor);
// A w × h rectangle centred in `area`, held inside it where it fits,
// at the area's top left where it does not.
ScreenRect centredIn(const ScreenRect& area, int w, int h);

// While `window` is hidden: marks it fullscreen on that monitor in its own
// properties (_NET_WM_STATE, _NET_WM_FULLSCREEN_MONITORS), which a window
// manager reads when the window is shown, its size hints freed as below and
// its Motif hints asking for no frame but leaving it every function (close).
// weston takes no request about a window it does not manage yet, which a
// window SFML has just shown may not be; under it the size hints also give
// the monitor's size and place, from which alone weston chooses the output.
void markFullscreenBeforeShown(sf::WindowHandle window, const Desktop& desktop, int monitor);

// Asks the window manager to show `window` fullscreen on that monitor. The
// window's size hints stop fixing its size first: SFML fixes the size of a
// window without a frame (minimum = maximum), and mutter then grants
// fullscreen only to a window as large as the whole X screen, which with two
// monitors none of them is.
void askForFullscreen(sf::WindowHandle window, const Desktop& desktop, int monitor);

// Asks the window manager to keep `window`'s place (x, y) when it is next
// shown (USPosition in WM_NORMAL_HINTS): mutter otherwise places a window by
// its own rule, on whichever monitor it likes. weston 14 keeps neither.
void keepWindowPlace(sf::WindowHandle window, int x, int y);

// Whether the window manager holds `window` in a layout of its own: maximised
// (either way, as a tiling compositor marks a tiled window) or fullscreen, by
// the window's _NET_WM_STATE.
bool arrangedByWindowManager(sf::WindowHandle window);

// The window's caption as UTF-8 in _NET_WM_NAME, which the window managers of
// Wayland desktops show: SFML 3.1 leaves it unset under some (sway's Xwayland).
void setUtf8Caption(sf::WindowHandle window, const std::string& caption);
