// The framed UI window: slides in and out, takes clicks as a button or a
// two-arrow stepper, glows when clicked, and draws its frame and label.
#pragma once
#include <string>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Text.hpp>

// Kinds.
constexpr int uiButton = 1;   // the whole window is one button
constexpr int uiStepper = 2;  // an arrow zone at each end

// States. The three click states last one frame: the next update makes them uiReady.
constexpr int uiHidden = 0;        // not drawn, not updated
constexpr int uiReady = 1;         // shown and clickable
constexpr int uiSlidingIn = 2;     // becomes uiReady when moveFrames runs out
constexpr int uiSlidingOut = 3;    // becomes uiHidden when moveFrames runs out
constexpr int uiClicked = 4;       // a button was clicked this frame
constexpr int uiLeftClicked = 5;   // a stepper's left zone was clicked this frame
constexpr int uiRightClicked = 6;  // a stepper's right zone was clicked this frame

constexpr int uiStepperZone = 56;  // pixels, width of each arrow zone
constexpr int uiGlowFrames = 8;    // the click's frame included

struct UiWindow {
    bool glow;       // draw the halo
    int glowTimer;   // frames left of the halo
    int state;
    int x, y;        // top-left, window pixels
    int width, height;
    int dx, dy;      // pixels per frame while sliding
    int moveFrames;  // frames left to slide
    int alpha;       // label opacity, 0..255
    int kind;
};

// Where a window's labels start, window pixels, and their opacity (its low 8 bits are used).
struct UiTextOrigin {
    int x, y;
    int alpha;
};

// Set by updateUiWindow for every window that is not hidden; the owner clears it first.
extern bool anyUiWindowShown;

// One frame: glow, click-state reset, slide, then the click test (not while sliding).
void updateUiWindow(UiWindow& w);

// The halo and the frame; false, with nothing drawn, for a hidden window.
bool drawUiWindowFrame(const UiWindow& w);

// A window's labels start 8 pixels inside its top-left corner, at the window's alpha.
UiTextOrigin uiTextOriginOf(const UiWindow& w);

// A Shift-JIS label centred on (origin.x + offsetX, origin.y + offsetY):
// a Japanese one taking every two bytes as one `size`-wide character of its
// monospaced face, an English one by the measured width of its ink.
sf::Text makeUiText(const UiTextOrigin& origin, const std::string& text, const sf::Color& colour, unsigned size,
                    float offsetX, float offsetY);
void drawUiText(const UiTextOrigin& origin, const std::string& text, const sf::Color& colour, unsigned size,
                float offsetX, float offsetY);

// A stepper's two arrows and its centred label.
void drawStepperContent(const UiWindow& w, const std::string& text, unsigned size);
