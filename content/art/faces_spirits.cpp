// Portraits of the airborne companions: エンゼルアイ and フレイム.
#include "art/face_parts.h"

#include "common/palette.h"

#include <algorithm>
#include <cmath>

// A small wing of three fanned feathers; side -1 left, 1 right.
static Sdf wingSdf(float rootX, float rootY, float side) {
    // The captures are copies because the returned function is called after wingSdf has ended.
    return [=](float x, float y) {
        float d = 1e9f;
        // Angles are in radians and y grows downwards, so the first two feathers rise from the
        // root and the third dips.
        const float angles[3] = {-0.55f, -0.2f, 0.15f};
        const float lengths[3] = {28.f, 25.f, 19.f};
        for (int i = 0; i < 3; ++i) {
            float a = angles[i];
            // Each feather is centred one length out from the root, so its inner end starts at the
            // root and its tip reaches about twice that length.
            float cx = rootX + side * std::cos(a) * lengths[i];
            float cy = rootY + std::sin(a) * lengths[i];
            // The smallest distance joins the feathers into one shape. Multiplying the angle by
            // side mirrors the tilt, as it mirrors cx above. The width falls 9, 8, 7.
            d = std::min(d, sdEllipseTurned(x, y, cx, cy, lengths[i], 9.f - i, side * a));
        }
        return d;
    };
}

// Outline, fill and strokes are laid in that order, since later paint covers earlier. The caller
// paints the eyeball afterwards, which hides the root: the left one at x 58 lies inside the ball,
// whose edge is at 52.
static void paintWing(Canvas& c, float rootX, float rootY, float side) {
    Sdf wing = wingSdf(rootX, rootY, side);
    paintOutline(c, wing, 3.f, rgba(pal::outline));
    paintSdf(c, wing, [rootY](float, float y, float d) {
        // Runs from 0 at 20 above the root to 1 at 20 below it; for rootY 84 that is y 64 to 104.
        float t = clampf((y - rootY + 20.f) / 40.f, 0.f, 1.f);
        Rgba col = mix(rgba(pal::white), rgba(pal::eyeShade), t);
        // d is negative inside the shape, so only the last 3 units before the edge darken, by up
        // to 40 per cent.
        return mix(col, rgba(pal::eyeShade), smoothstep(-3.f, 0.f, d) * 0.4f);
    });
    // Feather lines.
    for (int i = 0; i < 2; ++i) {
        // Gives -0.38 and -0.03, roughly midway between the feather angles in wingSdf. Change both
        // together or the lines leave the gaps.
        float a = -0.38f + 0.35f * i;
        float len = 24.f - 3.f * i;
        paintStroke(c, {{rootX + side * 8.f, rootY + 1.f}, {rootX + side * std::cos(a) * len * 1.5f, rootY + std::sin(a) * len * 1.5f + 4.f}},
                    1.5f, rgba(pal::eyeShade));
    }
}

// エンゼルアイ: a floating eye with small white wings and a halo, gentle and
// worried. Her face is used in one expression only.
Canvas paintEyeFace(bool second) {
    // Everything below is painted back to front: wings, halo, ball, iris, lid, then the sweat
    // drop. The flag second changes only the gaze.
    Canvas c = makeCanvas(faceCellW, faceCellH, rgba(pal::clear));
    paintGroundShadow(c, 100, 150, 40, 5);
    paintWing(c, 58, 84, -1);
    paintWing(c, 142, 84, 1);

    // Halo ring, glowing.
    Sdf halo = [](float x, float y) { return std::fabs(sdEllipse(x, y, 100, 24, 30, 8)) - 3.f; };
    // The glow goes first so that it stays behind the ring. The ring itself is a band 3 units to
    // either side of the ellipse's edge.
    paintSoft(c, halo, 8.f, rgba(pal::halo, 0.45f));
    paintOutline(c, halo, 2.f, rgba(pal::outline));
    paintSdf(c, halo, [](float, float y, float) { return y > 24 ? rgba(pal::haloShadow) : rgba(pal::halo); });

    float cx = 100, cy = 88, r = 48;
    Sdf ball = [=](float x, float y) { return sdCircle(x, y, cx, cy, r); };
    paintOutline(c, ball, faceOutline, rgba(pal::outline));
    Rgba shade = mix(rgba(pal::eyeShade), rgba(pal::crystalShadow), 0.25f);
    paintSdf(c, ball, [=](float x, float y, float) {
        return sphereShade(x, y, cx, cy, r, r, shade, rgba(pal::eyeShade), rgba(pal::eyeWhite));
    });
    // A few faint veins would scare; a pink rim keeps her soft instead.
    paintSoft(c, [=](float x, float y) { float d = ball(x, y); return std::max(d, -d - 5.f); }, 4.f,
              rgba(pal::flowerPink, 0.3f));

    // The first gaze goes right and up, the second left and down.
    float lookX = second ? -6.f : 4.f, lookY = second ? 6.f : -4.f;
    float ix = cx + lookX, iy = cy + lookY, ir = 25;
    // The larger distance keeps only the overlap, 1 unit inside the ball. With these offsets the
    // iris reaches at most about 33.5 from the ball's centre, so the clip starts to matter only if
    // the offset or ir grows.
    Sdf iris = [=](float x, float y) { return std::max(sdCircle(x, y, ix, iy, ir), ball(x, y) + 1.f); };
    paintOutline(c, iris, 1.5f, rgba(pal::irisBase));
    paintSdf(c, iris, [=](float x, float y, float) {
        float dist = std::hypot(x - ix, y - iy) / ir;
        Rgba ring = mix(rgba(pal::irisLight), rgba(pal::irisBase), smoothstep(0.55f, 1.f, dist));
        // Darkens the upper half only: nothing at the iris centre or below, half way to irisBase
        // at the top.
        return mix(ring, rgba(pal::irisBase), clampf((iy - y) / ir, 0.f, 1.f) * 0.5f);
    });
    paintSolid(c, [=](float x, float y) { return sdCircle(x, y, ix, iy, 11); }, rgba(pal::pupil));
    // Both highlights are placed from ix and iy, so they travel with the gaze.
    paintSolid(c, [=](float x, float y) { return sdCircle(x, y, ix - 9, iy - 9, 6); }, rgba(pal::white));
    paintSolid(c, [=](float x, float y) { return sdCircle(x, y, ix + 9, iy + 8, 3); }, rgba(pal::white, 0.85f));

    // Upper lid: drooping toward the outer side gives the worried look.
    Rgba lidColour = mix(rgba(pal::eyeShade), rgba(pal::crystalLight), 0.3f);
    // u is -1 at the ball's left edge and 1 at its right. The curve is at y 61 in the middle, 76
    // on the left and 82 on the right, so the right side hangs lower.
    auto lidEdge = [=](float x) {
        float u = (x - cx) / r;
        return cy - 27.f + 18.f * u * u + 3.f * u;
    };
    // Keeps the part of the ball above the curve. It covers the top of the iris in the first gaze
    // (y 59 against about 61) but not in the second, where the iris starts at 69.
    Sdf lid = [=](float x, float y) { return std::max(ball(x, y), y - lidEdge(x)); };
    paintSdf(c, lid, [=](float x, float y, float) {
        return sphereShade(x, y, cx, cy, r, r, mix(lidColour, rgba(pal::outline), 0.3f), lidColour,
                           mix(lidColour, rgba(pal::white), 0.5f));
    });
    std::vector<Point> edge;
    for (int i = 0; i <= 16; ++i) {
        // Seventeen points across 94 per cent of the width, so both ends of the stroke stay inside
        // the ball.
        float x = cx - r * 0.94f + 2.f * r * 0.94f * i / 16.f;
        edge.push_back({x, lidEdge(x)});
    }
    paintStroke(c, edge, 3.5f, rgba(pal::outline));
    // Three lashes at the outer end of the lid.
    for (int i = 0; i < 3; ++i) {
        float x = cx + r * (0.5f + 0.16f * i);
        // Taking y from lidEdge keeps the lash roots on the lid if the curve is altered.
        float y = lidEdge(x);
        paintStroke(c, {{x, y}, {x + 6.f + 2.f * i, y - 5.f + 3.f * i}}, 2.5f, rgba(pal::outline));
    }
    paintShine(c, cx - 22, cy + 22, 8, 5, rgba(pal::white, 0.6f));

    // A nervous sweat drop at her side.
    Sdf drop = [](float x, float y) { return sdTaper(x, y, {52, 50}, 6.f, {56, 36}, 1.f); };
    paintOutline(c, drop, 2.f, rgba(pal::outline));
    paintSolid(c, drop, rgba(pal::waterLight));
    paintSolid(c, [](float x, float y) { return sdCircle(x, y, 50, 50, 1.8f); }, rgba(pal::white));
    return c;
}

// フレイム: a proud flame spirit; second face laughs out loud.
Canvas paintFlameFace(bool second) {
    Canvas c = makeCanvas(faceCellW, faceCellH, rgba(pal::clear));
    paintGroundShadow(c, 100, 148, 50, 6);
    // Raises the tips of all four tapered tongues by 5 for the laughing face; the base stays put.
    float flare = second ? 5.f : 0.f;
    Sdf flame = [flare](float x, float y) {
        float d = sdTaper(x, y, {100, 104}, 44, {104, 14 - flare}, 3);
        // The smooth unions round off the creases where the tongues meet, which a plain minimum
        // would leave sharp.
        d = smoothUnion(d, sdTaper(x, y, {74, 108}, 30, {46, 40 - flare}, 3), 10);
        d = smoothUnion(d, sdTaper(x, y, {128, 108}, 30, {160, 46 - flare}, 3), 10);
        d = smoothUnion(d, sdTaper(x, y, {84, 100}, 20, {72, 24 - flare}, 2), 8);
        d = smoothUnion(d, sdEllipse(x, y, 100, 118, 52, 30), 10);
        return d;
    };
    paintSoft(c, flame, 12.f, rgba(pal::flameLight, 0.35f));
    paintOutline(c, flame, faceOutline, rgba(pal::outline));
    paintSolid(c, flame, rgba(pal::flameDeep));
    // Sampling at y + 6 moves the shape up by 6, and adding 8 shrinks it by about 8 all round.
    Sdf middle = [flame](float x, float y) { return flame(x, y + 6.f) + 8.f; };
    paintSoft(c, middle, 5.f, rgba(pal::flameBase));
    // Squashes the flame to 0.8 of its height about y 118, lifts it by 8 and shrinks it further: y
    // 110 samples the flame at 118.
    Sdf inner = [flame](float x, float y) { return flame(x, (y - 118.f) * 1.25f + 118.f + 10.f) + 16.f; };
    paintSoft(c, inner, 6.f, rgba(pal::flameLight));
    paintSoft(c, [](float x, float y) { return sdEllipse(x, y, 100, 116, 32, 20); }, 10.f, rgba(pal::flameCore, 0.9f));

    Rgba line = rgba(pal::outline);
    if (!second) {
        EyeLook eye{82, 102, 10, 12, 0.3f, 0.15f, rgba(pal::flameDeep), rgba(pal::flameBase), 0.4f, -0.35f, 1};
        paintEye(c, eye);
        // The same look serves both eyes; only cx and inner change. 82 and 118 lie 18 either side
        // of x 100.
        eye.cx = 118;
        eye.inner = -1;
        paintEye(c, eye);
        // High arched brows, chin up.
        paintStroke(c, curvePoints({70, 84}, {80, 76}, {92, 82}, 8), 3.5f, line);
        paintStroke(c, curvePoints({108, 82}, {120, 76}, {130, 84}, 8), 3.5f, line);
        // The right end is 4 higher than the left, which makes the smile lopsided.
        paintStroke(c, curvePoints({92, 124}, {104, 130}, {114, 120}, 8), 3.5f, line);
    } else {
        paintStroke(c, curvePoints({72, 104}, {82, 92}, {92, 104}, 8), 4.f, line);
        paintStroke(c, curvePoints({108, 104}, {118, 92}, {128, 104}, 8), 4.f, line);
        std::vector<Point> laugh;
        for (int i = 0; i <= 6; ++i)
            laugh.push_back({86.f + 28.f * i / 6.f, 114.f});
        // Returns from right to left below the straight top edge, deepest at (100, 130). Steps 0
        // and 10 are left out because they would repeat the two corners already added.
        for (int i = 1; i < 10; ++i) {
            float a = 3.14159265f * i / 10.f;
            laugh.push_back({100.f + 14.f * std::cos(a), 114.f + 16.f * std::sin(a)});
        }
        paintOpenMouth(c, laugh, rgba(pal::flameDeep), 118);
        paintStroke(c, {{24, 78}, {34, 84}}, 3.5f, line);
        paintStroke(c, {{176, 78}, {166, 84}}, 3.5f, line);
        for (Point p : {Point{32, 40}, Point{168, 24}, Point{180, 100}, Point{20, 110}})
            paintTwinkle(c, p.x, p.y, 6, rgba(pal::flameCore));
    }
    return c;
}
