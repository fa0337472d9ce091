// The window's mode and scale, how the 640 × 480 frame is shown in it, the mouse through that, and display.cfg.
#pragma once
#include <string>

#include "base/frame_size.h"

namespace sf {
class RenderWindow;
class VideoMode;
}  // namespace sf

constexpr int maxWindowScale = 8;

// What the player chose: fullscreen or a window, and that window's scale,
// kept while fullscreen for the way back.
struct DisplayChoice {
    bool fullscreen;
    int windowScale;  // 1..maxWindowScale
};

// Where the frame lies in the window, in window pixels. `scale` is whole;
// 0 when the window is smaller than the frame and the picture shrinks to fit;
// width and height 0 when the window is too thin for even that.
struct DisplayLayout {
    int windowWidth, windowHeight;
    int scale;
    int left, top, width, height;
};

// What the next window opens as; F11 and resizes change it. Lives for the run.
extern DisplayChoice displayChoice;
// Follows the window's size.
extern DisplayLayout displayLayout;

// What the command line's --scale N, --fullscreen and --window asked for
// this run: it wins over display.cfg and is not saved.
struct DisplayOptions {
    bool scaleGiven;
    int scale;  // 1..maxWindowScale
    bool modeGiven;
    bool fullscreen;
};

// --scale's value: a whole number from 1 to maxWindowScale and nothing after
// it; false for anything else (null too), printing nothing: the command
// line's error says what the option takes.
bool windowScaleFrom(const char* text, int& scale);

// display.cfg: fullscreen and scale as key=value lines.
constexpr const char* displayConfigFile = "display.cfg";
enum DisplayConfigStatus { displayConfigMissing, displayConfigRead, displayConfigBad };
// Fills `choice` from the file; on a bad file (an empty one too) leaves the 640 × 480 window and says why in `problem`.
DisplayConfigStatus readDisplayConfig(const char* path, DisplayChoice& choice, std::string& problem);
// Writes with savePlayerFile, so a crash or a power cut leaves the old file or the new one.
bool writeDisplayConfig(const char* path, const DisplayChoice& choice);

struct Desktop;

// The largest whole scale up to `scale` whose window fits the area; at least 1.
int fittingScale(int scale, int areaWidth, int areaHeight);

// For the entry point: display.cfg (a bad one noted on stderr; none means the
// desktop's scale), then the command line's options over it, the window's
// scale lowered to fit the primary monitor's work area (an asked scale with a
// line on stderr).
void chooseStartDisplay(const Desktop& desktop, const DisplayOptions& options);

// Where the picture goes in a window of w × h pixels.
DisplayLayout layoutFor(int w, int h);

// The fullscreen mode where RandR lists no monitors: the desktop's own.
sf::VideoMode fullscreenModeWithoutMonitors();
// Creates `target` as displayChoice says, with the frame limit and no key
// repeat, and the frame canvas the first time. Fullscreen covers one monitor: the one holding the
// window's centre, the primary one at the start. A window is centred in that
// monitor's work area.
void openGameWindow(sf::RenderWindow& target);
// Re-reads the window's size and places the picture in it; points `screen` at what the scene draws onto.
void applyDisplayLayout();
// Whether a resize of the window is the player's choice, to be saved: only a
// window's (not fullscreen), in a run whose choice did not come from the
// command line, and not while the window manager holds the window maximised,
// tiled or fullscreen (a layout of its own, which it marks in _NET_WM_STATE).
bool resizeIsPlayers(bool fullscreen, bool fromCommandLine, bool arrangedByWindowManager);
// The window changed size: the picture takes the largest whole scale that
// fits; a window's new scale is remembered when the resize is the player's.
void windowResized();
// Fullscreen to window or back, the window re-created with its caption text
// and icon; the drag in progress is let go. Remembered in display.cfg.
void toggleFullscreen();

// A window pixel to a game pixel through the picture's place and scale; false
// when it lies on the bars or the window shows no picture. Every mouse
// position the game reads comes through here.
bool frameFromWindow(int windowX, int windowY, int& frameX, int& frameY);

// After the scene has drawn and before the display: the frame canvas shown in
// the window at the layout's place and scale, black bars around it; nothing
// at 1×, where the scene draws straight into the window.
void presentFrame();
