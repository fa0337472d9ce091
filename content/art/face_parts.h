// Shared pieces of the face portraits: body shading, eyes, mouths, strokes, sparkles.
#pragma once
#include "art/canvas.h"

// The six portrait characters, in the order of the face table.
enum FaceKind { faceSlime, faceMagma, facePudding, faceCrystal, faceEye, faceFlame };

const int faceCellW = 200;  // pixels
const int faceCellH = 160;  // pixels
const float faceOutline = 3.5f;  // pixels of dark rim around every shape

// One portrait cell; `second` paints the character's other expression.
Canvas paintFace(FaceKind kind, bool second);

Canvas paintSlimeFace(bool second);
Canvas paintMagmaFace(bool second);
Canvas paintPuddingFace(bool second);
Canvas paintCrystalFace(bool second);
Canvas paintEyeFace(bool second);
Canvas paintFlameFace(bool second);

// Rounded-ball lighting from the upper left over an ellipse's extent:
// shadow at the lower right, light at the upper left.
Rgba sphereShade(float x, float y, float cx, float cy, float rx, float ry, Rgba shadow, Rgba base, Rgba light);

// Soft oval shadow on the ground under a character.
void paintGroundShadow(Canvas& c, float cx, float cy, float rx, float ry);
// Soft glossy highlight (a blurred oval).
void paintShine(Canvas& c, float cx, float cy, float rx, float ry, Rgba colour);

// Round-capped stroke through the points (a polyline), width in pixels.
void paintStroke(Canvas& c, const std::vector<Point>& pts, float width, Rgba colour);
// Distance to a round-capped polyline of the given width.
Sdf strokeSdf(std::vector<Point> pts, float width);
// An ellipse turned by `angle` radians about its centre.
float sdEllipseTurned(float x, float y, float cx, float cy, float rx, float ry, float angle);
// Points along a quadratic curve from a to b bent toward `ctrl`.
std::vector<Point> curvePoints(Point a, Point ctrl, Point b, int steps);

// An open eye: white, iris and pupil looking toward (lookX, lookY) in -1..1,
// with shines. `lidTilt` > 0 clips the top with a line falling toward the
// face centre side given by `inner` (-1 left, 1 right): a frown; < 0 a worried lift.
// `lidDrop` 0..1 lowers a flat upper lid over the eye.
struct EyeLook {
    float cx, cy, rx, ry;
    float lookX, lookY;
    Rgba iris, irisLight;
    float lidDrop;
    float lidTilt;
    float inner;
};
void paintEye(Canvas& c, const EyeLook& e);

// An open mouth: dark inside with a tongue, through the polygon `shape`.
void paintOpenMouth(Canvas& c, const std::vector<Point>& shape, Rgba tongue, float tongueY);
// A four-pointed twinkle.
void paintTwinkle(Canvas& c, float cx, float cy, float size, Rgba colour);
// Soft cheek blush.
void paintBlush(Canvas& c, float cx, float cy, float rx, float ry);
