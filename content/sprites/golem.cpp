// 石魔像 on mstn_golem_c.png: a large stone golem that stomps as it walks and slams the ground.
#include <cmath>

#include "common/palette.h"
#include "sprites/raster.h"
#include "sprites/sprites.h"

namespace {

// Draws the golem as a stack of separate stone parts, each shaded on its own layer and pasted with
// its own outline, so the paste order decides what hides what. golemCell picks the front or side
// pose and sets up a Rig, which carries the target canvas and the x shift for wide attack cells.
// drawFront serves both down and up, while drawSide draws left and is mirrored for right.
// paintGolemSheet fills the walk rows first and the attack rows below them. Fixed seeds per part
// keep the stone grain tied to the part, not to the frame.
const int golemWalkFrames = 5, golemAttackFrames = 7;
const int golemWalkX = 0, golemWalkY = 0;       // sheet pixels of frame 0, row 0
const int golemAttackX = 0, golemAttackY = 384;

// Positions are in walking-cell pixels (96 × 96, feet on y = 90); the wider attack
// cell shifts everything right so that the body stays where the game centres it.
struct GolemPose {
    // The bob moves the torso, head and shoulders but not the legs or fists, which have their own
    // values. A pose that changes bob may need its fists moved as well.
    int bob;         // body drop, pixels (negative rises)
    int lift[2];     // feet off the ground: front view left/right, side view near/far
    // Forward is to the left, so a positive stride is subtracted from the leg's x. The two legs
    // use opposite signs in the walk to swing apart.
    int stride[2];   // side view: how far each leg stands forward, pixels
    Pt fists[2];     // front view left/right, side view near/far
    int lean;        // side view: how far the upper body leans forward
    int dust;        // 0 none, 1 the cloud of the slam, 2 settling
};

const GolemPose frontWalk[golemWalkFrames] = {
    { 0, {0, 0}, {0, 0}, {{16, 74}, {80, 74}}, 0, 0},  // standing
    {-1, {7, 0}, {0, 0}, {{17, 71}, {79, 76}}, 0, 0},  // left foot up
    { 2, {0, 0}, {0, 0}, {{16, 76}, {80, 76}}, 0, 0},  // stomp
    {-1, {0, 7}, {0, 0}, {{17, 76}, {79, 71}}, 0, 0},  // right foot up
    { 2, {0, 0}, {0, 0}, {{16, 76}, {80, 76}}, 0, 0},  // stomp
};

const GolemPose sideWalk[golemWalkFrames] = {
    { 0, {0, 0}, { 0,  0}, {{44, 76}, {54, 74}}, 0, 0},
    {-1, {6, 0}, { 7, -7}, {{52, 74}, {44, 72}}, 0, 0},
    { 2, {0, 0}, { 7, -7}, {{50, 77}, {46, 75}}, 0, 0},
    {-1, {0, 6}, {-7,  7}, {{36, 74}, {60, 72}}, 0, 0},
    { 2, {0, 0}, {-7,  7}, {{38, 77}, {58, 75}}, 0, 0},
};

// The slam: wind up, fists overhead, higher, down on the ground, the cloud, settling, back.
const GolemPose frontAttack[golemAttackFrames] = {
    { 0, {0, 0}, {0, 0}, {{12, 48}, {84, 48}}, 0, 0},
    {-2, {0, 0}, {0, 0}, {{30, 13}, {66, 13}}, 0, 0},
    {-3, {0, 0}, {0, 0}, {{40, 11}, {56, 11}}, 0, 0},
    { 4, {0, 0}, {0, 0}, {{34, 85}, {62, 85}}, 0, 0},
    { 4, {0, 0}, {0, 0}, {{34, 85}, {62, 85}}, 0, 1},
    { 2, {0, 0}, {0, 0}, {{32, 83}, {64, 83}}, 0, 2},
    { 0, {0, 0}, {0, 0}, {{18, 72}, {78, 72}}, 0, 0},
};

// The fists go from y = 11 overhead to 84 at the ground while the lean swings from -3 to 5, so the
// whole upper body follows the blow.
const GolemPose sideAttack[golemAttackFrames] = {
    { 0, {0, 0}, {0, 0}, {{58, 52}, {62, 48}}, -1, 0},
    {-2, {0, 0}, {0, 0}, {{54, 13}, {60, 11}}, -2, 0},
    {-3, {0, 0}, {0, 0}, {{60, 11}, {64, 11}}, -3, 0},
    { 4, {0, 0}, {4, 0}, {{14, 84}, {20, 82}},  5, 0},
    { 4, {0, 0}, {4, 0}, {{14, 84}, {20, 82}},  5, 1},
    { 2, {0, 0}, {4, 0}, {{16, 83}, {22, 81}},  3, 2},
    { 0, {0, 0}, {0, 0}, {{38, 74}, {48, 72}},  0, 0},
};

const Ramp stoneRamp = {pal::stoneShadow, pal::stoneBase, pal::stoneLight, pal::stoneShine};
// Parts on the far side of the body sit in its shadow.
const Ramp farRamp = {sf::Color(54, 52, 62), pal::stoneShadow, sf::Color(98, 94, 104), pal::stoneBase};
const Ramp dustRamp = {sf::Color(150, 128, 100), pal::roadLight, sf::Color(232, 214, 176), sf::Color(246, 236, 210)};
const sf::Color mossDark(62, 94, 50);

struct Rig {
    Canvas* cell;
    // Add this to x exactly once, when a walking-cell position becomes a canvas position. Rig
    // users take x without it, while mossTop and glowEye expect it already added.
    int ox;  // walking-cell x to canvas x
};

// A layer has the size of the cell, so a part is drawn at its final position and pasted without an
// offset.
Canvas layerFor(const Rig& rig) { return makeCanvas(rig.cell->width, rig.cell->height); }

// Works on its own copy of the part. Anything that must lie under the outline, such as moss or
// grooves, has to be drawn before the paste, so parts with such details do these steps themselves.
void finishStone(const Rig& rig, Canvas part, const Ramp& ramp, uint32_t seed) {
    shadeBevel(part, ramp, 3, 2);
    speckle(part, ramp, seed, 60);
    pasteOutlined(*rig.cell, part, pal::outline);
}

// Moss growing over the top edge of a stone part.
void mossTop(Canvas& part, uint32_t seed, int x0, int x1) {
    for (int x = x0; x <= x1; ++x) {
        // Noise is read at x and a constant row, so a part that only bobs up and down keeps its
        // moss in the same columns.
        int n = hashNoise(x, 0, seed);
        if (n < 350) continue;
        // A tuft is one to three pixels deep. For n = 500 the remainder is 2, so the depth is 3:
        // one light pixel with two dark ones under it.
        int depth = 1 + n % 3;
        for (int y = 0; y < part.height; ++y)
            if (opaqueAt(part, x, y)) {
                for (int k = 0; k < depth; ++k) paintPixel(part, x, y + k, k == 0 ? pal::moss : mossDark);
                // Stops at the first opaque pixel from the top, so moss never grows on lower edges
                // of the same column.
                break;
            }
    }
}

// A thick stone arm from shoulder to fist, with the fist as a boulder at its end.
void stoneArm(const Rig& rig, Pt shoulder, Pt fist, const Ramp& ramp, uint32_t seed) {
    Canvas p = layerFor(rig);
    // The shoulder and the fist must not be the same point, because the next line divides by len.
    float dx = fist.x - shoulder.x, dy = fist.y - shoulder.y, len = std::sqrt(dx * dx + dy * dy);
    // This is the arm's direction turned by a right angle and scaled to 6 pixels, half the width
    // at the shoulder. The factor 0.8 narrows the arm from 12 pixels there to 9.6 at the fist.
    float nx = -dy / len * 6.0f, ny = dx / len * 6.0f;
    Pt quad[4] = {{shoulder.x + nx + rig.ox, shoulder.y + ny}, {fist.x + nx * 0.8f + rig.ox, fist.y + ny * 0.8f},
                  {fist.x - nx * 0.8f + rig.ox, fist.y - ny * 0.8f}, {shoulder.x - nx + rig.ox, shoulder.y - ny}};
    fillPolygon(p, quad, 4, pal::white);
    finishStone(rig, p, ramp, seed);
    // The fist gets a second layer so that its outline closes over the end of the arm.
    Canvas f = layerFor(rig);
    fillRoundRect(f, fist.x - 8.5f + rig.ox, fist.y - 7.5f, 17.0f, 15.0f, 5.0f, pal::white);
    shadeBevel(f, ramp, 3, 2);
    // Knuckle grooves.
    for (int k = -1; k <= 1; ++k)
        drawLine(f, static_cast<int>(fist.x) + k * 4 + rig.ox, static_cast<int>(fist.y) + 1, static_cast<int>(fist.x) + k * 4 + rig.ox,
                 static_cast<int>(fist.y) + 5, ramp.shadow, true);
    pasteOutlined(*rig.cell, f, pal::outline);
}

void stoneShoulder(const Rig& rig, float cx, float cy, const Ramp& ramp, uint32_t seed) {
    Canvas p = layerFor(rig);
    fillEllipse(p, cx + rig.ox, cy, 11.0f, 10.0f, pal::white);
    shadeBevel(p, ramp, 3, 2);
    speckle(p, ramp, seed, 60);
    mossTop(p, seed, static_cast<int>(cx) - 8 + rig.ox, static_cast<int>(cx) + 6 + rig.ox);
    pasteOutlined(*rig.cell, p, pal::outline);
}

// The x is the left edge of the shin, and the foot sticks out 3 pixels on both sides. Shin and
// foot overlap from y = 82 to 86 and rise together by lift, so they stay one shape.
void stoneLeg(const Rig& rig, float x, int lift, const Ramp& ramp, uint32_t seed) {
    Canvas p = layerFor(rig);
    fillRoundRect(p, x + rig.ox, 66.0f - lift, 14.0f, 20.0f, 3.0f, pal::white);
    fillRoundRect(p, x - 3 + rig.ox, 82.0f - lift, 20.0f, 9.0f, 3.0f, pal::white);
    finishStone(rig, p, ramp, seed);
}

// The dark frame goes down first, one pixel larger on each side, to set the glow apart from the
// stone.
void glowEye(Canvas& c, int x, int y, int w) {
    fillRect(c, x - 1, y - 1, w + 2, 4, pal::outline);
    fillRect(c, x, y, w, 2, pal::golemEye);
    putPixel(c, x + w / 2, y, pal::white);
}

// A rolling cloud of dust along the ground, with a few flying pebbles at the slam.
void dustCloud(const Rig& rig, float cx, float ground, float halfWidth, int strength) {
    Canvas p = layerFor(rig);
    float s = strength == 1 ? 1.0f : 0.7f;
    // About one puff per 10 pixels of width, plus one. A front slam with halfWidth 40 gets 9
    // puffs, and its settling cloud, scaled to 0.7, gets 6.
    int puffs = static_cast<int>(2.0f * halfWidth * s / 10.0f) + 1;
    for (int k = 0; k < puffs; ++k) {
        // Runs from 0 at the left end to 1 at the right. A single puff is put in the middle, which
        // also avoids dividing by zero.
        float t = puffs == 1 ? 0.5f : static_cast<float>(k) / (puffs - 1);
        float x = cx - halfWidth * s + t * 2.0f * halfWidth * s;
        // Puffs are largest in the middle: at full strength the radius is 10 there and 7 at the
        // ends.
        float r = (6.0f + 3.0f * (1.0f - std::fabs(t - 0.5f) * 2.0f)) * s + 1.0f;
        float y = ground - r * 0.7f - static_cast<float>(hashNoise(k, strength, 7) % 3);
        fillEllipse(p, x + rig.ox, y, r, r * 0.8f, pal::white);
    }
    shadeBevel(p, dustRamp, 2, 2);
    pasteOutlined(*rig.cell, p, pal::outline);
    if (strength == 1) {
        Canvas bits = layerFor(rig);
        // The x values are fractions of halfWidth and the y values are pixels from the ground, so
        // the pebbles spread with the cloud but fly equally high. Values beyond 1 put them outside
        // its ends.
        const Pt pebbles[4] = {{-1.15f, -22.0f}, {-0.8f, -30.0f}, {0.85f, -27.0f}, {1.2f, -19.0f}};
        for (const Pt& q : pebbles)
            fillRect(bits, static_cast<int>(cx + q.x * halfWidth) + rig.ox, static_cast<int>(ground + q.y), 3, 2, pal::stoneLight);
        pasteOutlined(*rig.cell, bits, pal::outline);
    }
}

void drawFront(const Rig& rig, const GolemPose& p, bool back) {
    const float b = static_cast<float>(p.bob);
    const Pt shoulderL = {24.0f, 40.0f + b}, shoulderR = {72.0f, 40.0f + b};
    // The arm poses are recognised by the left fist's height alone: attack frames 1 and 2 count as
    // overhead, 3 to 5 as the slam. Moving a fist across 30 or 80 changes the drawing order.
    bool overhead = p.fists[0].y < 30.0f, slam = p.fists[0].y > 80.0f;
    // Legs come first so that the torso covers their tops. They ignore the bob, which makes the
    // body sink onto planted feet in a stomp.
    stoneLeg(rig, 31.0f, p.lift[0], stoneRamp, 11);
    stoneLeg(rig, 51.0f, p.lift[1], stoneRamp, 12);
    if (back && slam) {
        // Seen from behind, the fists strike the ground beyond the body.
        stoneArm(rig, shoulderL, {p.fists[0].x - 12.0f, 50.0f + b}, stoneRamp, 21);
        stoneArm(rig, shoulderR, {p.fists[1].x + 12.0f, 50.0f + b}, stoneRamp, 22);
    }
    Canvas torso = layerFor(rig);
    fillRoundRect(torso, 26.0f + rig.ox, 30.0f + b, 44.0f, 44.0f, 9.0f, pal::white);
    fillRoundRect(torso, 30.0f + rig.ox, 62.0f + b, 36.0f, 12.0f, 3.0f, pal::white);
    shadeBevel(torso, stoneRamp, 3, 2);
    speckle(torso, stoneRamp, 31, 60);
    int tx = 48 + rig.ox, ty = static_cast<int>(52 + b);
    if (!back) {
        // Chest plates and the rune that keeps it moving.
        drawLine(torso, tx - 16, ty - 6, tx + 15, ty - 6, pal::stoneShadow, true);
        drawLine(torso, tx, ty - 6, tx, ty + 10, pal::stoneShadow, true);
        drawLine(torso, tx - 3, ty + 1, tx, ty - 2, pal::golemEye, true);
        drawLine(torso, tx, ty - 2, tx + 3, ty + 1, pal::golemEye, true);
        drawLine(torso, tx + 3, ty + 1, tx, ty + 4, pal::golemEye, true);
        drawLine(torso, tx, ty + 4, tx - 3, ty + 1, pal::golemEye, true);
    } else {
        drawLine(torso, tx - 12, ty - 10, tx - 4, ty - 2, pal::stoneShadow, true);
        drawLine(torso, tx - 4, ty - 2, tx - 6, ty + 8, pal::stoneShadow, true);
        drawLine(torso, tx + 6, ty - 14, tx + 10, ty + 2, pal::stoneShadow, true);
        mossTop(torso, 33, tx - 20, tx + 20);
    }
    pasteOutlined(*rig.cell, torso, pal::outline);
    Canvas head = layerFor(rig);
    fillRoundRect(head, 37.0f + rig.ox, 16.0f + b, 22.0f, 20.0f, 5.0f, pal::white);
    shadeBevel(head, stoneRamp, 3, 2);
    speckle(head, stoneRamp, 41, 60);
    mossTop(head, 42, 37 + rig.ox, 58 + rig.ox);
    if (!back) {
        drawLine(head, 39 + rig.ox, static_cast<int>(24 + b), 57 + rig.ox, static_cast<int>(24 + b), pal::stoneShadow, true);
        glowEye(head, 41 + rig.ox, static_cast<int>(26 + b), 4);
        glowEye(head, 51 + rig.ox, static_cast<int>(26 + b), 4);
    }
    pasteOutlined(*rig.cell, head, pal::outline);
    // Dust comes after the body but before the arms, so in the front view the fists show on top of
    // the cloud they raise.
    if (p.dust != 0) {
        if (back) dustCloud(rig, 48.0f, 34.0f + b, 36.0f, p.dust);
        else dustCloud(rig, 48.0f, 93.0f, 40.0f, p.dust);
    }
    // For the slam seen from behind, the arms are already under the torso, and drawing them here
    // would put them back in front.
    if (!(back && slam)) {
        stoneArm(rig, shoulderL, p.fists[0], stoneRamp, 21);
        stoneArm(rig, shoulderR, p.fists[1], stoneRamp, 22);
    }
    // Shoulders follow the arms to hide the square ends where these begin.
    stoneShoulder(rig, shoulderL.x - 2.0f, shoulderL.y - 2.0f, stoneRamp, 51);
    stoneShoulder(rig, shoulderR.x + 2.0f, shoulderR.y - 2.0f, stoneRamp, 52);
    if (overhead) {
        // Raised fists are drawn again over the head they swing above.
        stoneArm(rig, {shoulderL.x + 4, shoulderL.y - 8}, p.fists[0], stoneRamp, 21);
        stoneArm(rig, {shoulderR.x - 4, shoulderR.y - 8}, p.fists[1], stoneRamp, 22);
    }
}

// Facing left: the near arm and leg in front, the far ones in shadow behind.
void drawSide(const Rig& rig, const GolemPose& p) {
    const float b = static_cast<float>(p.bob), lean = static_cast<float>(p.lean);
    // The near shoulder takes the full lean and the far one half of it, so the body seems to twist
    // into the blow.
    const Pt nearShoulder = {46.0f - lean, 42.0f + b}, farShoulder = {54.0f - lean * 0.5f, 38.0f + b};
    stoneArm(rig, farShoulder, p.fists[1], farRamp, 23);
    stoneLeg(rig, 47.0f - p.stride[1], p.lift[1], farRamp, 13);
    stoneLeg(rig, 37.0f - p.stride[0], p.lift[0], stoneRamp, 14);
    Canvas torso = layerFor(rig);
    // The three upper corners lean while the three lower ones move only with the bob, so the torso
    // bends from the hips.
    Pt body[6] = {{30.0f - lean + rig.ox, 36.0f + b}, {46.0f - lean + rig.ox, 28.0f + b}, {66.0f - lean * 0.5f + rig.ox, 34.0f + b},
                  {71.0f + rig.ox, 60.0f + b},        {64.0f + rig.ox, 74.0f + b},        {34.0f + rig.ox, 74.0f + b}};
    fillPolygon(torso, body, 6, pal::white);
    shadeBevel(torso, stoneRamp, 3, 2);
    speckle(torso, stoneRamp, 32, 60);
    mossTop(torso, 34, 44 + rig.ox, 64 + rig.ox);
    drawLine(torso, 52 + rig.ox, static_cast<int>(46 + b), 58 + rig.ox, static_cast<int>(62 + b), pal::stoneShadow, true);
    pasteOutlined(*rig.cell, torso, pal::outline);
    Canvas head = layerFor(rig);
    // The head moves further than the shoulders and dips as it goes forward. A lean of 5 moves it
    // from x = 26 to 19 and down 2 pixels.
    float hx = 26.0f - lean * 1.4f;
    fillRoundRect(head, hx + rig.ox, 19.0f + b + lean * 0.4f, 21.0f, 19.0f, 5.0f, pal::white);
    shadeBevel(head, stoneRamp, 3, 2);
    speckle(head, stoneRamp, 43, 60);
    mossTop(head, 44, static_cast<int>(hx) + 6 + rig.ox, static_cast<int>(hx) + 20 + rig.ox);
    int hy = static_cast<int>(28 + b + lean * 0.4f);
    drawLine(head, static_cast<int>(hx) + 1 + rig.ox, hy - 2, static_cast<int>(hx) + 10 + rig.ox, hy - 2, pal::stoneShadow, true);
    glowEye(head, static_cast<int>(hx) + 2 + rig.ox, hy, 4);
    pasteOutlined(*rig.cell, head, pal::outline);
    // The cloud is centred near the near fist, not the body, because the side slam lands in front
    // of the feet.
    if (p.dust != 0) dustCloud(rig, p.fists[0].x + 2.0f, 93.0f, 18.0f, p.dust);
    stoneArm(rig, nearShoulder, p.fists[0], stoneRamp, 24);
    stoneShoulder(rig, nearShoulder.x, nearShoulder.y - 3.0f, stoneRamp, 53);
}

Canvas golemCell(const GolemPose& front, const GolemPose& side, int width, int dir) {
    Canvas c = makeCanvas(width, bossCellSize);
    // Half the extra width goes on each side: 0 for a walking cell, and 12 for a cell 120 wide.
    // The equal margins also keep the body in place when the cell is mirrored. The Rig points at
    // the local canvas, so it must not outlive this call.
    Rig rig = {&c, (width - bossCellSize) / 2};
    if (dir == faceDown) drawFront(rig, front, false);
    else if (dir == faceUp) drawFront(rig, front, true);
    else drawSide(rig, side);
    return dir == faceRight ? mirrored(c) : c;
}

}  // namespace

void paintGolemSheet(sf::Image& sheet) {
    // Each d is both the facing and the row, so the sheet's row order follows the values of the
    // direction constants.
    for (int d = 0; d < directionCount; ++d) {
        for (int f = 0; f < golemWalkFrames; ++f)
            placeCell(sheet, golemCell(frontWalk[f], sideWalk[f], bossCellSize, d), golemWalkX + f * bossCellSize,
                      golemWalkY + d * bossCellSize);
        for (int f = 0; f < golemAttackFrames; ++f)
            placeCell(sheet, golemCell(frontAttack[f], sideAttack[f], bossAttackW, d), golemAttackX + f * bossAttackW,
                      golemAttackY + d * bossCellSize);
    }
}
