// Particle pictures, the page cursor, the boss's HP badge and its ice block.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "common/palette.h"
#include "sprites/raster.h"
#include "sprites/sprites.h"

namespace {

std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Samples a shape n × n times per pixel and keeps the covered fraction as alpha,
// for the pictures the game scales or tints instead of showing pixel for pixel.
template <typename Inside>
void fillSmooth(sf::Image& image, sf::Color color, int n, Inside inside) {
    sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            int hits = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    if (inside(x + (i + 0.5f) / n, y + (j + 0.5f) / n)) ++hits;
            if (hits == 0) continue;
            sf::Color under = pixelAt(image, x, y);
            float a = static_cast<float>(hits) / (n * n) * color.a / 255.0f;
            float ua = under.a / 255.0f, oa = a + ua * (1.0f - a);
            auto blend = [&](std::uint8_t top, std::uint8_t bottom) {
                return static_cast<std::uint8_t>(std::lround((top * a + bottom * ua * (1.0f - a)) / oa));
            };
            setPixelAt(image, x, y, sf::Color(blend(color.r, under.r), blend(color.g, under.g), blend(color.b, under.b), byteOf(oa)));
        }
}

bool inPolygon(const Pt* p, int n, float x, float y) {
    bool in = false;
    for (int i = 0, j = n - 1; i < n; j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
    return in;
}

// Crisp 5 × 7 capitals, one string per row, for the badge lettering: big
// enough that the P's bowl stays open under the drop shadow.
const char* const letterH[7] = {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"};
const char* const letterP[7] = {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};

void stampLetter(Canvas& c, const char* const rows[7], int x, int y, int scale, sf::Color color) {
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 5; ++i)
            if (rows[j][i] == '#') fillRect(c, x + i * scale, y + j * scale, scale, scale, color);
}

}  // namespace

// A teardrop of fire standing on (48, 96): a round hot bulb drawn up into a flickering
// tip. The game tints it orange and adds it, so it is white at the core, grey at the rim.
void paintPartFlame(sf::Image& image) {
    const float bulbY = 71.0f, bulbR = 25.0f, tipY = 4.0f;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float lean = 4.0f * std::sin((bulbY - py) / 14.0f) * std::max(0.0f, (bulbY - py) / (bulbY - tipY));
            float dx = px - 48.0f - lean, d;
            if (py >= bulbY) {
                d = std::sqrt(dx * dx + (py - bulbY) * (py - bulbY)) / bulbR;
            } else {
                float half = bulbR * std::pow((py - tipY) / (bulbY - tipY), 1.3f);
                if (half <= 0.0f) continue;
                d = std::fabs(dx) / half;
            }
            if (d >= 1.0f) continue;
            float rise = py < bulbY ? (bulbY - py) / (bulbY - tipY) : 0.0f;
            float a = std::pow(1.0f - d, 0.55f) * (1.0f - 0.35f * rise);
            float core = std::max(0.0f, 1.0f - d * 1.6f) * (1.0f - rise);
            std::uint8_t grey = byteOf(0.7f + 0.3f * core);
            setPixelAt(image, x, y, sf::Color(grey, grey, grey, byteOf(a)));
        }
}

// A four-pointed sparkle around (20, 20).
void paintPartLight(sf::Image& image) {
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            float dx = x + 0.5f - 20.0f, dy = y + 0.5f - 20.0f, r = std::sqrt(dx * dx + dy * dy);
            float glow = std::exp(-r * r / 40.0f);
            float armX = std::exp(-std::fabs(dy) / 1.1f) * std::max(0.0f, 1.0f - std::fabs(dx) / 19.0f);
            float armY = std::exp(-std::fabs(dx) / 1.1f) * std::max(0.0f, 1.0f - std::fabs(dy) / 19.0f);
            float diag = std::exp(-std::fabs(std::fabs(dx) - std::fabs(dy)) / 0.9f) * std::max(0.0f, 1.0f - r / 10.0f) * 0.6f;
            float a = std::min(1.0f, glow + armX + armY + diag);
            if (a < 0.02f) continue;
            setPixelAt(image, x, y, sf::Color(255, 255, 255, byteOf(a)));
        }
}

// A long crystal shard pointing right, centred on (33, 25); light facets on a faint glow.
void paintPartShard(sf::Image& image) {
    const Pt outline[6] = {{64.0f, 25.0f}, {38.0f, 12.0f}, {13.0f, 16.0f}, {2.0f, 25.0f}, {14.0f, 34.0f}, {38.0f, 38.0f}};
    const Pt upper[4] = {{64.0f, 25.0f}, {38.0f, 12.0f}, {13.0f, 16.0f}, {30.0f, 24.0f}};
    const Pt ridge[4] = {{64.0f, 25.0f}, {30.0f, 24.0f}, {13.0f, 16.0f}, {2.0f, 25.0f}};
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 66; ++x) {
            float dx = (x + 0.5f - 33.0f) / 34.0f, dy = (y + 0.5f - 25.0f) / 16.0f;
            float glow = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy));
            if (glow > 0.0f) setPixelAt(image, x, y, sf::Color(200, 200, 200, byteOf(glow * glow * 0.35f)));
        }
    fillSmooth(image, sf::Color(176, 176, 176), 4, [&](float x, float y) { return inPolygon(outline, 6, x, y); });
    fillSmooth(image, sf::Color(226, 226, 226), 4, [&](float x, float y) { return inPolygon(ridge, 4, x, y); });
    fillSmooth(image, sf::Color(255, 255, 255), 4, [&](float x, float y) { return inPolygon(upper, 4, x, y); });
}

// A gold arrowhead pointing right, centred on (40, 40); drawn smooth because the game scales it.
void paintPageCursor(sf::Image& image) {
    const Pt rim[3] = {{66.0f, 40.0f}, {18.0f, 12.0f}, {18.0f, 68.0f}};
    const Pt body[3] = {{60.0f, 40.0f}, {22.0f, 18.5f}, {22.0f, 61.5f}};
    const Pt lit[3] = {{60.0f, 40.0f}, {22.0f, 18.5f}, {22.0f, 40.0f}};
    const Pt shine[3] = {{44.0f, 32.0f}, {26.0f, 22.0f}, {26.0f, 30.0f}};
    fillSmooth(image, pal::outline, 4, [&](float x, float y) { return inPolygon(rim, 3, x, y); });
    fillSmooth(image, sf::Color(196, 152, 70), 4, [&](float x, float y) { return inPolygon(body, 3, x, y); });
    fillSmooth(image, pal::uiGold, 4, [&](float x, float y) { return inPolygon(lit, 3, x, y); });
    fillSmooth(image, sf::Color(255, 240, 196), 4, [&](float x, float y) { return inPolygon(shine, 3, x, y); });
}

// The gauge's frame: an "HP" tag on the left and a slot at (28, 14), 52 × 12, that the game fills.
void paintBossHp(sf::Image& image) {
    Canvas c = makeCanvas(84, 30);
    const Ramp frameRamp = {pal::uiFrame, sf::Color(98, 84, 136), pal::uiFrameLight, sf::Color(206, 194, 236)};
    Canvas plate = makeCanvas(84, 30);
    fillRoundRect(plate, 1.0f, 3.0f, 28.0f, 26.0f, 5.0f, pal::white);
    fillRect(plate, 26, 12, 57, 16, pal::white);
    shadeBevel(plate, frameRamp, 2, 1);
    fillRect(plate, 28, 14, 52, 12, pal::uiFill);
    stampLetter(plate, letterH, 3, 8, 2, pal::outline);
    stampLetter(plate, letterP, 15, 8, 2, pal::outline);
    stampLetter(plate, letterH, 3, 7, 2, pal::uiGold);
    stampLetter(plate, letterP, 15, 7, 2, pal::uiGold);
    pasteOutlined(c, plate, pal::outline);
    placeCell(image, c, 0, 0);
}

// A translucent block of ice around (52, 52), over the frozen golem.
void paintIceBox(sf::Image& image) {
    const sf::Color front(150, 212, 246, 105), top(204, 240, 255, 150), side(112, 178, 228, 130);
    const sf::Color edge(236, 250, 255, 225), rim(40, 86, 130, 210), glint(255, 255, 255, 170);
    const Pt frontFace[4] = {{4, 18}, {90, 18}, {90, 100}, {4, 100}};
    const Pt topFace[4] = {{4, 18}, {16, 4}, {100, 4}, {90, 18}};
    const Pt sideFace[4] = {{90, 18}, {100, 4}, {100, 88}, {90, 100}};
    auto put = [&](const Pt* face, sf::Color color) {
        for (int y = 0; y < 104; ++y)
            for (int x = 0; x < 104; ++x)
                if (inPolygon(face, 4, x + 0.5f, y + 0.5f)) setPixelAt(image, x, y, color);
    };
    put(frontFace, front);
    put(topFace, top);
    put(sideFace, side);
    Canvas lines = makeCanvas(104, 104);
    // Bright edges where the faces meet, then a dark rim around the whole block.
    drawLine(lines, 4, 18, 90, 18, edge, false);
    drawLine(lines, 90, 18, 90, 100, edge, false);
    drawLine(lines, 90, 18, 100, 4, edge, false);
    drawLine(lines, 5, 19, 89, 19, edge, false);
    // Glints across the front, and a few cracks in the ice.
    for (int k = 0; k < 3; ++k) drawLine(lines, 12 + k * 6, 92, 46 + k * 6, 26, glint, false);
    drawLine(lines, 60, 96, 76, 70, glint, false);
    const sf::Color crack(230, 248, 255, 150);
    drawLine(lines, 70, 28, 62, 44, crack, false);
    drawLine(lines, 62, 44, 70, 52, crack, false);
    drawLine(lines, 62, 44, 50, 50, crack, false);
    drawLine(lines, 20, 70, 30, 78, crack, false);
    for (int y = 0; y < 104; ++y)
        for (int x = 0; x < 104; ++x)
            if (opaqueAt(lines, x, y)) setPixelAt(image, x, y, pixelAt(lines, x, y));
    Canvas shape = makeCanvas(104, 104);
    fillPolygon(shape, frontFace, 4, pal::white);
    fillPolygon(shape, topFace, 4, pal::white);
    fillPolygon(shape, sideFace, 4, pal::white);
    Canvas ring = shape;
    addOutline(ring, rim);
    for (int y = 0; y < 104; ++y)
        for (int x = 0; x < 104; ++x)
            if (opaqueAt(ring, x, y) && !opaqueAt(shape, x, y)) setPixelAt(image, x, y, rim);
    // Frost sparkles catch the light on the top face.
    const Pt sparkles[4] = {{30, 10}, {62, 8}, {80, 13}, {14, 50}};
    for (const Pt& s : sparkles) {
        int x = static_cast<int>(s.x), y = static_cast<int>(s.y);
        setPixelAt(image, x, y, pal::white);
        setPixelAt(image, x - 1, y, edge);
        setPixelAt(image, x + 1, y, edge);
        setPixelAt(image, x, y - 1, edge);
        setPixelAt(image, x, y + 1, edge);
    }
}
