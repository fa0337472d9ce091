// Label lettering for the contact sheet, straight from FreeType.
#include "review/review.h"

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"

// Letters text onto an image by rendering each character with FreeType and blending its coverage
// pixel by pixel. The library and face are shared state: openLabelFont fills them, drawLabel draws
// nothing while the face is null, and closeLabelFont releases them. blendOnto also stands alone as
// the clipped pixel blend for pictures and grid lines.
static FT_Library labelLibrary = nullptr;  // lives for the run
static FT_Face labelFace = nullptr;

bool openLabelFont(const char* path) {
    if (FT_Init_FreeType(&labelLibrary) != 0)
        return false;
    if (FT_New_Face(labelLibrary, path, 0, &labelFace) != 0) {
        labelFace = nullptr;
        return false;
    }
    return true;
}

void closeLabelFont() {
    if (labelFace)
        FT_Done_Face(labelFace);
    // The face goes before its library. After a failed face load the library is still open, so it
    // is released here on its own.
    if (labelLibrary)
        FT_Done_FreeType(labelLibrary);
    labelFace = nullptr;
    labelLibrary = nullptr;
}

void blendOnto(sf::Image& sheet, int x, int y, sf::Color c) {
    sf::Vector2u size = sheet.getSize();
    if (x < 0 || y < 0 || unsigned(x) >= size.x || unsigned(y) >= size.y || c.a == 0)
        return;
    sf::Color d = pixelAt(sheet, x, y);
    auto over = [&](std::uint8_t s, std::uint8_t t) { return std::uint8_t((s * c.a + t * (255 - c.a)) / 255); };
    setPixelAt(sheet, x, y, sf::Color(over(c.r, d.r), over(c.g, d.g), over(c.b, d.b), 255));
}

void drawLabel(sf::Image& sheet, int x, int y, const std::string& text, int size, sf::Color colour) {
    if (!labelFace)
        return;
    FT_Set_Pixel_Sizes(labelFace, 0, size);
    int baseline = y + int(labelFace->size->metrics.ascender >> 6);
    int pen = x;
    for (size_t i = 0; i < text.size();) {
        // Decode one UTF-8 character.
        unsigned char b = text[i];
        // The lead byte gives the count of continuation bytes, and the mask keeps its payload: C3
        // A9 has extra 1, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        uint32_t cp = extra ? (b & (0x3F >> extra)) : b;
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (text[i + k] & 0x3F);
        // Advancing before the glyph loads lets a failed load skip on without repeating the same
        // character.
        i += extra + 1;
        if (FT_Load_Char(labelFace, cp, FT_LOAD_RENDER) != 0)
            continue;
        FT_GlyphSlot g = labelFace->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                sf::Color c = colour;
                c.a = std::uint8_t(colour.a * g->bitmap.buffer[row * g->bitmap.pitch + col] / 255);
                blendOnto(sheet, pen + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row), c);
            }
        pen += int(g->advance.x >> 6);
    }
}
