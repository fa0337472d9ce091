// Canvas drawing for the sprite generator: shapes, shading, outlines, mirroring.
#include "sprites/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/sfml_compat.h"

// Builds pixel art on the CPU in row-major canvases, where alpha decides what is shape: nonzero is
// body, zero is empty. Fills write through putPixel, which clips, so callers may pass coordinates
// beyond the canvas. The shading functions then recolour whatever opaqueAt finds, so fills come
// first and addOutline follows shading; an outline drawn earlier would be shaded as body.
// pasteOver stacks layers, and placeCell copies a canvas into the sheet image.
Canvas makeCanvas(int width, int height) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.pixels.assign(static_cast<size_t>(width) * height, sf::Color(0, 0, 0, 0));
    return c;
}

bool opaqueAt(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return false;
    return c.pixels[y * c.width + x].a != 0;
}

sf::Color pixelAt(const Canvas& c, int x, int y) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return sf::Color(0, 0, 0, 0);
    return c.pixels[y * c.width + x];
}

void putPixel(Canvas& c, int x, int y, sf::Color color) {
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return;
    c.pixels[y * c.width + x] = color;
}

// Keeps the silhouette fixed: details such as eyes or cracks may run past the body's edge and are
// simply cut off there.
void paintPixel(Canvas& c, int x, int y, sf::Color color) {
    if (opaqueAt(c, x, y)) c.pixels[y * c.width + x] = color;
}

void fillRect(Canvas& c, int x, int y, int w, int h, sf::Color color) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) putPixel(c, i, j, color);
}

void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, sf::Color color) {
    if (rx <= 0 || ry <= 0) return;
    int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
    int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Offset of the pixel centre in units of the radii, so the ellipse becomes a unit
            // circle and one test serves both axes.
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) putPixel(c, x, y, color);
        }
}

// Even-odd scanline fill through pixel centres.
void fillPolygon(Canvas& c, const Pt* points, int count, sf::Color color) {
    if (count < 3) return;
    float minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y);
        maxY = std::max(maxY, points[i].y);
    }
    for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
        float sy = y + 0.5f;
        float xs[32];
        int n = 0;
        // The crossings go into a fixed array, so the loop stops at 32 of them on one row.
        for (int i = 0; i < count && n < 32; ++i) {
            Pt a = points[i], b = points[(i + 1) % count];
            // Each edge is half-open in y: a vertex exactly on the scanline counts for one of two
            // edges passing through it, which keeps the crossings paired. Horizontal edges never
            // match, so the division below cannot be by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs[n++] = a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x);
        }
        std::sort(xs, xs + n);
        // Sorted crossings pair up as enter and leave. With 2.3 and 5.7 the span starts at
        // ceil(1.8) = 2 and ends at x = 5, whose centre 5.5 is the last one inside.
        for (int k = 0; k + 1 < n; k += 2)
            for (int x = static_cast<int>(std::ceil(xs[k] - 0.5f)); x + 0.5f <= xs[k + 1]; ++x)
                putPixel(c, x, y, color);
    }
}

void fillTriangle(Canvas& c, Pt a, Pt b, Pt c2, sf::Color color) {
    Pt pts[3] = {a, b, c2};
    fillPolygon(c, pts, 3, color);
}

void fillRoundRect(Canvas& c, float x, float y, float w, float h, float r, sf::Color color) {
    for (int j = static_cast<int>(std::floor(y)); j < static_cast<int>(std::ceil(y + h)); ++j)
        for (int i = static_cast<int>(std::floor(x)); i < static_cast<int>(std::ceil(x + w)); ++i) {
            float px = i + 0.5f, py = j + 0.5f;
            if (px < x || py < y || px > x + w || py > y + h) continue;
            // dx and dy measure how far the centre lies past the nearest corner circle's centre,
            // and are 0 along the straight sides. For a 10 by 10 box at the origin with r = 3,
            // pixel (0, 0) gives 2.5 and 2.5, and 12.5 > 9 leaves it out; pixel (1, 0) gives 8.5
            // and is painted.
            float dx = std::max(std::max(x + r - px, px - (x + w - r)), 0.0f);
            float dy = std::max(std::max(y + r - py, py - (y + h - r)), 0.0f);
            if (dx * dx + dy * dy <= r * r) putPixel(c, i, j, color);
        }
}

// Bresenham's line in integers, with both end points painted. From (0, 0) to (3, 1) it visits (0,
// 0), (1, 0), (2, 1) and (3, 1).
void drawLine(Canvas& c, int x0, int y0, int x1, int y1, sf::Color color, bool onShapeOnly) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (onShapeOnly) paintPixel(c, x0, y0, color);
        else putPixel(c, x0, y0, color);
        if (x0 == x1 && y0 == y1) break;
        // Both tests use the error from before either step, so one round can move in x and y
        // together for a diagonal.
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void strokeEllipse(Canvas& c, float cx, float cy, float rx, float ry, float thickness, sf::Color color) {
    int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
    int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
    float irx = rx - thickness, iry = ry - thickness;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            float iu = (x + 0.5f - cx) / irx, iv = (y + 0.5f - cy) / iry;
            // Paints what is inside the outer ellipse but outside the inner one. When the
            // thickness uses up a radius there is no hole and the ellipse is filled; the short
            // circuit then also skips the inner values, which may come from a division by zero.
            if (u * u + v * v <= 1.0f && (irx <= 0 || iry <= 0 || iu * iu + iv * iv > 1.0f))
                putPixel(c, x, y, color);
        }
}

void shadeSphere(Canvas& c, float cx, float cy, float rx, float ry, const Ramp& ramp) {
    const float lx = -0.45f, ly = -0.62f, lz = 0.64f;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (!opaqueAt(c, x, y)) continue;
            float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            float d2 = u * u + v * v, w = 0.0f;
            // Outside the ellipse the normal is pulled back to length 1 and lies flat (w = 0), so
            // tips and other bulges continue the rim's shading.
            if (d2 > 1.0f) {
                float d = std::sqrt(d2);
                u /= d;
                v /= d;
            } else {
                w = std::sqrt(1.0f - d2);
            }
            float lit = u * lx + v * ly + w * lz;
            // The centre has lit = 0.64 and gets light. On the rim lit cannot exceed about 0.77,
            // so shine appears only inside the ellipse, towards the light.
            sf::Color col = lit < 0.12f ? ramp.shadow : lit < 0.62f ? ramp.base : lit < 0.93f ? ramp.light : ramp.shine;
            c.pixels[y * c.width + x] = col;
        }
}

void shadeBevel(Canvas& c, const Ramp& ramp, int lightDepth, int shadowDepth) {
    // Colours go to a copy while the edge tests read the untouched canvas.
    std::vector<sf::Color> out = c.pixels;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (!opaqueAt(c, x, y)) continue;
            sf::Color col = ramp.base;
            bool shadow = false;
            for (int k = 1; k <= shadowDepth; ++k)
                if (!opaqueAt(c, x + k, y + k) || !opaqueAt(c, x, y + k)) shadow = true;
            if (shadow) col = ramp.shadow;
            // Lit edges override the shadow chosen above. The loop starts at 2 because a pixel
            // directly on the top or left edge has already taken shine.
            if (!opaqueAt(c, x, y - 1) || !opaqueAt(c, x - 1, y)) col = ramp.shine;
            else
                for (int k = 2; k <= lightDepth; ++k)
                    if (!opaqueAt(c, x - k, y - k) || !opaqueAt(c, x, y - k)) col = ramp.light;
            // A pixel exposed on both the lit and the dark side, as in a one-pixel-wide line,
            // falls back to base.
            if (col == ramp.shine && (!opaqueAt(c, x, y + 1) || !opaqueAt(c, x + 1, y))) col = ramp.base;
            out[y * c.width + x] = col;
        }
    c.pixels = out;
}

void shadeByDepth(Canvas& c, const sf::Color* bands, int bandCount) {
    std::vector<int> depth(c.pixels.size(), 0);
    // Opaque pixels start at the deepest band and the passes lower them. With three bands, a 5 by
    // 5 square ends with depth 1 on its rim, 2 on the next ring and 3 in the centre.
    for (size_t i = 0; i < c.pixels.size(); ++i) depth[i] = c.pixels[i].a != 0 ? bandCount : 0;
    // Each pass peels one ring: a pixel is one deeper than its shallowest 4-neighbour.
    for (int pass = 0; pass < bandCount; ++pass) {
        std::vector<int> next = depth;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                if (depth[y * c.width + x] == 0) continue;
                int m = bandCount;
                const int nx[4] = {x - 1, x + 1, x, x}, ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    // Beyond the canvas counts as empty, so a shape cut by the border gets a rim
                    // there too.
                    int d = (nx[k] < 0 || ny[k] < 0 || nx[k] >= c.width || ny[k] >= c.height) ? 0 : depth[ny[k] * c.width + nx[k]];
                    m = std::min(m, d + 1);
                }
                next[y * c.width + x] = m;
            }
        depth = next;
    }
    for (size_t i = 0; i < c.pixels.size(); ++i)
        if (depth[i] > 0) c.pixels[i] = bands[depth[i] - 1];
}

void speckle(Canvas& c, const Ramp& ramp, uint32_t seed, int perMille) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // The match is on the exact base colour, so this must run after shading with the same
            // ramp; other shades stay as they are.
            if (pixelAt(c, x, y) != ramp.base) continue;
            int n = hashNoise(x, y, seed);
            // With perMille = 100, noise 0 to 49 darkens and 50 to 99 lightens.
            if (n < perMille / 2) c.pixels[y * c.width + x] = ramp.shadow;
            else if (n < perMille) c.pixels[y * c.width + x] = ramp.light;
        }
}

void addOutline(Canvas& c, sf::Color color) {
    // Writing to a copy keeps fresh outline pixels from counting as shape, which would smear the
    // ring to the right and downwards.
    std::vector<sf::Color> out = c.pixels;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (opaqueAt(c, x, y)) continue;
            if (opaqueAt(c, x - 1, y) || opaqueAt(c, x + 1, y) || opaqueAt(c, x, y - 1) || opaqueAt(c, x, y + 1))
                out[y * c.width + x] = color;
        }
    c.pixels = out;
}

// Source pixels replace the destination without blending, even when translucent; parts falling
// outside dst are clipped.
void pasteOver(Canvas& dst, const Canvas& src, int x, int y) {
    for (int j = 0; j < src.height; ++j)
        for (int i = 0; i < src.width; ++i)
            if (opaqueAt(src, i, j)) putPixel(dst, x + i, y + j, src.pixels[j * src.width + i]);
}

// The part is taken by value, so the caller's canvas stays without an outline.
void pasteOutlined(Canvas& dst, Canvas part, sf::Color outline) {
    addOutline(part, outline);
    pasteOver(dst, part, 0, 0);
}

void transformPoints(const Pt* local, int count, Pt origin, float angleDeg, bool mirrorX, Pt* out) {
    float a = angleDeg * 3.14159265f / 180.0f, cs = std::cos(a), sn = std::sin(a);
    for (int i = 0; i < count; ++i) {
        // Both results are computed before the write, so out may be the same array as local.
        // Mirroring follows the rotation and flips about origin.x. With y pointing down, (1, 0)
        // turned by 90 degrees lands below the origin.
        float x = local[i].x * cs - local[i].y * sn, y = local[i].x * sn + local[i].y * cs;
        out[i] = {origin.x + (mirrorX ? -x : x), origin.y + y};
    }
}

Canvas mirrored(const Canvas& c) {
    Canvas m = makeCanvas(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) m.pixels[y * c.width + x] = c.pixels[y * c.width + (c.width - 1 - x)];
    return m;
}

Canvas shifted(const Canvas& c, int dx, int dy) {
    Canvas m = makeCanvas(c.width, c.height);
    pasteOver(m, c, dx, dy);
    return m;
}

Canvas whiteSilhouette(const Canvas& c) {
    Canvas m = makeCanvas(c.width, c.height);
    for (size_t i = 0; i < c.pixels.size(); ++i)
        if (c.pixels[i].a != 0) m.pixels[i] = sf::Color(255, 255, 255, c.pixels[i].a);
    return m;
}

// Transparent pixels are copied as well, so the cell replaces what the sheet held there.
void placeCell(sf::Image& sheet, const Canvas& cell, int x, int y) {
    for (int j = 0; j < cell.height; ++j)
        for (int i = 0; i < cell.width; ++i)
            setPixelAt(sheet, x + i, y + j, cell.pixels[j * cell.width + i]);
}

int hashNoise(int x, int y, uint32_t seed) {
    // Unsigned arithmetic wraps by definition, so large seeds and negative coordinates still give
    // repeatable noise.
    uint32_t h = seed * 0x9E3779B9u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^ static_cast<uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return static_cast<int>(h % 1000u);
}

sf::Color mix(sf::Color a, sf::Color b, float t) {
    auto lerp = [t](std::uint8_t p, std::uint8_t q) {
        // The bytes are promoted to int, so q - p may be negative: 200 to 100 at t = 0.25 gives
        // 175. Keep t within 0 to 1, or the result can leave the byte range.
        return static_cast<std::uint8_t>(std::lround(p + (q - p) * t));
    };
    return sf::Color(lerp(a.r, b.r), lerp(a.g, b.g), lerp(a.b, b.b), lerp(a.a, b.a));
}
