// エンゼルアイ on mstn_set_eye.png: a floating eye with small white wings and a halo.
#include <cmath>

#include "common/palette.h"
#include "sprites/raster.h"
#include "sprites/sprites.h"

namespace {

// Draws the eye's six-frame wing beat for every direction, along with a white flash copy of each
// cell. Wings, eyeball and halo are made as separate canvases, then pasted with outlines in an
// order that depends on the view. The frame number picks both wing lift and body height from two
// parallel tables, so the parts move together. paintEyeSheet places each finished cell and its
// silhouette at matching positions in two blocks of the sheet.
const int eyeFrames = 6;
const int eyeWalkX = 192, eyeWalkY = 128;   // sheet pixels of frame 0, row 0
const int eyeFlashX = 0, eyeFlashY = 128;

// One wing beat: the wing's lift in degrees (tip up is positive) and the body's
// bob in pixels (the body rises on the down-stroke).
const float wingLift[eyeFrames] = {45.0f, 22.0f, -5.0f, -28.0f, -8.0f, 20.0f};
// Positive values raise the body, since eyeCell subtracts them from y: 1 puts its centre at 16.5,
// -1 at 18.5.
const int bodyBob[eyeFrames]    = {1, 0, -1, -1, 0, 1};

const Ramp scleraRamp = {pal::eyeShade, pal::eyeWhite, pal::eyeWhite, pal::white};
const Ramp featherRamp = {pal::eyeShade, pal::eyeWhite, pal::white, pal::white};
const Ramp haloRamp = {pal::haloShadow, pal::halo, pal::halo, sf::Color(255, 246, 200)};

// A small wing in its own frame: the root at the origin, the tip out along +x,
// a scalloped lower edge of three feathers.
const Pt wingShape[] = {
    {-1.0f, -2.0f}, {4.0f, -3.5f}, {8.0f, -3.5f}, {10.5f, -2.0f}, {10.0f, 0.0f}, {8.0f, 0.5f},
    {8.5f, 2.0f},  {6.0f, 2.5f},  {5.5f, 3.5f},  {3.0f, 3.5f},   {2.0f, 4.5f}, {-1.0f, 3.0f},
};
const int wingPoints = sizeof(wingShape) / sizeof(wingShape[0]);

// Scales the shape about its root, so the joint stays where the caller put it, then turns and if
// needed flips it into the cell. The lift is negated because y grows downwards in the image.
Canvas wingLayer(Pt root, float lift, bool pointsLeft, float scale, bool far) {
    Canvas w = makeCanvas(cellSize, cellSize);
    Pt local[wingPoints], pts[wingPoints];
    for (int i = 0; i < wingPoints; ++i) local[i] = {wingShape[i].x * scale, wingShape[i].y * scale};
    transformPoints(local, wingPoints, root, -lift, pointsLeft, pts);
    fillPolygon(w, pts, wingPoints, pal::white);
    shadeBevel(w, featherRamp, 2, 1);
    // Feather partings, drawn from the scallops back towards the root.
    const int partings[2] = {5, 8};
    for (int k = 0; k < 2; ++k) {
        Pt a = pts[partings[k]];
        // Stops at 45% of the way out from the root, leaving the inner part of the wing unmarked.
        Pt b = {root.x + (a.x - root.x) * 0.45f, root.y + (a.y - root.y) * 0.45f};
        drawLine(w, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), pal::eyeShade, true);
    }
    if (far)
        for (sf::Color& p : w.pixels)
            if (p.a != 0) p = mix(p, pal::eyeShade, 0.55f);
    return w;
}

Canvas haloLayer(float cx, float cy) {
    Canvas h = makeCanvas(cellSize, cellSize);
    strokeEllipse(h, cx, cy, 6.0f, 2.6f, 1.4f, pal::halo);
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x)
            if (opaqueAt(h, x, y)) putPixel(h, x, y, y + 0.5f < cy ? haloRamp.shine : x + 0.5f > cx + 2 ? haloRamp.shadow : haloRamp.base);
    return h;
}

// Handles front, left and back views; eyeCellFacing turns a right-facing request into a left one
// before it gets here.
Canvas eyeballLayer(float cx, float cy, int dir) {
    const float r = 7.5f;
    Canvas b = makeCanvas(cellSize, cellSize);
    fillEllipse(b, cx, cy, r, r, pal::white);
    shadeSphere(b, cx, cy, r, r, scleraRamp);
    if (dir == faceUp) {
        // The back of the eye: a few faint veins instead of an iris.
        const sf::Color vein(224, 150, 160);
        drawLine(b, static_cast<int>(cx) - 3, static_cast<int>(cy) + 4, static_cast<int>(cx) - 1, static_cast<int>(cy) + 1, vein, true);
        drawLine(b, static_cast<int>(cx) - 1, static_cast<int>(cy) + 1, static_cast<int>(cx) - 2, static_cast<int>(cy) - 2, vein, true);
        drawLine(b, static_cast<int>(cx) + 3, static_cast<int>(cy) + 3, static_cast<int>(cx) + 1, static_cast<int>(cy), vein, true);
        // Leaving here also skips the lid shadow, which is positioned from the iris.
        return b;
    }
    // Looking left, the iris moves 4 pixels over and narrows from 3.8 to 2.6, as a disc seen from
    // the side would.
    float ix = dir == faceLeft ? cx - 4.0f : cx;
    float iy = dir == faceLeft ? cy : cy + 0.5f;
    float irx = dir == faceLeft ? 2.6f : 3.8f;
    Canvas iris = makeCanvas(cellSize, cellSize);
    fillEllipse(iris, ix, iy, irx, 3.8f, pal::white);
    shadeSphere(iris, ix + 0.8f, iy + 1.0f, irx, 3.8f, {pal::irisBase, pal::irisBase, pal::irisLight, pal::irisLight});
    fillEllipse(iris, ix - (dir == faceLeft ? 0.6f : 0.0f), iy, irx * 0.45f, 1.9f, pal::pupil);
    putPixel(iris, static_cast<int>(ix) - 2, static_cast<int>(iy) - 2, pal::white);
    putPixel(iris, static_cast<int>(ix) - 1, static_cast<int>(iy) - 2, pal::white);
    for (int y = 0; y < cellSize; ++y)
        for (int x = 0; x < cellSize; ++x)
            if (opaqueAt(iris, x, y)) paintPixel(b, x, y, pixelAt(iris, x, y));
    // The upper lid's shadow keeps the stare gentle.
    for (int x = 0; x < cellSize; ++x)
        for (int y = 0; y < cellSize; ++y)
            if (opaqueAt(b, x, y)) {
                // Picks the top two pixels of each column of the ball. The width test then keeps
                // those near the iris: facing down, with ix = 16 and irx = 3.8, columns 11 to 20
                // are darkened.
                if (!opaqueAt(b, x, y - 1) || !opaqueAt(b, x, y - 2)) {
                    if (std::fabs(x + 0.5f - ix) < irx + 1.5f) paintPixel(b, x, y, pal::eyeShade);
                }
            }
    return b;
}

// One cell facing down, left or up; the right-facing row is the mirrored left.
Canvas eyeCell(int frame, int dir) {
    Canvas c = makeCanvas(cellSize, cellSize);
    const float cx = 16.0f, cy = 17.5f - bodyBob[frame];
    const float lift = wingLift[frame];
    Canvas ball = eyeballLayer(cx, cy, dir);
    Canvas halo = haloLayer(dir == faceLeft ? cx + 1.0f : cx, cy - 11.0f);
    // Later pastes cover earlier ones, so the order sets the depth: both wings behind the ball
    // from the front, one on each side of it in profile, both over it from the back.
    if (dir == faceDown) {
        pasteOutlined(c, wingLayer({cx - 5.0f, cy - 1.0f}, lift, true, 0.85f, false), pal::outline);
        pasteOutlined(c, wingLayer({cx + 5.0f, cy - 1.0f}, lift, false, 0.85f, false), pal::outline);
        pasteOutlined(c, ball, pal::outline);
    } else if (dir == faceLeft) {
        // The far wing is raised 10 degrees more, so it shows from behind the ball and the near
        // wing.
        pasteOutlined(c, wingLayer({cx + 3.0f, cy - 3.0f}, lift + 10.0f, false, 0.85f, true), pal::outline);
        pasteOutlined(c, ball, pal::outline);
        pasteOutlined(c, wingLayer({cx + 4.5f, cy - 0.5f}, lift, false, 0.85f, false), pal::outline);
    } else {
        pasteOutlined(c, ball, pal::outline);
        pasteOutlined(c, wingLayer({cx - 4.0f, cy - 1.0f}, lift, true, 0.9f, false), pal::outline);
        pasteOutlined(c, wingLayer({cx + 4.0f, cy - 1.0f}, lift, false, 0.9f, false), pal::outline);
    }
    pasteOutlined(c, halo, pal::outline);
    return c;
}

Canvas eyeCellFacing(int frame, int dir) {
    // Mirroring the finished cell also flips its shading and highlights.
    if (dir == faceRight) return mirrored(eyeCell(frame, faceLeft));
    return eyeCell(frame, dir);
}

}  // namespace

void paintEyeSheet(sf::Image& sheet) {
    for (int d = 0; d < directionCount; ++d)
        for (int f = 0; f < eyeFrames; ++f) {
            // The direction doubles as the row number, so the sheet's row order follows the
            // direction constants.
            Canvas cell = eyeCellFacing(f, d);
            placeCell(sheet, cell, eyeWalkX + f * cellSize, eyeWalkY + d * cellSize);
            // Made from the same cell, so a flash frame matches its walking frame exactly. With
            // 32-pixel cells, frame 2 of row 1 goes to (256, 160) and its flash to (64, 160).
            placeCell(sheet, whiteSilhouette(cell), eyeFlashX + f * cellSize, eyeFlashY + d * cellSize);
        }
}
