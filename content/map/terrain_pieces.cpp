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

static sf::Color grassTexel(Rng& rng, int x, int y, int variant)
{
    (void)x;
    int r = randomBelow(rng, 100);
    if (r < 12) return pal::grassShadow;
    if (r < 20) return pal::grassLight;
    if (r < 23 && (variant % 4) == 1) return pal::leafBase;
    if (r < 25 && y % 3 == 0) return mixColor(pal::grassBase, pal::grassLight, 0.5f);
    return pal::grassBase;
}

static sf::Color roadTexel(Rng& rng)
{
    int r = randomBelow(rng, 100);
    if (r < 9) return pal::roadShadow;
    if (r < 17) return pal::roadLight;
    if (r < 30) return mixColor(pal::roadBase, pal::roadShadow, 0.35f);
    return pal::roadBase;
}

static sf::Color waterTexel(Rng& rng, int x, int y, int seed)
{
    // Broken horizontal ripples across the flow, darker water between them.
    int band = (y + (seed % 5) + (x / 6) % 2) % 6;
    int r = randomBelow(rng, 100);
    if (band == 0 && r < 70) return pal::waterLight;
    if (band == 1 && r < 30) return mixColor(pal::waterBase, pal::waterLight, 0.5f);
    if (band >= 3 && band <= 4 && r < 45) return pal::waterDeep;
    return pal::waterBase;
}

// Paints one 16 × 16 piece: a grass, road or water texture, with the upper terrain's
// border and its rim where the shape asks for one.
static void paintPiece(sf::Image& tileSet, int piece, int family, int shape, int quarter, int variant)
{
    Tile t = tileAt(tileSet, (piece % quartersPerRow) * quarterSize,
                    (piece / quartersPerRow) * quarterSize, quarterSize, quarterSize);
    Rng rng{0x9E3779B9u ^ uint32_t(piece * 2654435761u)};
    for (int py = 0; py < quarterSize; py++)
        for (int px = 0; px < quarterSize; px++) {
            // Mirror every quarter onto the top-left one, whose outer sides are top and left.
            int x = (quarter == quarterTopRight || quarter == quarterBottomRight) ? 15 - px : px;
            int y = (quarter == quarterBottomLeft || quarter == quarterBottomRight) ? 15 - py : py;
            sf::Color lower = family == familyWaterOnRoad ? roadTexel(rng)
                                                          : grassTexel(rng, px, py, variant);
            sf::Color upper = family == familyRoadOnGrass ? roadTexel(rng)
                                                          : waterTexel(rng, px, py, piece);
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
