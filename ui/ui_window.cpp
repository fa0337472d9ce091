// The framed UI window: slides in and out, takes clicks as a button or a
// two-arrow stepper, glows when clicked, and draws its frame and label.
#include "ui/ui_window.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "base/frame_state.h"
#include "base/language.h"
#include "base/text.h"
#include "resources/sprites.h"
#include "base/sfml_compat.h"

bool anyUiWindowShown = false;

static const int glowMargin = 7;     // pixels of halo around the window
static const int frameBorder = 4;    // pixels of border in the "window" picture
static const int framePicture = 640; // the picture is square
static const unsigned labelCharacters = 200;
static const int labelInset = 8;     // pixels from the window's top-left corner to its labels

void updateUiWindow(UiWindow& w)
{
    if (w.state == uiHidden) return;
    anyUiWindowShown = true;
    if (w.glowTimer > 0) {
        w.glowTimer--;
        if (w.glowTimer == 0) w.glow = false;
    }
    if (w.state == uiClicked || w.state == uiLeftClicked || w.state == uiRightClicked) w.state = uiReady;
    if (w.moveFrames >= 1) {
        w.x += w.dx;
        w.y += w.dy;
        w.moveFrames--;
        if (w.moveFrames == 0) {
            if (w.state == uiSlidingIn) w.state = uiReady;
            else if (w.state == uiSlidingOut) w.state = uiHidden;
        }
        return;  // a moving window takes no click
    }
    if (w.state != uiReady) return;
    if (w.kind == uiButton) {
        if (clickedIn(w.x, w.y, w.width, w.height)) w.state = uiClicked;
    } else if (w.kind == uiStepper) {
        if (clickedIn(w.x, w.y, uiStepperZone, w.height)) w.state = uiLeftClicked;
        else if (clickedIn(w.x + w.width - uiStepperZone, w.y, uiStepperZone, w.height)) w.state = uiRightClicked;
    }
    if (w.state != uiReady) {
        w.glow = true;
        w.glowTimer = uiGlowFrames;
    }
}

bool drawUiWindowFrame(const UiWindow& w)
{
    if (w.state == uiHidden) return false;
    if (w.glow) fillRect((float)(w.x - glowMargin), (float)(w.y - glowMargin), w.width + 2 * glowMargin, w.height + 2 * glowMargin, colorWindowGlow);

    // Each edge piece carries one corner of the picture, pinwheel fashion, so
    // any box up to the picture's size gets all four corners.
    const int b = frameBorder;
    const int p = framePicture;
    const int wd = w.width;
    const int ht = w.height;
    struct Piece {
        sf::IntRect source;
        int x, y;  // relative to the window
    };
    const Piece pieces[5] = {
        {{{0, 0}, {b, ht - b}},                0,      0},       // left edge, top-left corner
        {{{p + b - wd, 0}, {wd - b, b}},       b,      0},       // top edge, top-right corner
        {{{0, p - b}, {wd - b, b}},            0,      ht - b},  // bottom edge, bottom-left corner
        {{{p - b, p + b - ht}, {b, ht - b}},   wd - b, b},       // right edge, bottom-right corner
        {{{b, b}, {wd - 2 * b, ht - 2 * b}},   b,      b},       // centre
    };
    for (const Piece& piece : pieces) {
        sprWindow->setTextureRect(piece.source);
        sprWindow->setPosition({(float)(w.x + piece.x), (float)(w.y + piece.y)});
        screen->draw(*sprWindow);
    }
    return true;
}

UiTextOrigin uiTextOriginOf(const UiWindow& w)
{
    return {w.x + labelInset, w.y + labelInset, w.alpha};
}

sf::Text makeUiText(const UiTextOrigin& origin, const std::string& text, const sf::Color& colour, unsigned size,
                    float offsetX, float offsetY)
{
    sf::Text label = makeText(languageFont(), wideFromSjis(text).substring(0, labelCharacters), size);
    label.setFillColor(sf::Color(colour.r, colour.g, colour.b, (std::uint8_t)(origin.alpha & 0xFF)));
    float shift;
    if (gameLanguage == languageEnglish && (englishFontLoaded || gameFontLoaded)) {
        // Letters of a proportional face differ in width: the ink is measured
        // (a face that did not open cannot be), and the label put on a whole
        // pixel so its letters stay sharp.
        const sf::FloatRect ink = label.getLocalBounds();
        shift = std::floor(rectPosition(ink).x + rectSize(ink).x / 2);
    } else {
        // Two Shift-JIS bytes make one full-width character about `size` wide.
        shift = (float)(size * (unsigned)std::strlen(text.c_str()) / 4);
    }
    label.setPosition({(float)origin.x + offsetX - shift, (float)origin.y + offsetY});
    return label;
}

void drawUiText(const UiTextOrigin& origin, const std::string& text, const sf::Color& colour, unsigned size,
                float offsetX, float offsetY)
{
    drawGameText(makeUiText(origin, text, colour, size, offsetX, offsetY));
}

void drawStepperContent(const UiWindow& w, const std::string& text, unsigned size)
{
    const UiTextOrigin origin = uiTextOriginOf(w);
    sprPageCursor->setColor(sf::Color(255, 255, 255, (std::uint8_t)(w.alpha & 0xFF)));
    sprPageCursor->setScale({0.5f, 0.5f});
    setRotationDegrees(*sprPageCursor, 180.0f);
    sprPageCursor->setPosition({(float)(origin.x + 20), (float)(origin.y + 17)});
    screen->draw(*sprPageCursor);
    setRotationDegrees(*sprPageCursor, 0.0f);
    sprPageCursor->setPosition({(float)(origin.x + w.width - 36), (float)(origin.y + 17)});
    screen->draw(*sprPageCursor);
    drawUiText(origin, text, colorLabel, size, (float)w.width * 0.5f - 8.0f, 0.0f);
}
