// The slime family on mstn_set_slime.png: スライム, 弾力マグマ, 冷凍プリン, 結晶魔族, and the window icon.
#include <cmath>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "common/palette.h"
#include "sprites/raster.h"
#include "sprites/sprites.h"

namespace {

enum SlimeKind { slimeBlue, slimeMagma, slimePudding };

// One frame of the hop; the three soft slimes share these shapes because
// they share one set of flash cells.
struct DropPose {
    float rx, ry;   // body radii, pixels
    float bottom;   // y of the body's lowest pixel edge
    float tipH;     // height of the drop's tip above the body
};

const DropPose dropPoses[4] = {
    {10.5f, 8.5f, 29.0f, 5.0f},  // resting
    {12.0f, 7.0f, 29.0f, 3.5f},  // squashed before the hop
    { 9.0f, 9.0f, 27.0f, 5.5f},  // stretched in the air
    {10.0f, 9.0f, 28.0f, 5.5f},  // coming down
};

const Ramp blueRamp    = {pal::slimeShadow, pal::slimeBase, pal::slimeLight, pal::slimeShine};
const Ramp magmaRamp   = {pal::magmaShadow, pal::magmaBase, pal::magmaLight, pal::magmaGlow};
const Ramp puddingRamp = {pal::puddingShadow, pal::puddingBase, pal::puddingLight, pal::white};
const Ramp caramelRamp = {sf::Color(104, 54, 26), pal::caramel, pal::caramelLight, sf::Color(236, 178, 110)};
const Ramp crystalRamp = {pal::crystalShadow, pal::crystalBase, pal::crystalLight, pal::crystalShine};
const sf::Color demonEye(255, 96, 170);  // the crystal demon's glowing eyes
const sf::Color magmaEmber(255, 168, 72);

struct Face {
    float cx, cy;  // body centre
    int dir;
};

// The drop's outline: an ellipse with a curved tip that trails behind a sideways hop.
void fillDrop(Canvas& c, float cx, const DropPose& p, float lean, sf::Color col) {
    float cy = p.bottom - p.ry;
    fillEllipse(c, cx, cy, p.rx, p.ry, col);
    Pt tip = {cx + lean + 0.5f, cy - p.ry - p.tipH};
    Pt pts[14];
    int n = 0;
    for (int side = -1; side <= 1; side += 2) {
        Pt base = {cx + side * p.rx * 0.72f, cy - p.ry * 0.62f};
        Pt ctrl = {cx + lean * 0.6f + side * p.rx * 0.18f, cy - p.ry * 0.75f};
        for (int k = 0; k <= 6; ++k) {
            float t = side < 0 ? k / 6.0f : 1.0f - k / 6.0f;
            float a = (1 - t) * (1 - t), b = 2 * (1 - t) * t, d = t * t;
            pts[n++] = {a * tip.x + b * ctrl.x + d * base.x, a * tip.y + b * ctrl.y + d * base.y};
        }
    }
    fillPolygon(c, pts, n, col);
}

void drawEye(Canvas& c, int x, int y, int w, sf::Color glint) {
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < w; ++i) paintPixel(c, x + i, y + j, pal::outline);
    paintPixel(c, x, y, glint);
}

// Two eyes and a small smile, placed by the facing; nothing from behind.
void drawSoftFace(Canvas& c, const Face& f, sf::Color glint, sf::Color mouth) {
    int cx = static_cast<int>(f.cx), cy = static_cast<int>(std::floor(f.cy));
    if (f.dir == faceDown) {
        drawEye(c, cx - 5, cy - 2, 2, glint);
        drawEye(c, cx + 3, cy - 2, 2, glint);
        paintPixel(c, cx - 2, cy + 2, mouth);
        paintPixel(c, cx - 1, cy + 3, mouth);
        paintPixel(c, cx, cy + 3, mouth);
        paintPixel(c, cx + 1, cy + 2, mouth);
    } else if (f.dir == faceLeft) {
        drawEye(c, cx - 9, cy - 2, 1, pal::outline);
        drawEye(c, cx - 5, cy - 2, 2, glint);
        paintPixel(c, cx - 9, cy + 2, mouth);
        paintPixel(c, cx - 8, cy + 3, mouth);
        paintPixel(c, cx - 7, cy + 3, mouth);
        paintPixel(c, cx - 6, cy + 2, mouth);
    }
}

void addShine(Canvas& c, float cx, float cy, const DropPose& p, sf::Color shine) {
    int sx = static_cast<int>(cx - p.rx * 0.55f), sy = static_cast<int>(cy - p.ry * 0.5f);
    paintPixel(c, sx, sy, shine);
    paintPixel(c, sx + 1, sy, shine);
    paintPixel(c, sx, sy + 1, shine);
    paintPixel(c, sx + 1, sy - 1, shine);
}

// Glowing cracks across the magma body, in body-relative units.
struct Crack {
    float u0, v0, u1, v1;
};
const Crack frontCracks[] = {
    {-0.95f, 0.15f, -0.55f, 0.45f}, {-0.55f, 0.45f, -0.35f, 0.85f}, {-0.55f, 0.45f, -0.80f, 0.75f},
    { 0.60f, 0.05f,  0.85f, 0.40f}, { 0.60f, 0.05f,  0.45f, 0.55f}, { 0.45f, 0.55f,  0.62f, 0.85f},
    {-0.15f, -1.05f, 0.05f, -0.70f},
};
const Crack backCracks[] = {
    {-0.70f, -0.55f, -0.20f, -0.15f}, {-0.20f, -0.15f, 0.35f, -0.30f}, {0.35f, -0.30f, 0.75f, 0.05f},
    {-0.20f, -0.15f, -0.10f, 0.45f},  {-0.10f, 0.45f, -0.55f, 0.75f},  {-0.10f, 0.45f, 0.40f, 0.80f},
    { 0.75f, 0.05f,  0.80f, 0.50f},
};

void drawCracks(Canvas& c, float cx, float cy, const DropPose& p, const Crack* cracks, int count, float flip) {
    for (int i = 0; i < count; ++i) {
        const Crack& k = cracks[i];
        int x0 = static_cast<int>(std::floor(cx + flip * k.u0 * p.rx)), y0 = static_cast<int>(std::floor(cy + k.v0 * p.ry));
        int x1 = static_cast<int>(std::floor(cx + flip * k.u1 * p.rx)), y1 = static_cast<int>(std::floor(cy + k.v1 * p.ry));
        drawLine(c, x0, y0, x1, y1, pal::magmaGlow, true);
    }
}

// Caramel over the top of the pudding, running down in a few drips.
void drawCaramel(Canvas& c, float cx, float cy, const DropPose& p) {
    Canvas cap = c;
    const int drips[] = {0, 2, 1, 0, 0, 3, 1, 0, 2, 0, 0, 1};
    float line = cy - p.ry * 0.3f;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            int drip = drips[((x - static_cast<int>(cx)) % 12 + 12) % 12];
            if (y + 0.5f > line + drip) putPixel(cap, x, y, sf::Color(0, 0, 0, 0));
        }
    shadeSphere(cap, cx, cy, p.rx, p.ry + p.tipH * 0.3f, caramelRamp);
    pasteOver(c, cap, 0, 0);
}

void drawFrost(Canvas& c, float cx, float cy, const DropPose& p, int dir) {
    // A frosted rim where the pudding meets the cold ground.
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (opaqueAt(c, x, y) && !opaqueAt(c, x, y + 1) && y > cy && (x + y) % 3 != 0) paintPixel(c, x, y, pal::frost);
    int fx = static_cast<int>(cx + (dir == faceLeft ? 5 : 6)), fy = static_cast<int>(cy + p.ry * 0.35f);
    paintPixel(c, fx, fy, pal::white);
    paintPixel(c, fx - 1, fy, pal::frost);
    paintPixel(c, fx + 1, fy, pal::frost);
    paintPixel(c, fx, fy - 1, pal::frost);
    paintPixel(c, fx, fy + 1, pal::frost);
    if (dir != faceLeft) paintPixel(c, static_cast<int>(cx - p.rx * 0.6f), static_cast<int>(cy + p.ry * 0.45f), pal::frost);
}

// One soft slime cell facing down, left or up (right is the mirrored left).
Canvas softSlimeCell(SlimeKind kind, int frame, int dir) {
    const DropPose& p = dropPoses[frame];
    const float cx = 16.0f, cy = p.bottom - p.ry;
    float lean = dir == faceLeft ? 2.5f : 0.0f;
    Canvas c = makeCanvas(cellSize, cellSize);
    fillDrop(c, cx, p, lean, pal::white);
    const Ramp& ramp = kind == slimeBlue ? blueRamp : kind == slimeMagma ? magmaRamp : puddingRamp;
    shadeSphere(c, cx, cy - p.tipH * 0.3f, p.rx, p.ry + p.tipH * 0.3f, ramp);
    Face face = {cx, cy, dir};
    if (kind == slimeBlue) {
        addShine(c, cx, cy, p, pal::slimeShine);
        drawSoftFace(c, face, pal::white, pal::outline);
    } else if (kind == slimeMagma) {
        if (dir == faceUp) drawCracks(c, cx, cy, p, backCracks, 7, 1.0f);
        else drawCracks(c, cx, cy, p, frontCracks, 7, dir == faceLeft ? -1.0f : 1.0f);
        paintPixel(c, static_cast<int>(cx - p.rx * 0.5f), static_cast<int>(cy - p.ry * 0.55f), magmaEmber);
        drawSoftFace(c, face, pal::magmaGlow, pal::magmaShadow);
    } else {
        drawCaramel(c, cx, cy, p);
        drawFrost(c, cx, cy, p, dir);
        drawSoftFace(c, face, pal::white, pal::caramel);
    }
    addOutline(c, pal::outline);
    return c;
}

// 結晶魔族: a cut gem of a slime with two small horns, shaded facet by facet.
Canvas crystalCell(int frame, int dir) {
    Canvas c = makeCanvas(cellSize, cellSize);
    const float cx = 16.0f, bottom = 29.0f - frame, stretch = frame * 1.0f;
    // Horns first, so that the body's facets cover their roots.
    Canvas horns = makeCanvas(cellSize, cellSize);
    float hornY = bottom - 16 - stretch;
    if (dir == faceLeft) {
        fillTriangle(horns, {cx - 7, hornY + 3}, {cx - 2, hornY + 1}, {cx - 7, hornY - 5}, pal::white);
        fillTriangle(horns, {cx + 1, hornY + 1}, {cx + 5, hornY + 3}, {cx + 3, hornY - 3}, pal::white);
    } else {
        fillTriangle(horns, {cx - 8, hornY + 3}, {cx - 3, hornY + 1}, {cx - 9, hornY - 5}, pal::white);
        fillTriangle(horns, {cx + 8, hornY + 3}, {cx + 3, hornY + 1}, {cx + 9, hornY - 5}, pal::white);
    }
    shadeBevel(horns, {pal::crystalBase, pal::crystalLight, pal::crystalShine, pal::white}, 1, 1);
    const float top = bottom - 21 - stretch;
    float tipX = cx + (dir == faceLeft ? 2.0f : 0.0f);
    Pt rim[9] = {
        {tipX, top}, {cx + 6, top + 6}, {cx + 11 - frame * 0.5f, bottom - 9}, {cx + 9, bottom - 2}, {cx + 4, bottom},
        {cx - 4, bottom}, {cx - 9, bottom - 2}, {cx - 11 + frame * 0.5f, bottom - 9}, {cx - 6, top + 6},
    };
    // The hub the facets meet at sits towards the light, like a cut stone's table.
    Pt hub = {cx + (dir == faceLeft ? -3.0f : -1.0f), bottom - 10 - stretch * 0.5f};
    const float lightAngle = std::atan2(-0.62f, -0.45f);
    for (int i = 0; i < 9; ++i) {
        Pt a = rim[i], b = rim[(i + 1) % 9];
        float mx = (a.x + b.x) * 0.5f - hub.x, my = (a.y + b.y) * 0.5f - hub.y;
        float lit = std::cos(std::atan2(my, mx) - lightAngle);
        sf::Color col = lit > 0.7f ? pal::crystalLight : lit > -0.3f ? pal::crystalBase : pal::crystalShadow;
        fillTriangle(c, hub, a, b, col);
    }
    pasteOver(horns, c, 0, 0);
    c = horns;
    // Glints on the lit facet edges; the second frame catches the light elsewhere.
    drawLine(c, static_cast<int>(hub.x), static_cast<int>(hub.y), static_cast<int>(rim[8].x), static_cast<int>(rim[8].y), pal::crystalShine, true);
    if (frame == 0) paintPixel(c, static_cast<int>(cx - 7), static_cast<int>(bottom - 10), pal::crystalShine);
    else paintPixel(c, static_cast<int>(cx + 5), static_cast<int>(top + 7), pal::crystalShine);
    int ey = static_cast<int>(bottom - 9 - stretch * 0.5f);
    int ex = static_cast<int>(cx);
    // Slanted glowing eyes under a dark brow, and a fanged grin.
    // Angry glowing eyes (inner corners low) and a fanged grin.
    auto slantEye = [&](int x, int y, bool mirror) {
        const char* rows[3] = {"##.", "#GG", ".##"};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                char k = rows[j][mirror ? 2 - i : i];
                if (k == '#') paintPixel(c, x + i, y + j - 1, pal::outline);
                if (k == 'G') paintPixel(c, x + i, y + j - 1, demonEye);
            }
    };
    if (dir == faceDown) {
        slantEye(ex - 6, ey, false);
        slantEye(ex + 3, ey, true);
        drawLine(c, ex - 2, ey + 4, ex + 2, ey + 4, pal::outline, true);
        paintPixel(c, ex - 1, ey + 5, pal::white);
        paintPixel(c, ex + 1, ey + 5, pal::white);
    } else if (dir == faceLeft) {
        slantEye(ex - 11, ey, false);
        slantEye(ex - 6, ey, true);
        drawLine(c, ex - 10, ey + 4, ex - 6, ey + 4, pal::outline, true);
        paintPixel(c, ex - 8, ey + 5, pal::white);
    }
    addOutline(c, pal::outline);
    return c;
}

Canvas cellFor(int dir, Canvas (*draw)(int, int), int frame) {
    if (dir == faceRight) return mirrored(draw(frame, faceLeft));
    return draw(frame, dir);
}

Canvas blueCell(int frame, int dir) { return softSlimeCell(slimeBlue, frame, dir); }
Canvas magmaCell(int frame, int dir) { return softSlimeCell(slimeMagma, frame, dir); }
Canvas puddingCell(int frame, int dir) { return softSlimeCell(slimePudding, frame, dir); }

struct SlimeBlock {
    Canvas (*draw)(int, int);
    int walkX, walkY;  // sheet pixels of frame 0, row 0
    int frames;
};

const SlimeBlock slimeBlocks[] = {
    {blueCell,    128,   0, 4},  // スライム
    {magmaCell,   256,   0, 4},  // 弾力マグマ
    {puddingCell, 384,   0, 4},  // 冷凍プリン
    {crystalCell, 128, 128, 2},  // 結晶魔族
};

}  // namespace

void paintSlimeSheet(sf::Image& sheet) {
    for (const SlimeBlock& b : slimeBlocks)
        for (int d = 0; d < directionCount; ++d)
            for (int f = 0; f < b.frames; ++f)
                placeCell(sheet, cellFor(d, b.draw, f), b.walkX + f * cellSize, b.walkY + d * cellSize);
    // Flash cells: the soft slimes share one set, the crystal demon has its own.
    for (int d = 0; d < directionCount; ++d) {
        for (int f = 0; f < 4; ++f) placeCell(sheet, whiteSilhouette(cellFor(d, blueCell, f)), f * cellSize, d * cellSize);
        for (int f = 0; f < 2; ++f)
            placeCell(sheet, whiteSilhouette(cellFor(d, crystalCell, f)), f * cellSize, 128 + d * cellSize);
    }
}

void paintIcon(sf::Image& icon) {
    placeCell(icon, blueCell(0, faceDown), 0, 0);
}

void paintIconLarge(sf::Image& icon) {
    // The same slime, each pixel doubled: pixel art stays crisp on the desktop.
    sf::Image small;
    resizeImage(small, {32, 32}, sf::Color(0, 0, 0, 0));
    paintIcon(small);
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x) setPixelAt(icon, x, y, pixelAt(small, x / 2, y / 2));
}
