// FreeType glyph rasterising into masks, and the mask effects the lettering uses.
#include "art/lettering.h"

#include FT_OUTLINE_H
#include <algorithm>
#include <cmath>

// Turns UTF-8 text into a float coverage mask, then thickens, moves, measures and paints such
// masks. One loaded font face serves every renderText call between openLettering and
// closeLettering, and each call sets the pixel size on that shared face. The mask steps need no
// font: growMask and placeMask leave their source alone and return a new mask, while paintMask
// blends into a canvas. renderText relies on maskBounds to trim its oversized working mask down to
// the ink.
bool openLettering(Lettering& l, const char* fontPath) {
    if (FT_Init_FreeType(&l.library) != 0)
        return false;
    if (FT_New_Face(l.library, fontPath, 0, &l.face) != 0) {
        // The library is freed and nulled here, so a later closeLettering on the same object does
        // not free it twice.
        FT_Done_FreeType(l.library);
        l.library = nullptr;
        return false;
    }
    return true;
}

void closeLettering(Lettering& l) {
    // The face goes first, because FT_Done_FreeType also destroys the faces still open in its
    // library.
    if (l.face)
        FT_Done_Face(l.face);
    if (l.library)
        FT_Done_FreeType(l.library);
    l.face = nullptr;
    l.library = nullptr;
}

// Next code point of a UTF-8 string; advances the pointer.
static uint32_t nextCodePoint(const unsigned char*& s) {
    // The lead byte tells how many bytes follow, and the mask keeps only its payload bits. For C3
    // A9, extra is 1, C3 & 1F gives 3, and (3 << 6) | 29 gives E9, which is é.
    uint32_t c = *s++;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra > 0)
        c &= 0x3F >> extra;
    // Stops at the first byte that is not a continuation, so a sequence cut short by the
    // terminator never carries the pointer past the end of the string.
    for (int i = 0; i < extra && (*s & 0xC0) == 0x80; ++i)
        c = (c << 6) | (*s++ & 0x3F);
    return c;
}

Mask renderText(Lettering& l, const char* utf8, int pixelSize, float bold, int pad) {
    FT_Set_Pixel_Sizes(l.face, 0, pixelSize);
    // Face metrics are in 1/64 pixel. The descender is negative below the baseline, so it is
    // negated into a row count.
    int ascent = static_cast<int>(l.face->size->metrics.ascender >> 6);
    int descent = static_cast<int>(-(l.face->size->metrics.descender >> 6));
    int boldPx = static_cast<int>(std::ceil(bold));

    // First pass measures the pen advance so the raw mask is wide enough.
    int advance = 0;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8); *s;) {
        // This pass must use the same load flags and pen step as the drawing pass, or the measured
        // width no longer matches what is drawn.
        uint32_t cp = nextCodePoint(s);
        if (FT_Load_Char(l.face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0)
            advance += static_cast<int>(l.face->glyph->advance.x >> 6) + boldPx;
    }
    Mask raw;
    raw.width = advance + pixelSize + 2 * boldPx;
    // Leaves 2 * boldPx + 2 spare rows both above and below the font's own extent; a bold of 1.5
    // gives boldPx 2 and 6 rows each way.
    raw.height = ascent + descent + 4 * boldPx + 4;
    raw.a.assign(static_cast<size_t>(raw.width) * raw.height, 0.f);

    int pen = boldPx;
    int baseline = ascent + 2 * boldPx + 2;
    for (const unsigned char* s = reinterpret_cast<const unsigned char*>(utf8); *s;) {
        uint32_t cp = nextCodePoint(s);
        if (FT_Load_Char(l.face, cp, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
            continue;
        FT_GlyphSlot g = l.face->glyph;
        // Thickening works on the outline, so it has to come before FT_Render_Glyph turns the slot
        // into a bitmap. The strength is in 1/64 pixel: 1.5 becomes 96.
        if (bold > 0.f && g->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&g->outline, static_cast<FT_Pos>(bold * 64.f));
        if (FT_Render_Glyph(g, FT_RENDER_MODE_NORMAL) != 0)
            continue;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned int row = 0; row < bm.rows; ++row)
            for (unsigned int col = 0; col < bm.width; ++col) {
                int x = pen + g->bitmap_left + static_cast<int>(col);
                // bitmap_top counts upward from the baseline while mask rows count downward, hence
                // the subtraction.
                int y = baseline - g->bitmap_top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= raw.width || y >= raw.height)
                    continue;
                float v = bm.buffer[row * bm.pitch + col] / 255.f;
                float& d = raw.a[static_cast<size_t>(y) * raw.width + x];
                // Where neighbouring glyphs overlap, the denser coverage wins; a sum could pass 1.
                d = std::max(d, v);
            }
        pen += static_cast<int>(g->advance.x >> 6) + boldPx;
    }

    int box[4];
    maskBounds(raw, 0.f, box);
    int w = box[2] - box[0], h = box[3] - box[1];
    // Text without ink, such as a lone space, gives a mask of width 0, which callers can test for.
    if (w <= 0 || h <= 0)
        return Mask{};
    Mask out;
    out.width = w + 2 * pad;
    out.height = h + 2 * pad;
    // Moves the baseline into trimmed coordinates: baseline 70 with the first ink on row 12 and a
    // pad of 8 gives 66.
    out.baseline = baseline - box[1] + pad;
    out.a.assign(static_cast<size_t>(out.width) * out.height, 0.f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.a[static_cast<size_t>(y + pad) * out.width + x + pad] =
                raw.a[static_cast<size_t>(y + box[1]) * raw.width + x + box[0]];
    return out;
}

Mask growMask(const Mask& m, float radius) {
    Mask out = m;
    // The extra pixel covers the soft edge, which extends half a pixel past the radius.
    int r = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float best = 0.f;
            for (int dy = -r; dy <= r && best < 1.f; ++dy) {
                int sy = y + dy;
                if (sy < 0 || sy >= m.height)
                    continue;
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x + dx;
                    if (sx < 0 || sx >= m.width)
                        continue;
                    float v = m.a[static_cast<size_t>(sy) * m.width + sx];
                    // reach is at most 1, so a source no denser than best cannot raise it and the
                    // square root is skipped.
                    if (v <= best)
                        continue;
                    // Full strength up to radius - 0.5, then a one-pixel ramp to nothing. With
                    // radius 2.5, a source 2 pixels away counts fully and one 3 pixels away not at
                    // all.
                    float reach = clampf(radius + 0.5f - std::sqrt(float(dx * dx + dy * dy)), 0.f, 1.f);
                    best = std::max(best, v * reach);
                }
            }
            out.a[static_cast<size_t>(y) * m.width + x] = best;
        }
    return out;
}

Mask placeMask(const Mask& src, int w, int h, int ox, int oy) {
    Mask out;
    out.width = w;
    out.height = h;
    out.a.assign(static_cast<size_t>(w) * h, 0.f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) {
            // Offsets may be negative; whatever lands outside the w x h area is dropped.
            int dx = x + ox, dy = y + oy;
            if (dx < 0 || dy < 0 || dx >= w || dy >= h)
                continue;
            out.a[static_cast<size_t>(dy) * w + dx] = src.a[static_cast<size_t>(y) * src.width + x];
        }
    return out;
}

void paintMask(Canvas& c, const Mask& m, int ox, int oy, const std::function<Rgba(float x, float y)>& shade) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float v = m.a[static_cast<size_t>(y) * m.width + x];
            if (v <= 0.f)
                continue;
            // shade gets the pixel's centre in mask coordinates, so a gradient moves with the mask
            // wherever it is placed.
            blendPixel(c, ox + x, oy + y, shade(x + 0.5f, y + 0.5f), v);
        }
}

void maskBounds(const Mask& m, float threshold, int box[4]) {
    // The box starts inside out, so a mask with no ink above the threshold still has x1 <= x0
    // after the scan. A single inked pixel at (5, 3) gives 5, 3, 6, 4.
    int x0 = m.width, y0 = m.height, x1 = 0, y1 = 0;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.a[static_cast<size_t>(y) * m.width + x] > threshold) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0) {
        box[0] = box[1] = box[2] = box[3] = 0;
        return;
    }
    box[0] = x0;
    box[1] = y0;
    box[2] = x1;
    box[3] = y1;
}
