// Sheet 0 of the tile set: 16 × 16 quarter pieces of grass, road and water with
// their borders and corners, composed per cell by the layout.
#include <cmath>

#include "common/palette.h"
#include "map/map_gen.h"

int quarterPiece(int family, int shape, int quarter, int variant)
{
    int base = family * 2 * quartersPerRow;
    if (shape != shapeInterior || variant <= 0) return base + shape * 4 + quarter;
    return base + 20 + ((variant - 1) % (interiorVariants - 1)) * 4 + quarter;
}

// Depth of a border from the outer side of a quarter, wobbling along it; period 16
// so that neighbouring pieces meet at the same depth.
static int borderDepth(int along, int family)
{
    float phase = family == familyRoadOnGrass ? 0.0f : 1.7f;
    float base = family == familyRoadOnGrass ? 4.0f : 5.0f;
    return int(std::lround(base + 1.3f * std::sin(6.2832f * along / 16.0f + phase)));
}

// Whether a pixel of a top-left quarter (outer sides: top and left) belongs to the
// upper terrain. Works outside 0..15 too, which the rim test uses.
static bool upperTerrainAt(int x, int y, int shape, int family)
{
    switch (shape) {
    case shapeInterior:
        return true;
    case shapeEdgeAcross:
        return y >= borderDepth(x, family);
    case shapeEdgeAlong:
        return x >= borderDepth(y, family);
    case shapeOuterCorner: {
        if (y < borderDepth(x, family) || x < borderDepth(y, family)) return false;
        const float c = 11.0f, r = 6.0f;  // rounded corner
        if (x < c && y < c) {
            float dx = c - (x + 0.5f), dy = c - (y + 0.5f);
            return dx * dx + dy * dy <= r * r;
        }
        return true;
    }
    case shapeInnerCorner: {
        float dx = x + 0.5f, dy = y + 0.5f;
        return !(dx * dx + dy * dy < 30.0f && x < borderDepth(y, family) + 1 &&
                 y < borderDepth(x, family) + 1);
    }
    default:
        return true;  // unknown shapes are painted whole
    }
}

// 16 × 16 textures of one piece, painted before the borders are cut into them.
typedef sf::Color Patch[quarterSize][quarterSize];

static void grassPatch(Patch& p, Rng& rng, int variant)
{
    // Variants differ a little in tone, so a meadow reads as patches, not a carpet.
    int tone = (variant % 3) * 5 - 5;
    for (int y = 0; y < quarterSize; y++)
        for (int x = 0; x < quarterSize; x++) {
            int r = randomBelow(rng, 100);
            p[y][x] = r < 8 ? shade(pal::grassShadow, tone) : shade(pal::grassBase, tone);
        }
    // Blades: a lit tip over a dark root.
    for (int k = 0; k < 7; k++) {
        int x = randomBelow(rng, quarterSize), y = 1 + randomBelow(rng, quarterSize - 2);
        p[y][x] = pal::grassLight;
        p[y + 1][x] = pal::grassShadow;
    }
    if (variant % 4 == 1) {
        int x = 2 + randomBelow(rng, 12), y = 2 + randomBelow(rng, 12);
        p[y][x] = pal::leafBase;
        p[y][x + 1] = pal::leafBase;
        p[y + 1][x] = pal::leafDark;
    }
}

static void roadPatch(Patch& p, Rng& rng)
{
    for (int y = 0; y < quarterSize; y++)
        for (int x = 0; x < quarterSize; x++) {
            int r = randomBelow(rng, 100);
            p[y][x] = r < 6    ? pal::roadShadow
                      : r < 12 ? pal::roadLight
                      : r < 24 ? mixColor(pal::roadBase, pal::roadShadow, 0.3f)
                               : pal::roadBase;
        }
    // A few pebbles: lit top, shadow below.
    for (int k = 0; k < 2; k++) {
        int x = 1 + randomBelow(rng, 13), y = 1 + randomBelow(rng, 13);
        p[y][x] = pal::roadLight;
        p[y][x + 1] = pal::roadLight;
        p[y + 1][x] = pal::roadShadow;
        p[y + 1][x + 1] = pal::roadShadow;
    }
}

static void waterPatch(Patch& p, Rng& rng)
{
    for (int y = 0; y < quarterSize; y++)
        for (int x = 0; x < quarterSize; x++)
            p[y][x] = randomBelow(rng, 100) < 14 ? mixColor(pal::waterBase, pal::waterDeep, 0.6f) : pal::waterBase;
    // Short ripples across the current, each with a darker trough under it.
    for (int k = 0; k < 3; k++) {
        int len = 3 + randomBelow(rng, 4), x = randomBelow(rng, quarterSize - len), y = 1 + randomBelow(rng, 13);
        for (int i = 0; i < len; i++) {
            p[y][x + i] = (i == 0 || i == len - 1) ? mixColor(pal::waterBase, pal::waterLight, 0.5f) : pal::waterLight;
            p[y + 1][x + i] = pal::waterDeep;
        }
    }
    if (randomBelow(rng, 3) == 0) p[randomBelow(rng, 16)][randomBelow(rng, 16)] = pal::white;
}

// Paints one 16 × 16 piece: a grass, road or water texture, with the upper terrain's
// border and its rim where the shape asks for one.
static void paintPiece(sf::Image& tileSet, int piece, int family, int shape, int quarter, int variant)
{
    Tile t = tileAt(tileSet, (piece % quartersPerRow) * quarterSize,
                    (piece / quartersPerRow) * quarterSize, quarterSize, quarterSize);
    Rng rng{0x9E3779B9u ^ uint32_t(piece * 2654435761u)};
    Patch lowerPatch, upperPatch;
    if (family == familyWaterOnRoad) roadPatch(lowerPatch, rng);
    else grassPatch(lowerPatch, rng, variant);
    if (family == familyRoadOnGrass) roadPatch(upperPatch, rng);
    else waterPatch(upperPatch, rng);
    for (int py = 0; py < quarterSize; py++)
        for (int px = 0; px < quarterSize; px++) {
            // Mirror every quarter onto the top-left one, whose outer sides are top and left.
            int x = (quarter == quarterTopRight || quarter == quarterBottomRight) ? 15 - px : px;
            int y = (quarter == quarterBottomLeft || quarter == quarterBottomRight) ? 15 - py : py;
            sf::Color lower = lowerPatch[py][px];
            sf::Color upper = upperPatch[py][px];
            if (family == familyGrass) {
                put(t, px, py, lower);
                continue;
            }
            bool inUpper = upperTerrainAt(x, y, shape, family);
            bool nearLower = !upperTerrainAt(x - 1, y, shape, family) ||
                             !upperTerrainAt(x, y - 1, shape, family) ||
                             !upperTerrainAt(x + 1, y, shape, family) ||
                             !upperTerrainAt(x, y + 1, shape, family);
            bool nearUpper = upperTerrainAt(x - 1, y, shape, family) ||
                             upperTerrainAt(x, y - 1, shape, family) ||
                             upperTerrainAt(x + 1, y, shape, family) ||
                             upperTerrainAt(x, y + 1, shape, family);
            sf::Color c;
            if (inUpper && nearLower) {
                c = family == familyRoadOnGrass ? pal::roadShadow : pal::waterLight;
            } else if (inUpper) {
                c = upper;
            } else if (nearUpper) {
                // The bank: dark earth beside water, trodden grass beside the road.
                c = family == familyRoadOnGrass   ? mixColor(pal::grassShadow, pal::roadShadow, 0.4f)
                    : family == familyWaterOnRoad ? mixColor(pal::roadShadow, pal::woodDark, 0.4f)
                                                  : mixColor(pal::grassShadow, pal::woodDark, 0.5f);
            } else {
                c = lower;
            }
            put(t, px, py, c);
        }
}

void paintTerrainPieces(sf::Image& tileSet)
{
    for (int family = 0; family < familyCount; family++) {
        for (int shape = 0; shape <= shapeInnerCorner; shape++)
            for (int q = 0; q < 4; q++)
                paintPiece(tileSet, quarterPiece(family, shape, q, 0), family,
                           family == familyGrass ? shapeInterior : shape, q, shape);
        for (int v = 1; v < interiorVariants; v++)
            for (int q = 0; q < 4; q++)
                paintPiece(tileSet, quarterPiece(family, shapeInterior, q, v), family,
                           shapeInterior, q, v + 5);
    }
}
