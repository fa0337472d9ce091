// フレイム on mstn_set_flame.png: a flame spirit that flickers as it walks and spits fire to attack.
#include <cmath>

#include "common/palette.h"
#include "sprites/raster.h"
#include "sprites/sprites.h"

namespace {

// Builds each flame frame as one white silhouette from a pose table, then colours it by depth so
// that it reads as fire. flameCell works in a fixed order: body, tongues, burst, shading, face,
// outline. flameFacing gets the right-facing cell by mirroring the left one, so the drawing
// helpers need to handle just left, down and up. paintFlameSheet uses directions as rows and poses
// as columns, and places the finished cells on the sheet.
const int flameWalkFrames = 2, flameAttackFrames = 5;
// The 64 pixels to the left of the walk block hold the two flash frames, so moving either block or
// adding walk frames can make them overlap.
const int flameWalkX = 64, flameWalkY = 0;      // sheet pixels of frame 0, row 0
const int flameFlashX = 0, flameFlashY = 0;
const int flameAttackX = 0, flameAttackY = 128;

// Rim to core: the depth bands of the flame's colour.
const sf::Color flameBands[5] = {pal::flameDeep, pal::flameBase, pal::flameLight, pal::flameLight, pal::flameCore};

enum Burst { burstNone, burstSpit, burstBlaze };

struct FlamePose {
    float r;           // body radius, pixels
    float baseY;       // y of the body's lowest edge
    float heights[3];  // left, middle and right tongue above the body
    float bends[3];    // sideways sway of each tongue's tip, pixels
    Burst burst;       // fire thrown forward
    bool squint;       // eyes shut while gathering heat
    bool mouthOpen;
};

const FlamePose walkPoses[flameWalkFrames] = {
    {8.0f, 29.0f, {5.0f, 10.0f, 6.0f}, {-2.0f, 1.0f, 2.5f}, burstNone, false, false},
    {8.0f, 28.0f, {7.0f, 8.0f, 4.0f},  {-0.5f, -1.5f, 1.5f}, burstNone, false, false},
};

// The attack: gather, swell, spit, blaze, settle.
const FlamePose attackPoses[flameAttackFrames] = {
    {7.0f, 29.0f, {3.0f, 6.0f, 3.0f},   {-1.0f, 0.0f, 1.0f},  burstNone,  true,  false},
    {9.0f, 29.0f, {7.0f, 12.0f, 7.0f},  {-2.5f, 0.0f, 2.5f},  burstNone,  false, false},
    {9.0f, 29.0f, {6.0f, 10.0f, 6.0f},  {-1.0f, 2.0f, 3.0f},  burstSpit,  false, true},
    {9.5f, 29.0f, {8.0f, 11.0f, 7.0f},  {-2.0f, 1.0f, 3.0f},  burstBlaze, false, true},
    {8.0f, 29.0f, {5.0f, 9.0f, 5.0f},   {-1.5f, 0.5f, 2.0f},  burstNone,  false, false},
};

// Builds one closed outline from two quadratic curves that meet at the tip. The roots sit rootDrop
// below top, so they are buried in the body and no seam shows once both are filled white.
void fillTongue(Canvas& c, float x, float top, float w, float h, float bend, float rootDrop) {
    Pt pts[13];
    int n = 0;
    Pt tip = {x + bend, top - h};
    Pt left = {x - w, top + rootDrop}, right = {x + w, top + rootDrop};
    // The control points differ on purpose: the left edge bows out low, at a quarter of the
    // height, while the right one follows the bend higher up, which gives the tongue a curl.
    Pt cl = {x - w * 0.6f + bend * 0.2f, top - h * 0.25f}, cr = {x + w * 0.4f + bend * 0.7f, top - h * 0.45f};
    for (int k = 0; k <= 6; ++k) {
        float t = k / 6.0f;
        pts[n++] = {(1 - t) * (1 - t) * left.x + 2 * (1 - t) * t * cl.x + t * t * tip.x,
                    (1 - t) * (1 - t) * left.y + 2 * (1 - t) * t * cl.y + t * t * tip.y};
    }
    // Starts at 5 because the left edge has already added the tip at k = 6. That makes 7 + 6 = 13
    // points, exactly the size of pts, so a change to the step count must change the array too.
    for (int k = 5; k >= 0; --k) {
        float t = k / 6.0f;
        pts[n++] = {(1 - t) * (1 - t) * right.x + 2 * (1 - t) * t * cr.x + t * t * tip.x,
                    (1 - t) * (1 - t) * right.y + 2 * (1 - t) * t * cr.y + t * t * tip.y};
    }
    fillPolygon(c, pts, n, pal::white);
}

// Fire thrown towards the facing: a tongue lying on its side for a side view,
// a spiky ring for the front and a tall column for the back.
void fillBurst(Canvas& c, float cx, float cy, float r, Burst burst, int dir) {
    if (burst == burstNone) return;
    float reach = burst == burstSpit ? 0.6f : 1.0f;
    if (dir == faceLeft) {
        // Reach is the share of the gap between the body and x = 2 that the jet covers. With cx =
        // 20, a spit of r = 9 ends at 11 - 9 * 0.6 = 5.6, and a blaze ends at x = 2 whatever its
        // radius.
        float tipX = cx - r - (cx - r - 2.0f) * reach;
        Pt jet[6] = {{cx - 2, cy - 4}, {cx - r - 3, cy - 5}, {tipX, cy - 2}, {cx - r - 2, cy}, {tipX + 3, cy + 3}, {cx - 2, cy + 4}};
        fillPolygon(c, jet, 6, pal::white);
        if (burst == burstBlaze) fillEllipse(c, tipX + 1.0f, cy - 6.0f, 1.5f, 1.5f, pal::white);
    } else if (dir == faceDown) {
        // Short fat tongues fanned out to both sides and below.
        const float angles[5] = {170.0f, 205.0f, 270.0f, 335.0f, 10.0f};
        for (int k = 0; k < 5; ++k) {
            float a = angles[k] * 3.14159265f / 180.0f, s = 0.45f;
            // The downward tongue gets only 0.3 of the reach, as there is little room under the
            // body. For a blaze with r = 9.5 the side tongues are 18.5 long and the lower one
            // 14.3.
            float len = r + 3.0f + 6.0f * reach * (k == 2 ? 0.3f : 1.0f);
            // Sine is subtracted because y grows downwards, so 270 degrees points at the ground.
            // The clamp to 31 stops a tip from going below that row.
            Pt tip = {cx + std::cos(a) * len, std::min(cy - std::sin(a) * len * 0.6f, 31.0f)};
            Pt b0 = {cx + std::cos(a - s) * r * 0.8f, cy - std::sin(a - s) * r * 0.7f};
            Pt b1 = {cx + std::cos(a + s) * r * 0.8f, cy - std::sin(a + s) * r * 0.7f};
            fillTriangle(c, b0, b1, tip, pal::white);
        }
    } else {
        fillTongue(c, cx, cy - r * 0.6f, 4.0f, 8.0f + 3.0f * reach, 0.0f, 4.0f);
        if (burst == burstBlaze) {
            fillEllipse(c, cx - 8.0f, cy - r - 4.0f, 1.5f, 1.5f, pal::white);
            fillEllipse(c, cx + 9.0f, cy - r - 3.0f, 1.5f, 1.5f, pal::white);
        }
    }
}

// The face depends on the integer part of the body centre, so it moves in whole pixels as the body
// rises and sinks. A flame seen from behind has none.
void drawFlameFace(Canvas& c, float cx, float cy, const FlamePose& p, int dir) {
    if (dir == faceUp) return;
    int x = static_cast<int>(cx) + (dir == faceLeft ? -4 : 0), y = static_cast<int>(cy);
    int eyeL = dir == faceLeft ? x - 3 : x - 4, eyeR = dir == faceLeft ? x + 1 : x + 2;
    if (p.squint) {
        drawLine(c, eyeL, y, eyeL + 1, y + 1, pal::outline, true);
        drawLine(c, eyeR + 1, y, eyeR, y + 1, pal::outline, true);
    } else {
        fillRect(c, eyeL, y - 1, 2, 3, pal::outline);
        fillRect(c, eyeR, y - 1, 2, 3, pal::outline);
        putPixel(c, eyeL, y - 1, pal::white);
        putPixel(c, eyeR, y - 1, pal::white);
    }
    int mx = dir == faceLeft ? x - 2 : x - 1;
    if (p.mouthOpen) {
        fillRect(c, mx, y + 3, 3, 2, pal::outline);
        putPixel(c, mx + 1, y + 4, pal::flameDeep);
    } else {
        putPixel(c, mx, y + 3, pal::outline);
        putPixel(c, mx + 1, y + 4, pal::outline);
        putPixel(c, mx + 2, y + 3, pal::outline);
    }
}

// One flame cell of the given width facing down, left or up.
Canvas flameCell(const FlamePose& p, int width, int dir) {
    Canvas c = makeCanvas(width, cellSize);
    // The ellipse is 0.9 r tall from its centre, so this cy puts its lowest edge on baseY. Walk
    // frame 0 gives cy = 29 - 7.2 = 21.8 and top = 17, and its middle tongue ends at y = 7.
    const float cx = width * 0.5f, cy = p.baseY - p.r * 0.9f, top = cy - p.r * 0.6f;
    // Moving left, the tips trail to the right.
    float lean = dir == faceLeft ? 2.5f : 0.0f;
    fillEllipse(c, cx, cy, p.r, p.r * 0.9f, pal::white);
    const float offsets[3] = {-0.55f, 0.0f, 0.55f}, widths[3] = {0.4f, 0.5f, 0.4f};
    for (int k = 0; k < 3; ++k)
        fillTongue(c, cx + offsets[k] * p.r, top, widths[k] * p.r, p.heights[k], p.bends[k] + lean, p.r * 0.6f);
    fillBurst(c, cx, cy, p.r, p.burst, dir);
    // Everything white so far is shaded as one shape, so body, tongues and burst share their
    // colour bands. The face has to wait until after this step to keep its own colours.
    shadeByDepth(c, flameBands, 5);
    drawFlameFace(c, cx, cy, p, dir);
    addOutline(c, pal::outline);
    return c;
}

Canvas flameFacing(const FlamePose& p, int width, int dir) {
    if (dir == faceRight) return mirrored(flameCell(p, width, faceLeft));
    return flameCell(p, width, dir);
}

}  // namespace

void paintFlameSheet(sf::Image& sheet) {
    for (int d = 0; d < directionCount; ++d) {
        for (int f = 0; f < flameWalkFrames; ++f) {
            Canvas cell = flameFacing(walkPoses[f], cellSize, d);
            placeCell(sheet, cell, flameWalkX + f * cellSize, flameWalkY + d * cellSize);
            // The flash frame is made from the same cell as the walk frame, so the two have the
            // same shape and position.
            placeCell(sheet, whiteSilhouette(cell), flameFlashX + f * cellSize, flameFlashY + d * cellSize);
        }
        for (int f = 0; f < flameAttackFrames; ++f)
            placeCell(sheet, flameFacing(attackPoses[f], attackCellW, d), flameAttackX + f * attackCellW, flameAttackY + d * cellSize);
    }
}
