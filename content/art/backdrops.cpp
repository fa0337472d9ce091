// The title painting (the road at dusk) and the defeat transition picture.
#include "art/art.h"
#include "art/canvas.h"
#include "art/face_parts.h"

#include "common/palette.h"

#include <cmath>
#include <cstdio>

// Paints two 640 × 480 pictures and saves them as image files. Each painter starts from a filled
// canvas and lays its layers from back to front, so moving a step changes what covers what. Shapes
// are distance functions, negative inside, that the paint helpers turn into pixels. Random details
// come from one generator per picture with a fixed seed, so an added or removed draw shifts
// everything placed after it.
const int screenW = 640;  // pixels
const int screenH = 480;  // pixels

static float ridge(float x, float base, float amp, float seed) {
    // The weights add up to 1, so the line stays within amp of base: 236 and 34 keep it between
    // 202 and 270. The waves are about 571, 217 and 88 pixels long. Since y grows downward,
    // subtracting raises the ridge.
    return base - amp * (0.55f * std::sin(x * 0.011f + seed) + 0.3f * std::sin(x * 0.029f + seed * 2.3f) +
                         0.15f * std::sin(x * 0.071f + seed * 0.7f));
}

// The stone golem standing on (cx, footY), `h` pixels tall: broad boulder
// shoulders, a small sunken head, heavy fists and short legs.
static Sdf golemSdf(float cx, float footY, float h) {
    // Measures are fractions of h, taken upward from the feet, so one shape serves both pictures.
    // At h = 430 the shoulders' corners lie 232 pixels apart.
    std::vector<Point> torso = {{cx - 0.27f * h, footY - 0.76f * h}, {cx + 0.27f * h, footY - 0.76f * h},
                                {cx + 0.18f * h, footY - 0.34f * h}, {cx - 0.18f * h, footY - 0.34f * h}};
    // Captures by value, since the returned function outlives torso and the parameters.
    return [=](float x, float y) {
        // Taking 0.04 h off the distance swells the polygon by that much and rounds its corners.
        float d = sdPolygon(x, y, torso) - 0.04f * h;
        d = std::min(d, sdRoundBox(x, y, cx, footY - 0.83f * h, 0.09f * h, 0.08f * h, 0.03f * h));
        for (float side : {-1.f, 1.f}) {
            // Only the shoulder melts into what is there already; the plain minimum used for the
            // other parts leaves visible creases between boulders.
            d = smoothUnion(d, sdCircle(x, y, cx + side * 0.3f * h, footY - 0.72f * h, 0.11f * h), 0.02f * h);
            d = std::min(d, sdTaper(x, y, {cx + side * 0.36f * h, footY - 0.3f * h}, 0.075f * h,
                                    {cx + side * 0.33f * h, footY - 0.68f * h}, 0.08f * h));
            d = std::min(d, sdCircle(x, y, cx + side * 0.37f * h, footY - 0.27f * h, 0.1f * h));
            d = std::min(d, sdRoundBox(x, y, cx + side * 0.11f * h, footY - 0.17f * h, 0.09f * h, 0.17f * h, 0.03f * h));
        }
        return d;
    };
}

// Seams between the golem's stone blocks.
static void paintGolemSeams(Canvas& c, float cx, float footY, float h, Rgba colour) {
    // The seams keep to golemSdf's proportions and need the same position and height. Width is
    // 2.58 pixels at h = 430, and the floor of 1 takes over below about 167.
    float w = std::max(1.f, 0.006f * h);
    paintStroke(c, {{cx - 0.22f * h, footY - 0.6f * h}, {cx - 0.05f * h, footY - 0.56f * h}, {cx + 0.2f * h, footY - 0.6f * h}}, w, colour);
    paintStroke(c, {{cx - 0.19f * h, footY - 0.45f * h}, {cx + 0.18f * h, footY - 0.46f * h}}, w, colour);
    paintStroke(c, {{cx - 0.05f * h, footY - 0.56f * h}, {cx - 0.02f * h, footY - 0.46f * h}}, w, colour);
    paintStroke(c, {{cx + 0.08f * h, footY - 0.75f * h}, {cx + 0.1f * h, footY - 0.6f * h}}, w, colour);
    for (float side : {-1.f, 1.f})
        paintStroke(c, {{cx + side * 0.3f * h, footY - 0.5f * h}, {cx + side * 0.39f * h, footY - 0.49f * h}}, w, colour);
}

// A silhouette with a rim of light on the side facing (lightX, lightY).
static void paintRimmed(Canvas& c, const Sdf& shape, Rgba body, Rgba rim, float lightX, float lightY, float width) {
    paintSolid(c, shape, rim);
    // The maximum keeps the body where both the pixel and a point shifted toward the light are
    // inside. Near the lit edge the shifted point falls outside, so the rim colour painted first
    // stays visible. Light (0, -1) with width 1.5 leaves 1.5 pixels along the top. The direction
    // is not normalised, so its length scales the rim.
    paintSolid(c, [&shape, lightX, lightY, width](float x, float y) {
        return std::max(shape(x, y), shape(x + lightX * width, y + lightY * width));
    }, body);
}

// Takes the same position and height as the golem it belongs to: the eyes sit at 0.84 h, just
// above the centre of the head at 0.83 h. The halo goes first so that the solid eye covers its
// middle.
static void paintGolemEyes(Canvas& c, float cx, float footY, float h, float glow) {
    for (float side : {-1.f, 1.f}) {
        float ex = cx + side * 0.04f * h, ey = footY - 0.84f * h;
        paintSoft(c, [=](float x, float y) { return sdCircle(x, y, ex, ey, 0.012f * h); }, 0.07f * h,
                  rgba(pal::golemEye, glow * 0.6f));
        paintSolid(c, [=](float x, float y) {
            return sdEllipseTurned(x, y, ex, ey, 0.026f * h, 0.011f * h, side * 0.25f);
        }, rgba(pal::golemEye, glow));
    }
}

// The five companions seen from behind, small, facing down the road.
static Sdf companionsSdf() {
    // Coordinates are fixed canvas pixels. Smooth unions join parts within one figure, while the
    // figures themselves meet by plain minimum, so neighbours do not melt together.
    return [](float x, float y) {
        float d = smoothUnion(sdEllipse(x, y, 62, 452, 24, 15), sdTaper(x, y, {62, 448}, 15, {66, 418}, 2), 6);
        d = std::min(d, smoothUnion(sdEllipse(x, y, 112, 456, 27, 14),
                                    smoothUnion(sdCircle(x, y, 102, 444, 11), sdCircle(x, y, 120, 440, 13), 6), 6));
        float flame = sdTaper(x, y, {160, 448}, 17, {164, 404}, 2);
        flame = smoothUnion(flame, sdTaper(x, y, {152, 450}, 11, {142, 420}, 2), 5);
        flame = smoothUnion(flame, sdTaper(x, y, {170, 450}, 11, {180, 424}, 2), 5);
        d = std::min(d, flame);
        float eye = sdCircle(x, y, 206, 418, 13);
        eye = std::min(eye, sdEllipseTurned(x, y, 188, 412, 11, 5, 0.4f));
        eye = std::min(eye, sdEllipseTurned(x, y, 224, 412, 11, 5, -0.4f));
        d = std::min(d, eye);
        std::vector<Point> pudding = {{240, 436}, {266, 436}, {274, 464}, {232, 464}};
        d = std::min(d, sdPolygon(x, y, pudding) - 4.f);
        return d;
    };
}

// The horizon constant drives the sky and the ground, but the road's start at 258, the trees and
// the golem's feet at 262 are literals that have to move with it.
static Canvas paintTitlePicture() {
    Canvas c = makeCanvas(screenW, screenH, rgba(pal::outline));
    const float horizon = 250.f;
    Rgba high = rgba(pal::duskHigh), mid = rgba(pal::duskMid), low = rgba(pal::duskLow);
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            // Reaches 1 at the horizon and stays there, so rows below it get the low colour until
            // the ground covers them. At y = 125, t is 0.5 and the sky is 77% of the way from high
            // to mid.
            float t = clampf(y / horizon, 0.f, 1.f);
            Rgba sky = t < 0.65f ? mix(high, mid, t / 0.65f) : mix(mid, low, (t - 0.65f) / 0.35f);
            // The glow of the low sun on the right.
            float sun = std::exp(-((x - 522.f) * (x - 522.f) + (y - 226.f) * (y - 226.f)) / (2.f * 130.f * 130.f));
            // The glow is 1 at the sun's centre and about 0.61 at 130 pixels away, so at most 55%
            // of the flame colour is mixed in.
            blendPixel(c, x, y, mix(sky, rgba(pal::flameCore), sun * 0.55f), 1.f);
        }
    Rng rng{0x7a11e5u};
    for (int i = 0; i < 70; ++i) {
        float sx = randomRange(rng, 0, screenW), sy = randomRange(rng, 0, 130), r = randomRange(rng, 0.5f, 1.3f);
        // Stars fade toward the horizon: the factor is 1 at the top and about 0.07 at 130.
        // Dividing by 140 keeps it above zero over the whole range.
        float a = (1.f - sy / 140.f) * randomRange(rng, 0.4f, 1.f);
        paintSolid(c, [=](float x, float y) { return sdCircle(x, y, sx, sy, r); }, rgba(pal::white, a));
    }
    paintSoft(c, [](float x, float y) { return sdCircle(x, y, 522, 212, 36); }, 34.f, rgba(pal::flameLight, 0.6f));
    paintSolid(c, [](float x, float y) { return sdCircle(x, y, 522, 212, 33); }, rgba(pal::flameCore));
    // Long clouds lit from below by the sun.
    for (int i = 0; i < 6; ++i) {
        float cx = randomRange(rng, 40, 620), cy = randomRange(rng, 120, 215), w = randomRange(rng, 50, 110);
        paintSoft(c, [=](float x, float y) { return sdEllipse(x, y, cx, cy, w, 4.5f); }, 8.f,
                  mix(rgba(pal::duskMid), rgba(pal::duskLow), 0.5f + 0.08f * i));
        paintSoft(c, [=](float x, float y) { return sdEllipse(x, y, cx + 6, cy + 3, w * 0.8f, 2.f); }, 4.f,
                  rgba(pal::flameLight, 0.5f));
    }

    // Far mountains, then nearer hills, darker and cooler as they come closer.
    Rgba far = mix(rgba(pal::duskHigh), rgba(pal::duskMid), 0.55f);
    Rgba nearHill = mix(rgba(pal::duskHigh), rgba(pal::outline), 0.35f);
    // Negative below the ridge line, so the fill runs down to the canvas edge and later layers
    // hide the surplus.
    paintSdf(c, [](float x, float y) { return ridge(x, 236.f, 34.f, 1.3f) - y; },
             [far](float, float, float) { return far; });
    paintSdf(c, [](float x, float y) { return ridge(x * 1.6f, 256.f, 16.f, 4.1f) - y; },
             [nearHill](float, float, float) { return nearHill; });

    // The ground and the road running off toward the sun.
    Rgba grassFar = mix(rgba(pal::grassShadow), rgba(pal::duskHigh), 0.6f);
    Rgba grassNear = mix(rgba(pal::grassShadow), rgba(pal::outline), 0.55f);
    Rgba haze = mix(rgba(pal::duskMid), rgba(pal::duskLow), 0.4f);
    paintSdf(c, [horizon](float, float y) { return horizon + 8.f - y; }, [=](float x, float y, float) {
        Rgba g = mix(grassFar, grassNear, clampf((y - horizon) / 220.f, 0.f, 1.f));
        // Warm haze lies on the far fields, strongest under the sun.
        float sunSide = std::exp(-(x - 522.f) * (x - 522.f) / (2.f * 160.f * 160.f));
        // Haze is gone 70 pixels below the horizon. Its strength runs from 0.35 far from the sun
        // to 0.75 right under it.
        return mix(g, haze, (1.f - smoothstep(horizon + 8.f, horizon + 70.f, y)) * (0.35f + 0.4f * sunSide));
    });
    // A row of round trees on the far left fields.
    for (int i = 0; i < 7; ++i) {
        // Sines of the index scatter the trees without drawing from rng, so changing their number
        // leaves the later random details in place.
        float tx = 14.f + 26.f * i + 9.f * std::sin(i * 2.1f), ty = 262.f + 3.f * std::sin(i * 1.3f);
        float tr = 9.f + 4.f * std::fabs(std::sin(i * 1.7f));
        paintSolid(c, [=](float x, float y) {
            return std::min(sdCircle(x, y, tx, ty - tr - 4.f, tr), sdCapsule(x, y, {tx, ty}, {tx, ty - tr}, 1.6f));
        }, mix(nearHill, rgba(pal::outline), 0.4f));
    }
    auto roadCentre = [](float y) {
        float t = (y - 258.f) / 222.f;  // 0 at the far end, 1 at the bottom edge
        // The centre runs from x = 520 at the far end through 390 halfway to 140 at the bottom
        // edge; the sine term bends it to the right.
        return 520.f - 380.f * t + 60.f * std::sin(t * 3.14159265f);
    };
    // Half the width, 3 pixels at the far end and 153 at the bottom. Above y = 258 the base is
    // negative and pow gives NaN, so callers must stay at or below that row.
    auto roadHalf = [](float y) { return 3.f + 150.f * std::pow((y - 258.f) / 222.f, 1.3f); };
    Rgba roadFar = mix(rgba(pal::roadLight), rgba(pal::duskLow), 0.5f);
    Rgba roadNear = mix(rgba(pal::roadShadow), rgba(pal::outline), 0.5f);
    paintSdf(c, [=](float x, float y) {
        // Returns a plain outside distance before roadHalf can be called above its range.
        if (y < 258.f)
            return 9.f;
        return std::fabs(x - roadCentre(y)) - roadHalf(y);
    }, [=](float x, float y, float) {
        float t = clampf((y - 258.f) / 222.f, 0.f, 1.f);
        float edge = std::fabs(x - roadCentre(y)) / std::max(roadHalf(y), 1.f);
        // The square root darkens the road early: a quarter of the way down it is already half way
        // to the near colour. The edges take up to 35% more.
        return mix(mix(roadFar, roadNear, std::sqrt(t)), roadNear, 0.35f * edge * edge);
    });

    // Blades of grass catching the last light across the fields.
    for (int i = 0; i < 260; ++i) {
        float gx = randomRange(rng, 0, screenW), gy = randomRange(rng, 262, 470);
        // Skipping a blade also skips its later draws, so a change to the road's shape rearranges
        // the blades and tufts that follow.
        if (std::fabs(gx - roadCentre(gy)) < roadHalf(gy) + 4.f)
            continue;
        float len = 2.f + 10.f * (gy - 258.f) / 222.f;
        bool lit = randomUnit(rng) < 0.4f;
        Rgba blade = lit ? mix(rgba(pal::grassBase), rgba(pal::duskLow), 0.5f) : rgba(pal::outline);
        paintStroke(c, {{gx, gy}, {gx + randomRange(rng, -2, 2), gy - len}}, 1.2f, withAlpha(blade, lit ? 0.35f : 0.5f));
    }

    // The golem waits where the road meets the sunset.
    Sdf golem = golemSdf(522.f, 262.f, 74.f);
    // Painted before the figure, so the golem covers the inner part and only a halo remains.
    paintSoft(c, golem, 6.f, rgba(pal::flameCore, 0.5f));
    paintRimmed(c, golem, mix(rgba(pal::stoneShadow), rgba(pal::outline), 0.6f), rgba(pal::flameLight, 0.9f), 0.f, -1.f, 1.5f);
    paintGolemEyes(c, 522.f, 262.f, 74.f, 1.f);

    // Grass tufts along the near edge.
    for (int i = 0; i < 40; ++i) {
        float bx = randomRange(rng, 0, screenW), by = randomRange(rng, 455, 490), hgt = randomRange(rng, 12, 26);
        float lean = randomRange(rng, -6, 6);
        // Tufts may reach 10 pixels over the road's edge, which breaks up its outline.
        if (std::fabs(bx - roadCentre(by)) < roadHalf(by) - 10.f)
            continue;
        paintSolid(c, [=](float x, float y) { return sdTaper(x, y, {bx, by}, 3.f, {bx + lean, by - hgt}, 0.5f); },
                   rgba(pal::outline, 0.9f));
    }
    // The companions on the road, rimmed by the sunset on their right.
    paintRimmed(c, companionsSdf(), rgba(pal::outline), mix(rgba(pal::duskLow), rgba(pal::flameLight), 0.5f), 0.9f,
                -0.45f, 1.8f);
    // A dark vignette keeps the edges quiet under the logo and the menu.
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            // The corners give 0.64 + 0.56 = 1.20, past 1.1, so they get the full 0.6. The middle
            // of the left edge gives 0.64 and is barely darkened.
            float dx = (x - 320.f) / 400.f, dy = (y - 240.f) / 320.f;
            blendPixel(c, x, y, rgba(pal::outline), smoothstep(0.55f, 1.1f, dx * dx + dy * dy) * 0.6f);
        }
    return c;
}

static Canvas paintTransitionPicture() {
    Canvas c = makeCanvas(screenW, screenH, rgba(pal::outline));
    Rgba top(rgba(sf::Color(14, 12, 22))), bottom = mix(rgba(pal::duskHigh), rgba(pal::outline), 0.5f);
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x)
            blendPixel(c, x, y, mix(top, bottom, smoothstep(0.f, 480.f, float(y))), 1.f);
    // Cold light falling from above through the dust.
    for (int i = 0; i < 3; ++i) {
        float x0 = 200.f + 110.f * i;
        // Each ray widens from 36 to 80 pixels and runs 10 past the canvas at both ends, keeping
        // its soft ends out of the picture.
        std::vector<Point> ray = {{x0, -10}, {x0 + 36, -10}, {x0 + 120, 490}, {x0 + 40, 490}};
        paintSoft(c, [ray](float x, float y) { return sdPolygon(x, y, ray); }, 30.f, rgba(pal::uiFrameLight, 0.05f));
    }
    // The golem looms over the fallen road.
    Sdf golem = golemSdf(400.f, 470.f, 430.f);
    paintRimmed(c, golem, rgba(sf::Color(10, 9, 16)), rgba(pal::uiFrameLight, 0.5f), -0.6f, -1.f, 2.5f);
    paintGolemSeams(c, 400.f, 470.f, 430.f, rgba(pal::uiFrameLight, 0.12f));
    paintGolemEyes(c, 400.f, 470.f, 430.f, 0.85f);
    // The ground, and five faint puddles where the companions fell.
    paintSdf(c, [](float x, float y) { return ridge(x, 430.f, 6.f, 2.f) - y; },
             [](float, float y, float) { return mix(rgba(sf::Color(18, 16, 26)), rgba(pal::outline), (y - 420.f) / 60.f); });
    // Paired by index with the colours below. The wide step from 250 to 520 leaves room for the
    // golem at 400.
    const float puddleX[5] = {70, 150, 250, 520, 600};
    const sf::Color puddleColour[5] = {pal::slimeBase, pal::magmaBase, pal::flameBase, pal::eyeShade, pal::puddingBase};
    for (int i = 0; i < 5; ++i) {
        float px = puddleX[i];
        paintSoft(c, [px](float x, float y) { return sdEllipse(x, y, px, 452, 24, 5); }, 4.f,
                  rgba(puddleColour[i], 0.22f));
    }
    Rng rng{0xa5b1e5u};
    // Specks come after the golem and the ground, so the dust drifts in front of both.
    for (int i = 0; i < 160; ++i) {
        float sx = randomRange(rng, 0, screenW), sy = randomRange(rng, 0, screenH), r = randomRange(rng, 0.6f, 1.6f);
        paintSolid(c, [=](float x, float y) { return sdCircle(x, y, sx, sy, r); },
                   rgba(pal::uiFrameLight, randomRange(rng, 0.15f, 0.45f)));
    }
    for (int y = 0; y < screenH; ++y)
        for (int x = 0; x < screenW; ++x) {
            // Tighter than the title's vignette: the corners reach 1.74, well past 1.2, and get
            // the full 0.85.
            float dx = (x - 320.f) / 340.f, dy = (y - 240.f) / 260.f;
            blendPixel(c, x, y, rgba(sf::Color(0, 0, 0)), smoothstep(0.3f, 1.2f, dx * dx + dy * dy) * 0.85f);
        }
    return c;
}

bool writeBackdrops(const std::string& filesDir) {
    bool ok = saveCanvas(paintTitlePicture(), filesDir + "/bg_title.jpg");
    // The save stands before && so that the second picture is still written when the first one
    // failed.
    ok = saveCanvas(paintTransitionPicture(), filesDir + "/bg_transition.jpg") && ok;
    if (!ok)
        std::fprintf(stderr, "gen_art: could not write the backdrops into %s\n", filesDir.c_str());
    return ok;
}
