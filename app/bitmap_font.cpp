// Drawing with the built-in bitmap font: each line becomes one small texture.
#include "app/bitmap_font.h"

#include <cstdint>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "base/frame_state.h"
#include "base/sfml_compat.h"

// Turns a UTF-8 string into a one-line texture and draws it on the shared screen target. A binary
// search over the glyph table, which works only while the table is sorted by code point, feeds a
// decoder that collects glyph pointers. drawBitmapLine trims that list to the space available,
// paints it into an image and draws the result as a sprite. A pointer in the list is null when the
// font lacks even '?', so measuring and painting both skip nulls.
const BitmapGlyph* findBitmapGlyph(unsigned codePoint)
{
    int lo = 0, hi = bitmapGlyphCount - 1;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        if (bitmapGlyphs[mid].codePoint == codePoint) return &bitmapGlyphs[mid];
        if (bitmapGlyphs[mid].codePoint < codePoint) lo = mid + 1;
        else hi = mid - 1;
    }
    return nullptr;
}

// The glyphs of a UTF-8 line; one the font lacks is drawn as '?'.
static std::vector<const BitmapGlyph*> glyphsOf(const char* utf8)
{
    std::vector<const BitmapGlyph*> glyphs;
    for (const unsigned char* s = (const unsigned char*)utf8; *s;) {
        unsigned c = *s++;
        // The lead byte tells how many continuation bytes follow, and the mask keeps its payload
        // bits: 0xE3 means two more, and 0x3F >> 2 = 0x0F leaves 3.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (extra > 0) c &= 0x3Fu >> extra;
        // Stops at the first byte that is no continuation, the terminating zero included, so a
        // sequence cut short does not run past the string's end.
        for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i) c = (c << 6) | (*s++ & 0x3Fu);
        const BitmapGlyph* glyph = findBitmapGlyph(c);
        glyphs.push_back(glyph != nullptr ? glyph : findBitmapGlyph('?'));
    }
    return glyphs;
}

static int widthOf(const std::vector<const BitmapGlyph*>& glyphs, size_t from)
{
    int width = 0;
    for (size_t i = from; i < glyphs.size(); i++) width += glyphs[i] != nullptr ? glyphs[i]->advance : 0;
    return width;
}

void drawBitmapLine(const char* utf8, int x, int y, unsigned color, int right)
{
    std::vector<const BitmapGlyph*> glyphs = glyphsOf(utf8);
    const std::vector<const BitmapGlyph*> dots = glyphsOf("...");
    size_t from = 0;
    bool cut = false;
    // The dots count only once something was dropped. With x = 10, right = 100 and dots 9 wide, a
    // 95-wide text is cut until at most 81 remain.
    while (from < glyphs.size() && x + (cut ? widthOf(dots, 0) : 0) + widthOf(glyphs, from) > right) {
        from++;
        cut = true;
    }
    std::vector<const BitmapGlyph*> line = cut ? dots : std::vector<const BitmapGlyph*>{};
    line.insert(line.end(), glyphs.begin() + (long)from, glyphs.end());
    const int width = widthOf(line, 0) + 2, height = bitmapFontPixels + 6;
    if (width <= 2) return;

    sf::Image image;
    resizeImage(image, {(unsigned)width, (unsigned)height}, sf::Color::Transparent);
    const std::uint8_t r = (color >> 16) & 0xff, g = (color >> 8) & 0xff, b = color & 0xff;
    int pen = 0;
    for (const BitmapGlyph* glyph : line) {
        if (glyph == nullptr) continue;
        for (int row = 0; row < glyph->height; row++)
            for (int col = 0; col < glyph->width; col++) {
                int px = pen + glyph->left + col, py = bitmapFontAscent - glyph->top + row;
                if (px < 0 || py < 0 || px >= width || py >= height) continue;
                std::uint8_t a = bitmapGlyphPixels[glyph->offset + row * glyph->width + col];
                // Where neighbouring glyphs overlap the stronger coverage stays, so a faint edge
                // cannot erase a solid pixel.
                if (a > pixelAt(image, (unsigned)px, (unsigned)py).a) setPixelAt(image, (unsigned)px, (unsigned)py, sf::Color(r, g, b, a));
            }
        pen += glyph->advance;
    }
    sf::Texture texture;
    if (!texture.loadFromImage(image)) return;  // no texture of that size: the page goes without this line
    sf::Sprite sprite(texture);
    sprite.setPosition({(float)x, (float)y});
    screen->draw(sprite);
}
