// Canvas blending, distance-field painting and the distance primitives.
#include "art/canvas.h"
#include "art/jpeg_write.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/sfml_compat.h"

// Paints shapes given as signed distance functions onto a float canvas and turns the result into
// an image file. The painters sample a distance at each pixel centre, turn it into coverage and
// pass it to blendPixel, which lays the colour over what is there, so the order of calls is the
// order of layers. Colours stay straight, not premultiplied, until toImage rounds them to bytes
// for saveCanvas. The sd functions supply the distances, and the smooth functions join two of
// them.
Rgba rgba(sf::Color c, float alpha) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f * alpha};
}

// t is not clamped here, so values outside 0..1 extrapolate; ramp3 clamps before calling.
Rgba mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Each half of the range is stretched to a full mix: t 0.75 is halfway from mid to hi.
Rgba ramp3(Rgba lo, Rgba mid, Rgba hi, float t) {
    t = clampf(t, 0.f, 1.f);
    return t < 0.5f ? mix(lo, mid, t * 2.f) : mix(mid, hi, (t - 0.5f) * 2.f);
}

Rgba withAlpha(Rgba c, float alpha) {
    c.a = alpha;
    return c;
}

float clampf(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// The edges must differ, since their distance is the divisor. With e0 above e1 the curve falls
// instead of rising.
float smoothstep(float e0, float e1, float v) {
    float t = clampf((v - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

Canvas makeCanvas(int width, int height, Rgba fill) {
    Canvas c;
    c.width = width;
    c.height = height;
    c.px.assign(static_cast<size_t>(width) * height, fill);
    return c;
}

void blendPixel(Canvas& c, int x, int y, Rgba colour, float coverage) {
    // Callers may pass positions off the canvas; drawCanvas relies on this to clip a source that
    // hangs over an edge.
    if (x < 0 || y < 0 || x >= c.width || y >= c.height)
        return;
    float sa = colour.a * clampf(coverage, 0.f, 1.f);
    if (sa <= 0.f)
        return;
    Rgba& d = c.px[static_cast<size_t>(y) * c.width + x];
    // Source-over for straight alpha: the colours are weighted by alpha and divided by the new
    // alpha. White at 0.5 over opaque black gives grey 0.5 at alpha 1; over a clear pixel the
    // colour stays pure white, so edges get no dark fringe.
    float oa = sa + d.a * (1.f - sa);
    if (oa <= 0.f)
        return;
    d.r = (colour.r * sa + d.r * d.a * (1.f - sa)) / oa;
    d.g = (colour.g * sa + d.g * d.a * (1.f - sa)) / oa;
    d.b = (colour.b * sa + d.b * d.a * (1.f - sa)) / oa;
    d.a = oa;
}

// The box is half open, x1 and y1 excluded, and is cut to the canvas so callers can pass rough
// bounds.
void paintSdf(Canvas& c, int x0, int y0, int x1, int y1, const Sdf& sdf, const Shader& shade) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, c.width);
    y1 = std::min(y1, c.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d = sdf(px, py);
            if (d >= 0.5f)
                continue;
            // The edge ramp is one pixel wide: d 0.25 covers a quarter, d 0 half, and d -0.5 or
            // less the whole pixel.
            blendPixel(c, x, y, shade(px, py, d), 0.5f - d);
        }
}

void paintSdf(Canvas& c, const Sdf& sdf, const Shader& shade) {
    paintSdf(c, 0, 0, c.width, c.height, sdf, shade);
}

void paintSolid(Canvas& c, const Sdf& sdf, Rgba colour) {
    paintSdf(c, sdf, [colour](float, float, float) { return colour; });
}

// Fills the whole grown shape and not just a ring, so it has to be painted before the fill that
// goes on top.
void paintOutline(Canvas& c, const Sdf& sdf, float width, Rgba colour) {
    paintSolid(c, [&sdf, width](float x, float y) { return sdf(x, y) - width; }, colour);
}

void paintSoft(Canvas& c, const Sdf& sdf, float softness, Rgba colour) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            float d = sdf(x + 0.5f, y + 0.5f);
            if (d >= softness)
                continue;
            // The square makes the fade drop quickly at first: halfway out, t is 0.5 and coverage
            // 0.25. A softness of 0 never reaches the division, as any d of 0 or more was skipped.
            float t = d <= 0.f ? 1.f : 1.f - d / softness;
            blendPixel(c, x, y, colour, t * t);
        }
}

void drawCanvas(Canvas& dst, const Canvas& src, int ox, int oy) {
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            blendPixel(dst, ox + x, oy + y, src.px[static_cast<size_t>(y) * src.width + x], 1.f);
}

static std::uint8_t toByte(float v) {
    // Rounds to the nearest byte, so 0.5 becomes 128 where a plain cast would give 127.
    return static_cast<std::uint8_t>(std::lround(clampf(v, 0.f, 1.f) * 255.f));
}

sf::Image toImage(const Canvas& c) {
    sf::Image img;
    resizeImage(img, {unsigned(c.width), unsigned(c.height)}, sf::Color(0, 0, 0, 0));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const Rgba& p = c.px[static_cast<size_t>(y) * c.width + x];
            std::uint8_t a = toByte(p.a);
            // Fully clear pixels carry no colour, so the files stay identical
            // whatever was blended underneath at zero strength.
            if (a == 0)
                setPixelAt(img, x, y, sf::Color(0, 0, 0, 0));
            else
                setPixelAt(img, x, y, sf::Color(toByte(p.r), toByte(p.g), toByte(p.b), a));
        }
    return img;
}

bool saveCanvas(const Canvas& c, const std::string& path) {
    // JPEG through our own encoder: SFML's writer differs from one SFML to the next.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0)
        return writeJpeg(toImage(c), 90, path);
    return toImage(c).saveToFile(path);
}

float sdCircle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// Close to the true distance near the boundary, which is all the edges need.
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
    // k0 is the radius in units of the ellipse, 1 on the boundary, and k1 scales the result back
    // to pixels. With rx 10 and ry 5, a point 12 to the right of the centre gives 1.2 × 0.2 / 0.12
    // = 2.
    float px = (x - cx) / rx, py = (y - cy) / ry;
    float k0 = std::sqrt(px * px + py * py);
    float qx = (x - cx) / (rx * rx), qy = (y - cy) / (ry * ry);
    float k1 = std::sqrt(qx * qx + qy * qy);
    // At the centre k0 and k1 are both zero, so the division is replaced by the depth to the
    // nearest side.
    if (k1 < 1e-6f)
        return -std::min(rx, ry);
    return k0 * (k0 - 1.f) / k1;
}

float sdCapsule(float x, float y, Point a, Point b, float r) {
    float pax = x - a.x, pay = y - a.y, bax = b.x - a.x, bay = b.y - a.y;
    float len2 = bax * bax + bay * bay;
    // h is the place of the nearest point along the segment, held between its ends; when a and b
    // coincide the shape is a circle.
    float h = len2 > 0.f ? clampf((pax * bax + pay * bay) / len2, 0.f, 1.f) : 0.f;
    return std::hypot(pax - bax * h, pay - bay * h) - r;
}

float sdRoundBox(float x, float y, float cx, float cy, float hw, float hh, float radius) {
    // Distances are taken from a box shrunk by the radius, which is taken off again at the end to
    // round the corners. At the centre of a box with half sides 10 and radius 4, both are -6 and
    // the result is -10.
    float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - radius;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. v needs at
// least one point; either winding works.
float sdPolygon(float x, float y, const std::vector<Point>& v) {
    size_t n = v.size();
    float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
    float s = 1.f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        float e2 = ex * ex + ey * ey;
        float h = e2 > 0.f ? clampf((wx * ex + wy * ey) / e2, 0.f, 1.f) : 0.f;
        float bx = wx - ex * h, by = wy - ey * h;
        d = std::min(d, bx * bx + by * by);
        // The sign flips at each edge crossed at this height. The lower end of an edge counts and
        // the upper does not, so a vertex shared by two edges is not crossed twice.
        bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

float smoothUnion(float a, float b, float k) {
    // k must be above zero. Once the distances differ by k or more this is the plain minimum;
    // where both are 0 and k is 8 the result is -2, which fills the seam.
    float h = clampf(0.5f + 0.5f * (b - a) / k, 0.f, 1.f);
    return b + (a - b) * h - k * h * (1.f - h);
}

float smoothSubtract(float a, float b, float k) {
    float h = clampf(0.5f - 0.5f * (a + b) / k, 0.f, 1.f);
    return a + (-b - a) * h + k * h * (1.f - h);
}

float randomUnit(Rng& r) {
    // Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
    return (nextRandom(r) >> 8) / 16777216.f;
}

float randomRange(Rng& r, float lo, float hi) {
    return lo + (hi - lo) * randomUnit(r);
}

float sdTaper(float x, float y, Point a, float ra, Point b, float rb) {
    // Work in a frame where a is the origin and b lies straight up the axis.
    float ax = b.x - a.x, ay = b.y - a.y;
    float h = std::hypot(ax, ay);
    if (h < 1e-4f)
        return sdCircle(x, y, a.x, a.y, std::max(ra, rb));
    ax /= h;
    ay /= h;
    float rx = x - a.x, ry = y - a.y;
    float py = rx * ax + ry * ay;
    // The shape is symmetric about its axis, so the absolute value folds both sides into one.
    float px = std::fabs(rx * ay - ry * ax);
    // bb and aa are the sine and cosine of the side's slant: radii 10 and 4 set 10 apart give 0.6
    // and 0.8. The max keeps the root real when one end circle contains the other.
    float bb = (ra - rb) / h;
    float aa = std::sqrt(std::max(0.f, 1.f - bb * bb));
    // k measures along the slanted side: below 0 the round end at a is nearest, beyond aa * h the
    // one at b, and between them the straight side.
    float k = px * -bb + py * aa;
    if (k < 0.f)
        return std::hypot(px, py) - ra;
    if (k > aa * h)
        return std::hypot(px, py - h) - rb;
    return px * aa + py * bb - ra;
}
