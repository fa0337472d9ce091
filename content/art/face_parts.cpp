// Shared portrait pieces: shading, eyes, mouths, strokes and the face dispatch.
#include "art/face_parts.h"

#include "common/palette.h"

#include <algorithm>
#include <cmath>

// Sends a face kind to its painter and holds the pieces portraits are put together from: ball
// shading, shadows, shines, strokes, eyes, mouths, sparkles and blush. The painting functions
// describe their shapes as distance functions and hand them to the canvas painters, so later calls
// cover earlier ones. Some build on each other, as the eye does when it draws its lid with
// paintStroke. Nothing is kept between calls; the canvas passed in carries the result.
Canvas paintFace(FaceKind kind, bool second) {
    switch (kind) {
    case faceSlime:   return paintSlimeFace(second);
    case faceMagma:   return paintMagmaFace(second);
    case facePudding: return paintPuddingFace(second);
    case faceCrystal: return paintCrystalFace(second);
    case faceEye:     return paintEyeFace(second);
    case faceFlame:   return paintFlameFace(second);
    }
    // An unknown kind paints an empty cell rather than someone else's face.
    return makeCanvas(faceCellW, faceCellH, rgba(pal::clear));
}

// Treats the pixel as a point on a ball stretched to rx and ry, works out which way the surface
// faces there, and lights it from the upper left and front (y grows downward).
Rgba sphereShade(float x, float y, float cx, float cy, float rx, float ry, Rgba shadow, Rgba base, Rgba light) {
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    // The floor of 0.04 keeps nz at 0.2 or more, so pixels on or just past the rim get a valid
    // normal. That normal may be longer than 1, hence the division by its length below.
    float nz = std::sqrt(std::max(0.04f, 1.f - nx * nx - ny * ny));
    const float lx = -0.48f, ly = -0.62f, lz = 0.62f;
    float diffuse = (nx * lx + ny * ly + nz * lz) / std::sqrt(nx * nx + ny * ny + nz * nz);
    // The centre of the ball has diffuse 0.62 and lands at 0.82 on the ramp; a surface edge-on to
    // the light lands at 0.45, near base.
    Rgba c = ramp3(shadow, base, light, 0.45f + 0.6f * diffuse);
    // Light bounced up from the ground brightens the lower rim a little.
    float bounce = smoothstep(0.55f, 1.f, ny) * smoothstep(0.2f, 0.9f, nx * nx + ny * ny);
    return mix(c, base, 0.35f * bounce);
}

void paintGroundShadow(Canvas& c, float cx, float cy, float rx, float ry) {
    paintSoft(c, [=](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); }, 8.f,
              rgba(pal::outline, 0.35f));
}

void paintShine(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour) {
    // The blur follows the smaller radius, so a 10 by 6 shine fades over 4.8 pixels and small
    // shines keep their shape.
    paintSoft(c, [=](float x, float y) { return sdEllipse(x, y, cx, cy, rx, ry); }, std::min(rx, ry) * 0.8f,
              colour);
}

// Joins the points with round-ended segments and paints only the box around them, which spares the
// rest of the canvas. An empty list leaves the box inside out, so nothing is painted.
void paintStroke(Canvas& c, const std::vector<Point>& pts, float width, Rgba colour) {
    float r = width * 0.5f;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Point& p : pts) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    Sdf sdf = [&pts, r](float x, float y) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, sdCapsule(x, y, pts[i], pts[i + 1], r));
        // One point makes no segment, so it is drawn as a dot.
        if (pts.size() == 1)
            d = sdCircle(x, y, pts[0].x, pts[0].y, r);
        return d;
    };
    // The margin leaves room for the soft edge; the far sides get one more pixel because paintSdf
    // excludes them.
    paintSdf(c, int(x0 - r - 2), int(y0 - r - 2), int(x1 + r + 3), int(y1 + r + 3), sdf,
             [colour](float, float, float) { return colour; });
}

Sdf strokeSdf(std::vector<Point> pts, float width) {
    float r = width * 0.5f;
    // The points are copied into the function because it outlives this call. Unlike paintStroke, a
    // single point gives no dot: the distance stays huge everywhere.
    return [pts, r](float x, float y) {
        float d = 1e9f;
        for (size_t i = 0; i + 1 < pts.size(); ++i)
            d = std::min(d, sdCapsule(x, y, pts[i], pts[i + 1], r));
        return d;
    };
}

// Turns the sample point back by the angle and measures against the upright ellipse, which is the
// same as turning the ellipse.
float sdEllipseTurned(float x, float y, float cx, float cy, float rx, float ry, float angle) {
    float dx = x - cx, dy = y - cy;
    float c = std::cos(angle), s = std::sin(angle);
    return sdEllipse(cx + dx * c + dy * s, cy - dx * s + dy * c, cx, cy, rx, ry);
}

// Quadratic curve from a to b, giving steps + 1 points with both ends included; steps must be at
// least 1. It is pulled toward ctrl without reaching it: (0,0), (10,20), (20,0) has its middle at
// (10,10).
std::vector<Point> curvePoints(Point a, Point ctrl, Point b, int steps) {
    std::vector<Point> pts;
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / steps, u = 1.f - t;
        pts.push_back({u * u * a.x + 2 * u * t * ctrl.x + t * t * b.x, u * u * a.y + 2 * u * t * ctrl.y + t * t * b.y});
    }
    return pts;
}

void paintEye(Canvas& c, const EyeLook& e) {
    // The white, clipped by the lid line: flat drop and tilt toward the face centre.
    float topY = e.cy - e.ry + 2.f * e.ry * e.lidDrop;
    auto lidLine = [e, topY](float x) {
        float across = (x - e.cx) / e.rx * e.inner;  // -1 outer side, 1 inner side
        // The tilt leaves the outer side where it is and lowers the inner side by lidTilt * ry.
        return topY + e.lidTilt * e.ry * (across + 1.f) * 0.5f;
    };
    Sdf white = [e, lidLine](float x, float y) {
        float d = sdEllipse(x, y, e.cx, e.cy, e.rx, e.ry);
        // The larger of two distances is their overlap, here the ellipse and the area below the
        // lid. The iris, pupil and shines take the same maximum with white, so the lid cuts them
        // too.
        return std::max(d, lidLine(x) - y);
    };
    paintOutline(c, white, 2.5f, rgba(pal::outline));
    paintSdf(c, white, [e](float, float y, float) {
        // The upper part of the white lies in the lid's shade.
        float t = clampf((y - (e.cy - e.ry)) / (1.4f * e.ry), 0.f, 1.f);
        return mix(rgba(pal::eyeShade), rgba(pal::eyeWhite), t);
    });

    float ir = std::min(e.rx, e.ry) * 0.78f;
    // The iris travels 0.9 of the free room, so at full look it stays short of the side: rx 12 and
    // ry 10 give ir 7.8 and a shift of 3.78.
    float icx = e.cx + e.lookX * (e.rx - ir) * 0.9f;
    float icy = e.cy + e.lookY * (e.ry - ir) * 0.9f + e.ry * 0.08f;
    Sdf iris = [white, icx, icy, ir](float x, float y) {
        return std::max(sdCircle(x, y, icx, icy, ir), white(x, y));
    };
    paintSdf(c, iris, [e, icy, ir](float, float y, float) {
        float t = clampf((y - (icy - ir)) / (2.f * ir), 0.f, 1.f);
        return mix(e.iris, e.irisLight, t * t);
    });
    Sdf pupil = [white, icx, icy, ir](float x, float y) {
        return std::max(sdEllipse(x, y, icx, icy + ir * 0.05f, ir * 0.55f, ir * 0.62f), white(x, y));
    };
    paintSolid(c, pupil, rgba(pal::pupil));
    // Shines stay inside the white even where the lid clips it.
    Sdf shine1 = [white, icx, icy, ir](float x, float y) {
        return std::max(sdCircle(x, y, icx - ir * 0.38f, icy - ir * 0.36f, ir * 0.3f), white(x, y));
    };
    Sdf shine2 = [white, icx, icy, ir](float x, float y) {
        return std::max(sdCircle(x, y, icx + ir * 0.34f, icy + ir * 0.38f, ir * 0.14f), white(x, y));
    };
    paintSolid(c, shine1, rgba(pal::white));
    paintSolid(c, shine2, rgba(pal::white, 0.85f));

    // An eye with neither drop nor tilt needs no lid stroke, as the outline already closes it.
    if (e.lidDrop > 0.f || e.lidTilt != 0.f) {
        std::vector<Point> lid;
        for (int i = 0; i <= 12; ++i) {
            float x = e.cx - e.rx * 1.05f + 2.1f * e.rx * i / 12.f;
            float y = lidLine(x);
            // Keep the lid line on the eye's outline, not floating above it.
            float dx = (x - e.cx) / e.rx;
            // The stroke starts slightly outside the eye, where dx passes 1; the max then gives
            // the centre height instead of the root of a negative number.
            float edge = e.cy - e.ry * std::sqrt(std::max(0.f, 1.f - dx * dx));
            lid.push_back({x, std::max(y, edge)});
        }
        paintStroke(c, lid, 3.5f, rgba(pal::outline));
    }
}

void paintOpenMouth(Canvas& c, const std::vector<Point>& shape, Rgba tongue, float tongueY) {
    // Taking 2 off the distance grows the polygon and rounds its corners. The outline and the
    // tongue are measured from this grown shape.
    Sdf mouth = [&shape](float x, float y) { return sdPolygon(x, y, shape) - 2.f; };
    paintOutline(c, mouth, 2.5f, rgba(pal::outline));
    paintSolid(c, mouth, rgba(sf::Color(92, 26, 40)));
    float cx = 0.f;
    // The tongue is centred on the average x of the corners, so shape must not be empty.
    for (const Point& p : shape)
        cx += p.x;
    cx /= shape.size();
    Sdf tongueShape = [&mouth, cx, tongueY](float x, float y) {
        // Adding 1 shrinks the mouth by a pixel, which keeps a dark rim around the tongue. The
        // ellipse's top sits at tongueY - 1.
        return std::max(mouth(x, y) + 1.f, sdEllipse(x, y, cx, tongueY + 9.f, 14.f, 10.f));
    };
    paintSolid(c, tongueShape, tongue);
}

void paintTwinkle(Canvas& c, float cx, float cy, float size, Rgba colour) {
    std::vector<Point> star;
    for (int i = 0; i < 8; ++i) {
        float a = i * 3.14159265f / 4.f;
        // Corners alternate between long and short every 45 degrees, starting straight up: size 10
        // gives tips at 10 and notches at 2.8, a four-pointed star.
        float r = (i % 2 == 0) ? size : size * 0.28f;
        star.push_back({cx + r * std::sin(a), cy - r * std::cos(a)});
    }
    paintSdf(c, int(cx - size - 2), int(cy - size - 2), int(cx + size + 3), int(cy + size + 3),
             [&star](float x, float y) { return sdPolygon(x, y, star); },
             [colour](float, float, float) { return colour; });
}

void paintBlush(Canvas& c, float cx, float cy, float rx, float ry) {
    // The solid core is 0.6 of the given radii and the fade adds another 0.6 * rx, so with rx 10
    // the colour reaches about 12 pixels sideways.
    paintSoft(c, [=](float x, float y) { return sdEllipse(x, y, cx, cy, rx * 0.6f, ry * 0.6f); }, rx * 0.6f,
              rgba(pal::flowerPink, 0.55f));
}
