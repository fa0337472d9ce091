// A small RGBA canvas for pixel art: shapes, shading, outlines, mirroring and pasting.
#pragma once
#include <cstdint>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>

struct Canvas {
    int width;
    int height;
    std::vector<sf::Color> pixels;  // row-major; alpha 0 where nothing is painted
};

struct Pt {
    float x;
    float y;
};

// Four shades of one material, darkest first.
struct Ramp {
    sf::Color shadow;
    sf::Color base;
    sf::Color light;
    sf::Color shine;
};

Canvas makeCanvas(int width, int height);
bool opaqueAt(const Canvas& c, int x, int y);  // false outside the canvas
sf::Color pixelAt(const Canvas& c, int x, int y);
void putPixel(Canvas& c, int x, int y, sf::Color color);   // clipped to the canvas
void paintPixel(Canvas& c, int x, int y, sf::Color color); // only where already opaque

// Shapes sample at pixel centres, so the same numbers always give the same pixels.
void fillRect(Canvas& c, int x, int y, int w, int h, sf::Color color);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, sf::Color color);
void fillPolygon(Canvas& c, const Pt* points, int count, sf::Color color);
void fillTriangle(Canvas& c, Pt a, Pt b, Pt c2, sf::Color color);
void fillRoundRect(Canvas& c, float x, float y, float w, float h, float r, sf::Color color);
void drawLine(Canvas& c, int x0, int y0, int x1, int y1, sf::Color color, bool onShapeOnly);
void strokeEllipse(Canvas& c, float cx, float cy, float rx, float ry, float thickness, sf::Color color);

// Recolours every opaque pixel as a lit sphere of radii (rx, ry) around (cx, cy),
// light from the upper left. Pixels beyond the ellipse shade as its rim.
void shadeSphere(Canvas& c, float cx, float cy, float rx, float ry, const Ramp& ramp);
// Recolours every opaque pixel by how far it lies from the shape's upper-left
// and lower-right edges: a bevel that reads as a chiselled block.
void shadeBevel(Canvas& c, const Ramp& ramp, int lightDepth, int shadowDepth);
// Recolours every opaque pixel by its distance to the shape's edge: bands[0] on
// the rim, deeper bands inwards (a flame's hot core).
void shadeByDepth(Canvas& c, const sf::Color* bands, int bandCount);
// Sprinkles darker and lighter pixels over the base shade (stone grain).
void speckle(Canvas& c, const Ramp& ramp, uint32_t seed, int perMille);

// Rings every opaque pixel with `color` on its transparent 4-neighbours.
void addOutline(Canvas& c, sf::Color color);
// Paints the opaque pixels of `src` over `dst` with their top-left at (x, y).
void pasteOver(Canvas& dst, const Canvas& src, int x, int y);
// Outlines one part on its own layer, then lays it over `dst`: parts stay apart.
void pasteOutlined(Canvas& dst, Canvas part, sf::Color outline);
// Turns a shape given in a local frame (x along `angle` degrees) into cell points.
void transformPoints(const Pt* local, int count, Pt origin, float angleDeg, bool mirrorX, Pt* out);
Canvas mirrored(const Canvas& c);
Canvas shifted(const Canvas& c, int dx, int dy);
// Pure white with the same alpha: the cell the game draws over a sprite to flash it.
Canvas whiteSilhouette(const Canvas& c);
void placeCell(sf::Image& sheet, const Canvas& cell, int x, int y);

// Deterministic pixel noise in [0, 1000).
int hashNoise(int x, int y, uint32_t seed);
sf::Color mix(sf::Color a, sf::Color b, float t);
