// Portraits of the slime kin: スライム, 弾力マグマ, 冷凍プリン and 結晶魔族.
#include "art/face_parts.h"

#include "common/palette.h"

#include <algorithm>
#include <cmath>

// Builds each portrait on its own clear cell from the back forwards: ground shadow, dark rim,
// shaded body, surface details, then the face. Since later paint covers earlier paint, the order
// of the calls is part of the picture. A body is a distance function in cell pixels, negative
// inside and with y growing downwards; the same function drives the rim and the fill, and clips
// details such as cracks, caramel, frost and facets to the body. The `second` flag never changes
// the body, so a character's two expressions line up when one replaces the other.
static Canvas emptyCell() {
    return makeCanvas(faceCellW, faceCellH, rgba(pal::clear));
}

// The closed mouth-less ">" and "<" of a face squeezed shut.
static void paintSqueezedEyes(Canvas& c, float y, float leftX, float rightX, float size) {
    // The open ends point outwards and the tip reaches 0.6 of `size` toward the nose. With size 8
    // and eyes at 78 and 122, the left mark runs from x 70 to its tip at 82.8 and the right one
    // from 130 to 117.2.
    paintStroke(c, {{leftX - size, y - size}, {leftX + size * 0.6f, y}, {leftX - size, y + size}}, 4.5f,
                rgba(pal::outline));
    paintStroke(c, {{rightX + size, y - size}, {rightX - size * 0.6f, y}, {rightX + size, y + size}}, 4.5f,
                rgba(pal::outline));
}

// A D-shaped grin: flat top edge, round bottom.
static std::vector<Point> grinShape(float cx, float top, float halfWidth, float depth, float lift) {
    // The top edge runs left to right with both corners at `top`. `lift` raises its middle by 0.8
    // of its value (0.3 from the sine, 0.5 from the tent term): top 118 and lift 4 put the middle
    // at 114.8, and only a lift of 0 gives a straight edge.
    std::vector<Point> pts;
    for (int i = 0; i <= 8; ++i) {
        float t = float(i) / 8.f;
        float x = cx - halfWidth + 2.f * halfWidth * t;
        pts.push_back({x, top - lift * std::sin(t * 3.14159265f) * 0.3f + lift * (std::fabs(t - 0.5f) * 2.f - 1.f) * 0.5f});
    }
    // The arc carries on from the right corner through the bottom and back to the left, so the
    // polygon never crosses itself. Steps 0 and 12 are left out because they would repeat the two
    // corners.
    for (int i = 1; i < 12; ++i) {
        float a = 3.14159265f * i / 12.f;
        pts.push_back({cx + halfWidth * std::cos(a), top + depth * std::sin(a)});
    }
    return pts;
}

// Twenty points round an ellipse; the loop stops one step short of the full turn so that the first
// point is not repeated.
static std::vector<Point> ovalShape(float cx, float cy, float rx, float ry) {
    std::vector<Point> pts;
    for (int i = 0; i < 20; ++i) {
        float a = 2.f * 3.14159265f * i / 20.f;
        pts.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return pts;
}

// スライム: a blue drop, bright and reckless; second face shouts with eyes squeezed shut.
Canvas paintSlimeFace(bool second) {
    Canvas c = emptyCell();
    paintGroundShadow(c, 100, 146, 64, 7);
    // A wide base blended into a taper that leans right and ends near y 17. The sheet code moves
    // this painting up by 8 pixels, so a taller tip would soon lose its rim at the top of the
    // cell.
    Sdf body = [](float x, float y) {
        float base = sdEllipse(x, y, 100, 106, 70, 40);
        float tip = sdTaper(x, y, {100, 96}, 42, {110, 20}, 3);
        return smoothUnion(base, tip, 16);
    };
    paintOutline(c, body, faceOutline, rgba(pal::outline));
    Rgba sh = rgba(pal::slimeShadow), ba = rgba(pal::slimeBase), li = rgba(pal::slimeLight);
    // The lighting ellipse is taller than the base ellipse, 56 against 40, so the shading spreads
    // up into the drop instead of being spent on the base alone.
    paintSdf(c, body, [=](float x, float y, float) { return sphereShade(x, y, 100, 98, 76, 56, sh, ba, li); });
    paintShine(c, 70, 76, 13, 8, rgba(pal::slimeShine, 0.9f));
    paintShine(c, 96, 40, 4, 8, rgba(pal::slimeShine, 0.8f));
    paintShine(c, 148, 116, 4, 3, rgba(pal::slimeShine, 0.6f));

    if (!second) {
        EyeLook eye{78, 98, 11, 15, 0.25f, -0.15f, rgba(pal::slimeShadow), rgba(pal::slimeLight), 0, 0, 1};
        paintEye(c, eye);
        // The second eye reuses the first one's settings. `inner` has to flip because the face
        // centre is now on its left, while `lookX` stays the same so that both eyes look the same
        // way.
        eye.cx = 122;
        eye.inner = -1;
        paintEye(c, eye);
        // One brow cocked higher: ready for anything.
        paintStroke(c, curvePoints({68, 80}, {77, 74}, {86, 79}, 8), 3.5f, rgba(pal::outline));
        // A quadratic curve passes halfway between its control point and the middle of its ends,
        // so this brow peaks at (76 + 2 * 68 + 74) / 4 = 71.5, about 5 pixels above the left one's
        // 76.75.
        paintStroke(c, curvePoints({114, 76}, {123, 68}, {132, 74}, 8), 3.5f, rgba(pal::outline));
        paintBlush(c, 62, 116, 10, 6);
        paintBlush(c, 138, 116, 10, 6);
        paintOpenMouth(c, grinShape(100, 118, 16, 14, 4), rgba(pal::flowerPink), 121);
    } else {
        paintSqueezedEyes(c, 98, 78, 122, 8);
        paintBlush(c, 62, 114, 10, 6);
        paintBlush(c, 138, 114, 10, 6);
        paintOpenMouth(c, ovalShape(100, 124, 14, 15), rgba(pal::flowerPink), 124);
        // Shout lines bursting from the sides of the head.
        Rgba line = rgba(pal::outline);
        // These strokes are three pairs mirrored about x = 100, so moving one means moving its
        // partner by the same amount the other way.
        paintStroke(c, {{22, 60}, {34, 70}}, 4, line);
        paintStroke(c, {{14, 84}, {28, 88}}, 4, line);
        paintStroke(c, {{178, 60}, {166, 70}}, 4, line);
        paintStroke(c, {{186, 84}, {172, 88}}, 4, line);
        paintStroke(c, {{150, 28}, {142, 42}}, 4, line);
        paintStroke(c, {{50, 28}, {58, 42}}, 4, line);
    }
    return c;
}

// Glowing crack in molten skin, kept inside the body.
static void paintCrack(Canvas& c, const Sdf& body, const std::vector<Point>& pts) {
    Sdf line = strokeSdf(pts, 3.f);
    // Taking the larger distance keeps only what lies in both shapes, and adding 4 shrinks the
    // body by 4 pixels. A point 3 pixels inside the edge gives -3 + 4 = 1, counts as outside and
    // stays unpainted. The lambda holds `body` by reference, so it must not outlive this call.
    Sdf inside = [&body, line](float x, float y) { return std::max(line(x, y), body(x, y) + 4.f); };
    // Glow, line and core go from widest to narrowest; in another order the wider strokes would
    // cover the bright core.
    paintSoft(c, inside, 7.f, rgba(pal::magmaGlow, 0.45f));
    paintSolid(c, inside, rgba(pal::magmaGlow));
    Sdf core = strokeSdf(pts, 1.2f);
    paintSolid(c, [&body, core](float x, float y) { return std::max(core(x, y), body(x, y) + 4.f); },
               rgba(pal::flameCore));
}

// 弾力マグマ: a squat, lumpy magma slime, gruff; second face roars with steam.
Canvas paintMagmaFace(bool second) {
    Canvas c = emptyCell();
    paintGroundShadow(c, 100, 146, 70, 7);
    // Three circles of different sizes make the uneven humps. The small right one joins with a
    // tighter blend, 14 against 18, which keeps it from melting into its neighbours.
    Sdf body = [](float x, float y) {
        float d = sdEllipse(x, y, 100, 108, 76, 38);
        d = smoothUnion(d, sdCircle(x, y, 72, 80, 28), 18);
        d = smoothUnion(d, sdCircle(x, y, 120, 70, 34), 18);
        d = smoothUnion(d, sdCircle(x, y, 152, 92, 18), 14);
        return d;
    };
    paintOutline(c, body, faceOutline, rgba(pal::outline));
    Rgba sh = rgba(pal::magmaShadow), ba = rgba(pal::magmaBase), li = rgba(pal::magmaLight);
    paintSdf(c, body, [=](float x, float y, float) { return sphereShade(x, y, 100, 96, 80, 54, sh, ba, li); });
    paintCrack(c, body, {{40, 96}, {50, 104}, {46, 114}, {56, 126}});
    paintCrack(c, body, {{160, 92}, {152, 104}, {160, 114}, {154, 128}});
    paintCrack(c, body, {{104, 42}, {112, 52}, {106, 60}});
    // This crack relies on the clipping: its first point, at y 144, is only about 1 pixel inside
    // the bottom edge, so the line starts a little further in.
    paintCrack(c, body, {{84, 144}, {94, 136}, {104, 142}, {114, 135}});
    paintShine(c, 66, 64, 10, 6, rgba(pal::magmaGlow, 0.75f));
    paintShine(c, 112, 50, 9, 5, rgba(pal::magmaGlow, 0.6f));

    Rgba brow = rgba(pal::outline);
    if (!second) {
        EyeLook eye{78, 100, 12, 12, 0.2f, 0.1f, rgba(pal::magmaShadow), rgba(pal::magmaBase), 0.1f, 0.75f, 1};
        paintEye(c, eye);
        // The eyes sit at 78 and 124, so this face is centred on x = 101, and the brows and mouth
        // are placed about that line too. Here `lookX` flips as well, turning both eyes toward the
        // nose.
        eye.cx = 124;
        eye.inner = -1;
        eye.lookX = -0.2f;
        paintEye(c, eye);
        // The brows come after the eyes because they overlap the upper lids: the eyes start at y
        // 88 and the brows slope from 82 to 94.
        paintStroke(c, {{60, 82}, {90, 94}}, 7.f, brow);
        paintStroke(c, {{142, 82}, {112, 94}}, 7.f, brow);
        // Gritted teeth in a tight grimace.
        Sdf mouth = [](float x, float y) { return sdRoundBox(x, y, 101, 124, 16, 6, 4); };
        paintOutline(c, mouth, 2.5f, rgba(pal::outline));
        paintSolid(c, mouth, rgba(pal::eyeWhite));
        paintStroke(c, {{86, 124}, {116, 124}}, 1.5f, rgba(pal::outline));
        for (float x : {93.f, 101.f, 109.f})
            paintStroke(c, {{x, 119}, {x, 129}}, 1.5f, rgba(pal::outline));
    } else {
        EyeLook eye{78, 96, 12, 12, 0.f, 0.f, rgba(pal::magmaShadow), rgba(pal::magmaBase), 0.1f, 0.95f, 1};
        paintEye(c, eye);
        eye.cx = 124;
        eye.inner = -1;
        paintEye(c, eye);
        paintStroke(c, {{58, 74}, {90, 92}}, 7.5f, brow);
        paintStroke(c, {{144, 74}, {112, 92}}, 7.5f, brow);
        std::vector<Point> roar = {{82, 112}, {120, 112}, {124, 138}, {78, 138}};
        paintOpenMouth(c, roar, rgba(pal::flowerPink), 126);
        // The upper teeth span y 110.5 to 116.5 and are painted after the mouth, so they cover its
        // top edge at 112.
        paintSolid(c, [](float x, float y) { return sdRoundBox(x, y, 101, 113.5f, 19, 3, 1.5f); },
                   rgba(pal::eyeWhite));
        // Steam puffing off the head.
        for (Point p : {Point{40, 50}, Point{28, 40}, Point{162, 46}, Point{176, 34}, Point{150, 32}}) {
            paintSoft(c, [p](float x, float y) { return sdCircle(x, y, p.x, p.y, 6); }, 6.f,
                      rgba(pal::white, 0.8f));
        }
        // The angry vein mark.
        Rgba vein = rgba(pal::flameDeep);
        // The four curves each bow toward a common centre near (161, 62) without reaching it,
        // which leaves the open cross between them.
        paintStroke(c, curvePoints({150, 58}, {156, 60}, {158, 52}, 6), 3.f, vein);
        paintStroke(c, curvePoints({164, 52}, {166, 58}, {172, 60}, 6), 3.f, vein);
        paintStroke(c, curvePoints({150, 66}, {156, 64}, {158, 72}, 6), 3.f, vein);
        paintStroke(c, curvePoints({164, 72}, {166, 66}, {172, 66}, 6), 3.f, vein);
    }
    return c;
}

// 冷凍プリン: frozen pudding with a caramel top and frost, cool and dry;
// second face winks with a smug smirk.
Canvas paintPuddingFace(bool second) {
    Canvas c = emptyCell();
    paintGroundShadow(c, 100, 146, 72, 7);
    std::vector<Point> shape = {{62, 56}, {100, 50}, {138, 56}, {154, 96}, {164, 136}, {100, 140}, {36, 136}, {46, 96}};
    // Subtracting 10 grows the polygon by 10 pixels and rounds its corners, so its points lie 10
    // pixels inside the finished edge: the top point at y 50 gives a top at 40.
    Sdf body = [shape](float x, float y) { return sdPolygon(x, y, shape) - 10.f; };
    paintOutline(c, body, faceOutline, rgba(pal::outline));
    Rgba sh = rgba(pal::puddingShadow), ba = rgba(pal::puddingBase), li = rgba(pal::puddingLight);
    paintSdf(c, body, [=](float x, float y, float) { return sphereShade(x, y, 100, 90, 82, 96, sh, ba, li); });

    Sdf caramel = [body](float x, float y) {
        // The cap is the body above y = 70. Each drip starts at y 60, inside the cap, so the two
        // fuse, and it ends 7 pixels below its point: 91, 85 and 95. Drips are clipped to the body
        // before blending.
        float d = std::max(body(x, y), y - 70.f);
        for (Point p : {Point{64, 84}, Point{96, 78}, Point{132, 88}})
            d = smoothUnion(d, std::max(sdCapsule(x, y, {p.x, 60}, p, 7.f), body(x, y)), 5.f);
        return d;
    };
    paintSdf(c, caramel, [](float x, float y, float) {
        Rgba top = rgba(pal::caramelLight), low = rgba(pal::caramel);
        // Height gives up to 0.7 and distance to the right up to 0.3, so the sum stays within 0 to
        // 1. At (81, 64) it is 0.35 + 0.15 = 0.5, an even mix.
        float t = clampf((y - 44.f) / 40.f, 0.f, 1.f) * 0.7f + clampf((x - 60.f) / 140.f, 0.f, 0.3f);
        return mix(top, low, t);
    });
    paintShine(c, 78, 58, 14, 3, rgba(pal::puddingLight, 0.8f));
    paintShine(c, 64, 100, 5, 16, rgba(pal::puddingLight, 0.7f));
    // Frost clinging to the base and a dusting on the rim.
    Sdf frost = [body](float x, float y) {
        // The frost's upper edge wanders between y 122 and 130. The two sines have different
        // periods, so the scallops do not repeat evenly.
        float wave = 130.f - 5.f * std::fabs(std::sin(x * 0.21f)) - 3.f * std::fabs(std::sin(x * 0.53f + 1.f));
        return std::max(body(x, y), wave - y);
    };
    paintSdf(c, frost, [](float, float y, float) {
        return mix(rgba(pal::frost), rgba(pal::waterLight), clampf((y - 126.f) / 20.f, 0.f, 1.f));
    });
    // The generator starts from the same seed on every call, so the specks land in the same places
    // in both expressions and on every run.
    Rng rng{0x5eed1234u};
    for (int i = 0; i < 6; ++i)
        paintSolid(c, [x = randomRange(rng, 62, 138), y = randomRange(rng, 54, 64)](float px, float py) {
            return sdCircle(px, py, x, y, 1.6f);
        }, rgba(pal::white, 0.9f));
    paintTwinkle(c, 30, 52, 9, rgba(pal::frost));
    paintTwinkle(c, 172, 74, 7, rgba(pal::frost));
    paintTwinkle(c, 180, 120, 5, rgba(pal::white));

    Rgba iris = rgba(pal::waterDeep), irisLight = rgba(pal::waterLight);
    if (!second) {
        EyeLook eye{80, 104, 11, 12, 0.45f, 0.1f, iris, irisLight, 0.45f, 0, 1};
        paintEye(c, eye);
        eye.cx = 120;
        eye.inner = -1;
        paintEye(c, eye);
        paintStroke(c, {{94, 126}, {108, 124}}, 3.f, rgba(pal::outline));
    } else {
        // Left eye shut in a wink, right one half-lidded and sidelong.
        paintStroke(c, curvePoints({70, 104}, {80, 110}, {90, 103}, 8), 3.5f, rgba(pal::outline));
        // Only the right eye is open, so `inner` is -1 from the start; the negative `lidTilt`
        // slants the lid the opposite way to a frown.
        EyeLook eye{120, 104, 11, 12, -0.6f, 0.2f, iris, irisLight, 0.5f, -0.25f, -1};
        paintEye(c, eye);
        paintStroke(c, curvePoints({106, 84}, {118, 76}, {132, 86}, 8), 3.f, rgba(pal::outline));
        paintStroke(c, curvePoints({90, 124}, {104, 128}, {114, 118}, 8), 3.f, rgba(pal::outline));
        // A cold little "hmph" of frosty breath.
        for (Point p : {Point{128, 126}, Point{142, 120}, Point{156, 112}, Point{168, 104}}) {
            // Puffs grow as they drift away, from radius 4 at x 128 to 8.8 at x 168. The same
            // value sets the blur, so larger puffs are also softer.
            float r = 4.f + (p.x - 128.f) * 0.12f;
            paintSoft(c, [p, r](float x, float y) { return sdCircle(x, y, p.x, p.y, r); }, r, rgba(pal::frost, 0.9f));
        }
        paintTwinkle(c, 150, 90, 9, rgba(pal::white));
    }
    return c;
}

// 結晶魔族: a faceted violet crystal slime with small horns; silent, no mouth.
Canvas paintCrystalFace(bool second) {
    Canvas c = emptyCell();
    paintGroundShadow(c, 100, 146, 66, 7);
    // The points go round the rim in order, because each facet below is built from two neighbours
    // in this list.
    std::vector<Point> rim = {{100, 28}, {130, 46}, {154, 72}, {168, 106}, {156, 138},
                              {122, 148}, {78, 148}, {44, 138}, {32, 106}, {46, 72}, {70, 46}};
    std::vector<Point> hornL = {{54, 64}, {70, 50}, {44, 22}};
    std::vector<Point> hornR = {{130, 50}, {146, 64}, {158, 22}};
    Sdf horns = [hornL, hornR](float x, float y) {
        return std::min(sdPolygon(x, y, hornL), sdPolygon(x, y, hornR)) - 1.f;
    };
    Sdf body = [rim](float x, float y) { return sdPolygon(x, y, rim) - 1.5f; };
    // Outlining body and horns as one shape keeps a dark line from showing where they meet. The
    // horns are then filled before the facets, which cover their roots.
    Sdf all = [body, horns](float x, float y) { return std::min(body(x, y), horns(x, y)); };
    paintOutline(c, all, faceOutline, rgba(pal::outline));
    paintSdf(c, horns, [](float x, float y, float) {
        return mix(rgba(pal::crystalBase), rgba(pal::crystalShadow), clampf((y - 20.f) / 44.f, 0.f, 1.f) *
                   0.6f + (x > 100 ? 0.3f : 0.f));
    });

    // Each facet is a triangle from the heart of the gem to two rim points,
    // lit by how much it faces the upper left.
    Point heart{96, 96};
    Rgba sh = rgba(pal::crystalShadow), ba = rgba(pal::crystalBase), li = rgba(pal::crystalLight);
    for (size_t i = 0; i < rim.size(); ++i) {
        Point a = rim[i], b = rim[(i + 1) % rim.size()];
        float mx = (a.x + b.x) * 0.5f - heart.x, my = (a.y + b.y) * 0.5f - heart.y;
        float len = std::hypot(mx, my);
        // This is the cosine between the facet's direction and the light at (-0.6, -0.8), a unit
        // vector, so it lies in -1 to 1 and the ramp input in 0 to 1. The facet from (70, 46) to
        // (100, 28) gets about 0.95, the one from (156, 138) to (122, 148) almost 0.
        float facing = (mx * -0.6f + my * -0.8f) / len;
        Rgba tone = ramp3(sh, ba, li, 0.5f + 0.5f * facing);
        std::vector<Point> tri = {heart, a, b};
        // Growing each triangle by 0.6 makes neighbours overlap slightly, so no dark hairline
        // shows along their shared edges.
        paintSdf(c, [tri, body](float x, float y) { return std::max(sdPolygon(x, y, tri) - 0.6f, body(x, y)); },
                 [tone, heart, sh](float x, float y, float) {
                     // Deeper inside the gem the colour sinks toward shadow.
                     float dist = std::hypot(x - heart.x, y - heart.y);
                     // At the heart the colour is 55% tone, at 25 pixels 77.5%, and from 50 pixels
                     // outwards the full tone.
                     return mix(mix(sh, tone, 0.55f), tone, clampf(dist / 50.f, 0.f, 1.f));
                 });
    }
    for (const Point& p : rim)
        paintStroke(c, {heart, p}, 1.2f, rgba(pal::crystalShine, 0.45f));
    std::vector<Point> table = {{86, 80}, {108, 76}, {116, 96}, {104, 112}, {84, 106}};
    paintSdf(c, [table](float x, float y) { return sdPolygon(x, y, table); },
             [](float, float, float) { return rgba(pal::crystalLight, 0.35f); });
    paintStroke(c, {{62, 70}, {82, 52}}, 3.f, rgba(pal::crystalShine, 0.9f));
    paintStroke(c, {{50, 92}, {56, 84}}, 2.5f, rgba(pal::crystalShine, 0.8f));

    // Slanted glowing eyes, each with a thin slit pupil.
    float lift = second ? 4.f : 0.f;
    // Only the outer upper corner rises in the second face, from y 92 to 88, so the upper edge
    // slants more steeply while the rest of the eye stays put.
    std::vector<Point> eyeL = {{64, 92 - lift}, {90, 100}, {84, 108}, {68, 104}};
    std::vector<Point> eyeR = {{136, 92 - lift}, {110, 100}, {116, 108}, {132, 104}};
    for (const auto& eye : {eyeL, eyeR}) {
        Sdf e = [eye](float x, float y) { return sdPolygon(x, y, eye) - 1.f; };
        paintSoft(c, e, 9.f, rgba(pal::crystalShine, second ? 0.85f : 0.55f));
        paintOutline(c, e, 2.f, rgba(pal::outline));
        paintSolid(c, e, rgba(second ? pal::golemEye : pal::crystalShine));
        float cx = 0, cy = 0;
        for (const Point& p : eye) {
            // Averaging the corners centres the pupil, at (76.5, 101) for the left eye of the
            // first face. The divisor assumes four corners per eye.
            cx += p.x / 4.f;
            cy += p.y / 4.f;
        }
        // The slit is clipped to the eye shape, so its ends cannot stick out past the slanted
        // lids.
        paintSolid(c, [e, cx, cy](float x, float y) { return std::max(sdEllipse(x, y, cx, cy + 1, 1.8f, 6), e(x, y)); },
                   rgba(pal::pupil));
    }
    paintTwinkle(c, 160, 40, 8, rgba(pal::crystalShine));
    paintTwinkle(c, 28, 70, 6, rgba(pal::crystalLight));
    if (second) {
        paintTwinkle(c, 176, 120, 7, rgba(pal::crystalShine));
        paintTwinkle(c, 22, 124, 7, rgba(pal::crystalShine));
    }
    return c;
}
