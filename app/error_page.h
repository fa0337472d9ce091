// The error page: shown instead of the game when a file it cannot be played
// without is missing or broken, until the window is closed.
#pragma once

namespace sf {
class Text;
}

// One line of the page, in window pixels.
struct PageLine {
    const char* utf8;  // points into the page's own storage
    int size;          // character size in pixels
    int x;
    int y;
    unsigned color;    // 0xRRGGBB
    bool english = false;  // drawn in the English face when it loaded
};

constexpr int pageLineCapacity = 32;
constexpr int pageMargin = 16;  // pixels left free at each side
constexpr int pageSmallestSize = 12;  // pixels: a line still too wide at this size is cut from its start

// Lays the page out from the fatal problems noted so far; returns the line count.
int layOutErrorPage(PageLine* lines, int capacity);

// Draws the page: with font.ttf when it loaded, else with the built-in bitmap font.
// A line too wide even at the smallest size is cut from its start, with
// either font, so a long path keeps its file name.
void drawErrorPage();

// How far right of its position a text's ink reaches: its bounds start at the
// first glyph's bearing, not at 0.
float inkRight(const sf::Text& text);

// Cuts characters from the start of `text`, behind "...", until its ink ends
// within `width` pixels of its position; a text that fits is left as it is.
void keepEndWithin(sf::Text& text, float width);

// A page line in a TrueType face fitted into `width`: made smaller down to
// pageSmallestSize, then cut from its start.
void fitPageText(sf::Text& text, float width);
