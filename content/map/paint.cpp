// Pixel painting helpers for the map generator.
#include "map/paint.h"

#include <cmath>
#include <vector>

#include "base/sfml_compat.h"

// Draws on a Tile, a window into a larger image: put and get take coordinates local to the window,
// clip them and add its origin. The shape helpers build on these two and treat a pixel with alpha
// above 0 as part of a shape. That makes their order matter, since shading and outlining work on
// whatever has been painted so far.
int randomBelow(Rng& rng, int n)
{
    // An n of zero or less gives 0 without advancing the generator.
    return n <= 0 ? 0 : int(nextRandom(rng) % uint32_t(n));
}

// The draw is 0 to 99, so 0 percent never succeeds and 100 always does.
bool chance(Rng& rng, int percent)
{
    return randomBelow(rng, 100) < percent;
}

// Depends only on its arguments and uses no Rng, so a cell gets the same value in whatever order
// cells are visited.
uint32_t hashCell(int x, int y, int salt)
{
    uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}

static uint8_t clampByte(int v)
{
    return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// t = 0 gives a and t = 1 gives b; 100 towards 200 at 0.25 is 125. Values of t beyond that range
// extrapolate and are clamped.
sf::Color mixColor(sf::Color a, sf::Color b, float t)
{
    return sf::Color(clampByte(int(std::lround(a.r + (b.r - a.r) * t))),
                     clampByte(int(std::lround(a.g + (b.g - a.g) * t))),
                     clampByte(int(std::lround(a.b + (b.b - a.b) * t))),
                     clampByte(int(std::lround(a.a + (b.a - a.a) * t))));
}

sf::Color shade(sf::Color c, int delta)
{
    return sf::Color(clampByte(c.r + delta), clampByte(c.g + delta), clampByte(c.b + delta), c.a);
}

Tile tileAt(sf::Image& image, int ox, int oy, int w, int h)
{
    return Tile{&image, ox, oy, w, h};
}

void put(Tile& t, int x, int y, sf::Color c)
{
    if (x < 0 || y < 0 || x >= t.w || y >= t.h) return;
    setPixelAt(*t.image, unsigned(t.ox + x), unsigned(t.oy + y), c);
}

sf::Color get(const Tile& t, int x, int y)
{
    // Outside counts as transparent, so opaqueAt is false there.
    if (x < 0 || y < 0 || x >= t.w || y >= t.h) return sf::Color(0, 0, 0, 0);
    return pixelAt(*t.image, unsigned(t.ox + x), unsigned(t.oy + y));
}

bool opaqueAt(const Tile& t, int x, int y)
{
    return get(t, x, y).a > 0;
}

void fillRect(Tile& t, int x, int y, int w, int h, sf::Color c)
{
    for (int j = y; j < y + h; j++)
        for (int i = x; i < x + w; i++) put(t, i, j, c);
}

void fillEllipse(Tile& t, float cx, float cy, float rx, float ry, sf::Color c)
{
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) put(t, x, y, c);
        }
}

// Integer Bresenham line with both ends drawn; err decides when to step in x, in y or in both.
// From (0,0) to (3,1) it paints (0,0), (1,0), (2,1), (3,1).
void drawLine(Tile& t, int x0, int y0, int x1, int y1, sf::Color c)
{
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(t, x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

void shadeRound(Tile& t, float cx, float cy, float r, const sf::Color ramp[4], Rng& rng)
{
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) {
            if (!opaqueAt(t, x, y)) continue;
            // Light comes from the upper left; a little noise breaks up the bands.
            float d = ((x + 0.5f - cx) + (y + 0.5f - cy)) / (2.0f * r);
            d += (randomBelow(rng, 100) - 50) / 400.0f;
            // Low d is the upper left and takes ramp[3]; the lower right takes ramp[0]. Without
            // noise the centre has d near 0 and takes ramp[1].
            int band = d > 0.28f ? 0 : d > -0.12f ? 1 : d > -0.45f ? 2 : 3;
            put(t, x, y, ramp[band]);
        }
}

void outlineShapes(Tile& t, sf::Color c)
{
    // A snapshot taken before painting; otherwise fresh outline pixels would count as solid and
    // the outline would spread.
    std::vector<char> solid(size_t(t.w * t.h));
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) solid[size_t(y * t.w + x)] = opaqueAt(t, x, y);
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) {
            if (solid[size_t(y * t.w + x)]) continue;
            bool edge = (x > 0 && solid[size_t(y * t.w + x - 1)]) ||
                        (x + 1 < t.w && solid[size_t(y * t.w + x + 1)]) ||
                        (y > 0 && solid[size_t((y - 1) * t.w + x)]) ||
                        (y + 1 < t.h && solid[size_t((y + 1) * t.w + x)]);
            if (edge) put(t, x, y, c);
        }
}

// Fills only the transparent pixels of the ellipse. They have alpha 90 afterwards and count as
// opaque, so a later outlineShapes would outline the shadow as well.
void groundShadow(Tile& t, float cx, float cy, float rx, float ry)
{
    const sf::Color shadow(20, 40, 24, 90);
    for (int y = 0; y < t.h; y++)
        for (int x = 0; x < t.w; x++) {
            float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f && !opaqueAt(t, x, y)) put(t, x, y, shadow);
        }
}

void makeScratch(Scratch& s, int w, int h)
{
    resizeImage(s.image, {unsigned(w), unsigned(h)}, sf::Color(0, 0, 0, 0));
    // The tile points into s.image, so it is usable only while s stays in place.
    s.tile = tileAt(s.image, 0, 0, w, h);
}

void stamp(Tile& dst, const Tile& src)
{
    for (int y = 0; y < src.h; y++)
        for (int x = 0; x < src.w; x++) {
            sf::Color c = get(src, x, y);
            // Visible pixels replace the target, alpha included; they aren't blended.
            if (c.a > 0) put(dst, x, y, c);
        }
}
