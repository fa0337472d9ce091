// Map objects: the small tree that blocks the side path, and the strange old statue.
#include <cmath>

#include "common/palette.h"
#include "sprites/raster.h"
#include "sprites/sprites.h"

namespace {

const Ramp leafRamp = {pal::leafDark, pal::leafBase, pal::grassLight, sf::Color(196, 226, 128)};
const Ramp barkRamp = {sf::Color(64, 40, 28), pal::woodDark, pal::woodBase, sf::Color(170, 124, 80)};
// Older, greener stone than the golem's: the statue has stood here far longer.
const Ramp oldStoneRamp = {pal::rockShadow, pal::rockBase, sf::Color(164, 160, 148), sf::Color(196, 194, 178)};
const sf::Color groundShade(20, 40, 20, 90);

// Leaf clumps of the crown: centre and radii, pixels.
struct Clump {
    float x, y, rx, ry;
};
const Clump crownClumps[] = {
    {32, 22, 17, 15}, {17, 36, 13, 12}, {47, 36, 13, 12}, {24, 54, 14, 11}, {41, 54, 14, 11}, {32, 44, 17, 14},
};

}  // namespace

// The picture hangs from its top-left corner (no origin): the trunk stands on the
// middle of the picture's width and its roots on the bottom row.
void paintTree(sf::Image& image) {
    Canvas c = makeCanvas(64, 112);
    fillEllipse(c, 32.0f, 106.0f, 24.0f, 5.0f, groundShade);
    Canvas trunk = makeCanvas(64, 112);
    const Pt trunkShape[8] = {{27, 56}, {37, 56}, {37, 96}, {44, 108}, {36, 106}, {32, 109}, {28, 106}, {20, 108}};
    fillPolygon(trunk, trunkShape, 8, pal::white);
    fillTriangle(trunk, {27, 96}, {27, 88}, {20, 108}, pal::white);
    shadeBevel(trunk, barkRamp, 2, 3);
    for (int y = 60; y < 100; y += 7) drawLine(trunk, 30 + (y / 7) % 3, y, 31 + (y / 7) % 3, y + 3, pal::woodDark, true);
    pasteOutlined(c, trunk, pal::outline);
    // The crown: each clump shaded on its own, back to front, so the leaves read as tufts.
    Canvas crown = makeCanvas(64, 112);
    for (const Clump& k : crownClumps) {
        Canvas clump = makeCanvas(64, 112);
        fillEllipse(clump, k.x, k.y, k.rx, k.ry, pal::white);
        shadeSphere(clump, k.x, k.y, k.rx, k.ry, leafRamp);
        for (int y = 0; y < 112; ++y)
            for (int x = 0; x < 64; ++x)
                if (pixelAt(clump, x, y) == leafRamp.base && hashNoise(x, y, 5) < 90) putPixel(clump, x, y, leafRamp.light);
        pasteOver(crown, clump, 0, 0);
    }
    // A few berries so it reads as a living tree from across the map.
    const Pt berries[4] = {{20, 30}, {42, 24}, {50, 44}, {28, 50}};
    for (const Pt& b : berries) {
        putPixel(crown, static_cast<int>(b.x), static_cast<int>(b.y), pal::flowerPink);
        putPixel(crown, static_cast<int>(b.x) + 1, static_cast<int>(b.y), pal::flowerPink);
        putPixel(crown, static_cast<int>(b.x), static_cast<int>(b.y) - 1, pal::white);
    }
    pasteOutlined(c, crown, pal::outline);
    placeCell(image, c, 0, 0);
}

// A mossy idol of a horned slime on a plinth, a violet gem in its brow. The game
// hangs it from (0, 48), so its base sits on the bottom row.
void paintStatue(sf::Image& image) {
    Canvas c = makeCanvas(64, 64);
    fillEllipse(c, 32.0f, 60.0f, 22.0f, 4.0f, groundShade);
    Canvas plinth = makeCanvas(64, 64);
    fillRect(plinth, 13, 52, 38, 9, pal::white);
    fillRect(plinth, 16, 46, 32, 7, pal::white);
    shadeBevel(plinth, oldStoneRamp, 2, 2);
    speckle(plinth, oldStoneRamp, 61, 80);
    drawLine(plinth, 14, 52, 50, 52, pal::rockShadow, true);
    for (int x = 16; x < 48; ++x)
        if (hashNoise(x, 0, 62) < 550) paintPixel(plinth, x, 46, pal::moss);
    for (int x = 13; x < 51; ++x)
        if (hashNoise(x, 1, 63) < 300) paintPixel(plinth, x, 52, pal::moss);
    pasteOutlined(c, plinth, pal::outline);
    Canvas horns = makeCanvas(64, 64);
    fillTriangle(horns, {21, 22}, {27, 20}, {17, 8}, pal::white);
    fillTriangle(horns, {43, 22}, {37, 20}, {47, 8}, pal::white);
    shadeBevel(horns, oldStoneRamp, 1, 1);
    pasteOutlined(c, horns, pal::outline);
    Canvas idol = makeCanvas(64, 64);
    fillEllipse(idol, 32, 35, 14, 11, pal::white);
    fillTriangle(idol, {22, 30}, {42, 30}, {32, 10}, pal::white);
    shadeSphere(idol, 32, 31, 14, 15, oldStoneRamp);
    speckle(idol, oldStoneRamp, 64, 80);
    // Weathering: a crack down one side and moss over the crown.
    drawLine(idol, 39, 26, 42, 33, pal::rockShadow, true);
    drawLine(idol, 42, 33, 40, 40, pal::rockShadow, true);
    for (int x = 26; x < 40; ++x)
        if (hashNoise(x, 2, 65) < 500) paintPixel(idol, x, 24 + (x % 3 == 0 ? 1 : 0), pal::moss);
    // Hollow carved eyes and the gem that still glows.
    fillRect(idol, 26, 32, 3, 3, pal::outline);
    fillRect(idol, 35, 32, 3, 3, pal::outline);
    drawLine(idol, 29, 39, 34, 39, pal::rockShadow, true);
    fillTriangle(idol, {32, 21}, {29.5f, 25}, {34.5f, 25}, pal::crystalBase);
    fillTriangle(idol, {32, 29}, {29.5f, 25}, {34.5f, 25}, pal::crystalShadow);
    putPixel(idol, 31, 23, pal::crystalShine);
    pasteOutlined(c, idol, pal::outline);
    placeCell(image, c, 0, 0);
}
