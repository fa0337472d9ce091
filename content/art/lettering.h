// FreeType lettering: text rasterised into coverage masks, grown and filled with effects.
#pragma once
#include "art/canvas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> a;  // coverage 0..1, row-major
    int baseline = 0;      // row of the text's baseline, for lining glyphs up
};

struct Lettering {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

bool openLettering(Lettering& l, const char* fontPath);
void closeLettering(Lettering& l);

// Rasterises UTF-8 text at `pixelSize`, thickened by `bold` pixels, and
// trims it to its ink with `pad` clear pixels on every side.
Mask renderText(Lettering& l, const char* utf8, int pixelSize, float bold, int pad);
// Every pixel within `radius` of the ink, with soft edges: outlines and glows.
Mask growMask(const Mask& m, float radius);
// A w x h mask with `src` placed at (ox, oy): for shifting shadows.
Mask placeMask(const Mask& src, int w, int h, int ox, int oy);
// Paints the mask onto the canvas at (ox, oy), each pixel coloured by `shade`
// (coordinates are mask pixels).
void paintMask(Canvas& c, const Mask& m, int ox, int oy, const std::function<Rgba(float x, float y)>& shade);
// Bounding box of ink above `threshold`: x0, y0, x1, y1 (exclusive); all 0 when empty.
void maskBounds(const Mask& m, float threshold, int box[4]);
