// Float RGBA canvas with anti-aliased distance-field painting for the painted art.
#pragma once
#include "common/random.h"
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
    float r, g, b, a;
};

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<Rgba> px;  // row-major, width * height
};

struct Point {
    float x, y;
};

// Signed distance in pixels: negative inside the shape.
using Sdf = std::function<float(float x, float y)>;
// Colour of a shape at a pixel; d is the signed distance there.
using Shader = std::function<Rgba(float x, float y, float d)>;

Rgba rgba(sf::Color c, float alpha = 1.f);
Rgba mix(Rgba a, Rgba b, float t);
// Three-stop ramp: t 0 gives lo, 0.5 mid, 1 hi.
Rgba ramp3(Rgba lo, Rgba mid, Rgba hi, float t);
Rgba withAlpha(Rgba c, float alpha);

float clampf(float v, float lo, float hi);
float smoothstep(float e0, float e1, float v);

Canvas makeCanvas(int width, int height, Rgba fill);
void blendPixel(Canvas& c, int x, int y, Rgba colour, float coverage);
// Paints every pixel of the box whose distance is below half a pixel, with
// coverage from the distance so edges come out anti-aliased.
void paintSdf(Canvas& c, int x0, int y0, int x1, int y1, const Sdf& sdf, const Shader& shade);
void paintSdf(Canvas& c, const Sdf& sdf, const Shader& shade);
void paintSolid(Canvas& c, const Sdf& sdf, Rgba colour);
// The shape grown by `width` pixels in one colour: the dark outline under a fill.
void paintOutline(Canvas& c, const Sdf& sdf, float width, Rgba colour);
// Soft blurred shape: coverage falls off linearly over `softness` pixels.
void paintSoft(Canvas& c, const Sdf& sdf, float softness, Rgba colour);
// Copies src over dst with its top-left at (ox, oy), blending.
void drawCanvas(Canvas& dst, const Canvas& src, int ox, int oy);

sf::Image toImage(const Canvas& c);
bool saveCanvas(const Canvas& c, const std::string& path);

// Distance primitives (pixels).
float sdCircle(float x, float y, float cx, float cy, float r);
float sdEllipse(float x, float y, float cx, float cy, float rx, float ry);
float sdCapsule(float x, float y, Point a, Point b, float r);
float sdRoundBox(float x, float y, float cx, float cy, float hw, float hh, float radius);
float sdPolygon(float x, float y, const std::vector<Point>& pts);
// Cone with round ends: radius ra at a narrowing to rb at b (teardrops, tongues).
float sdTaper(float x, float y, Point a, float ra, Point b, float rb);
float smoothUnion(float a, float b, float k);
float smoothSubtract(float a, float b, float k);  // a minus b

// Small deterministic generator (xorshift32) so every run paints the same.
float randomUnit(Rng& r);  // 0..1
float randomRange(Rng& r, float lo, float hi);
