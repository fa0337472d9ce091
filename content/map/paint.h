// Pixel painting helpers for the map generator: a seeded generator and shapes on sf::Image.
#pragma once
#include "common/random.h"
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <cstdint>

// xorshift32: the only source of variation, so every run paints the same bytes.
int randomBelow(Rng& rng, int n);          // 0..n-1
bool chance(Rng& rng, int percent);
uint32_t hashCell(int x, int y, int salt);  // stable per-cell choice

sf::Color mixColor(sf::Color a, sf::Color b, float t);  // t = 0 gives a
sf::Color shade(sf::Color c, int delta);                // brighten (+) or darken (-)

// A 32 × 32 (or any size) drawing area inside a bigger image; writes outside it are dropped.
struct Tile {
    sf::Image* image;
    int ox, oy, w, h;
};
Tile tileAt(sf::Image& image, int ox, int oy, int w, int h);
void put(Tile& t, int x, int y, sf::Color c);
sf::Color get(const Tile& t, int x, int y);
bool opaqueAt(const Tile& t, int x, int y);
void fillRect(Tile& t, int x, int y, int w, int h, sf::Color c);
void fillEllipse(Tile& t, float cx, float cy, float rx, float ry, sf::Color c);
void drawLine(Tile& t, int x0, int y0, int x1, int y1, sf::Color c);
// Lights the upper left and darkens the lower right of what is already opaque,
// around the centre (cx, cy) with radius r, in the given ramp (dark, base, light, shine).
void shadeRound(Tile& t, float cx, float cy, float r, const sf::Color ramp[4], Rng& rng);
// Rings every opaque shape with a one-pixel dark outline on its transparent side.
void outlineShapes(Tile& t, sf::Color c);
// Soft ground shadow under an object, drawn only on transparent pixels.
void groundShadow(Tile& t, float cx, float cy, float rx, float ry);

// A transparent area to shade one shape alone before stamping it onto a tile,
// so the shading never touches what is already there.
struct Scratch {
    sf::Image image;
    Tile tile;
};
void makeScratch(Scratch& s, int w, int h);
void stamp(Tile& dst, const Tile& src);  // copies the opaque pixels
