// The small bitmap font built into the binary, for the error page when font.ttf
// is what is missing: the glyphs of the page's texts and of Latin-1, rasterised at build time.
#pragma once

struct BitmapGlyph {
    unsigned codePoint;
    short width;    // pixels of the bitmap
    short height;
    short left;     // from the pen to the bitmap's left edge
    short top;      // from the baseline up to the bitmap's top edge
    short advance;  // pen movement
    int offset;     // first byte in bitmapGlyphPixels (coverage 0..255, row-major)
};

// Written by the content generators into the build folder, sorted by code point.
extern const BitmapGlyph bitmapGlyphs[];
extern const int bitmapGlyphCount;
extern const unsigned char bitmapGlyphPixels[];
extern const int bitmapFontAscent;  // pixels from a line's top to its baseline
extern const int bitmapFontPixels;  // the size it was rasterised at

// The glyph for `codePoint`, or null when the font lacks it.
const BitmapGlyph* findBitmapGlyph(unsigned codePoint);

// Draws UTF-8 text with its top-left corner at (x, y) in colour 0xRRGGBB. A line
// that would pass `right` loses characters from its start, behind "...".
void drawBitmapLine(const char* utf8, int x, int y, unsigned color, int right);
