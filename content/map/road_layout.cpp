// The road map: its three layers as text grids, one character per cell, and the
// named points and rectangles that the game places actors and areas by.
#include <cstring>

#include "map/map_gen.h"

constexpr int roadWidth  = 20;  // the whole 640 × 480 window, no more
constexpr int roadHeight = 15;

// Layer 0, the ground, composed from sheet 0 pieces:
//   .  grass        :  road        ~  shallow stream (walkable)
// The road comes in from the top right, fords the stream, runs west into the meadow,
// bends down and west and ends in the clearing where the party is cornered.
static const char* groundRows[roadHeight] = {
    //        1111111111
    //234567890123456789
    "..............~~:::.",  //  0
    "..............~~:::.",  //  1
    ".:::::::::::::~~:::.",  //  2
    ".:::::::::::::~~:::.",  //  3
    "..........::::~~:::.",  //  4
    "..........:::.~~....",  //  5
    "..........:::.~~....",  //  6
    ".......::::::.~~....",  //  7
    ".......::::::.~~....",  //  8
    ".......::::::.~~....",  //  9
    ".......:::....~~....",  // 10
    "........::....~~....",  // 11
    "..............~~....",  // 12
    "..............~~....",  // 13
    "..............~~....",  // 14
};

// Layer 1, things on the ground (symbols of the sheet tile table):
//   walls:  A B / C D  green tree (crown / trunk)   E F / G H  yellowing tree
//           p pine   b bush   q berry bush   o boulder   O rock pile   s signpost
//           [ = - ]  cliff face (left end, two cuts, right end)
//   open:   * + w  flowers   , tuft   r reeds   m mushrooms   . pebbles
//           z stepping stones   l lily pads
//           # % &  shrine slabs   ;  rubble
//   edges:  _ fence on the lower edge   | on the right edge   J both
// The golem's patrol runs through a gate in the fenced meadow (top left) and back to
// the ford, so it meets the water only at one end. The statue's hollow (bottom left) opens
// only through column 5, rows 11..13, where the tree stands.
static const char* objectRows[roadHeight] = {
    //        1111111111
    //234567890123456789
    "AB , * + |ABEFr    p",  //  0
    "CD* ,+  *|CDGH r   p",  //  1
    "              z    b",  //  2
    "               z   p",  //  3
    "  + ,  w*|    z    q",  //  4
    ", *  +  ,|   sr ABEF",  //  5
    "_________J   b  CDGH",  //  6
    "ABEFABp      o rEFAB",  //  7
    "CDGHCDp      bl GHCD",  //  8
    "[=-=-]o      q  pABp",  //  9
    "O#%&;o,    *AB  pCDp",  // 10
    "O%#%#  +  , CDrlABEF",  // 11
    "O#&#% *     EF  CDGH",  // 12
    "O;#%# m    *GH rbEFq",  // 13
    "ObqbOObqbobqbo  pGHp",  // 14
};

// Layer 2, on top: X is the tree's invisible blocker (sheet 2, tile 0), which the
// game switches off when the tree burns; the rest is small overlay detail.
static const char* topRows[roadHeight] = {
    //        1111111111
    //234567890123456789
    "                    ",  //  0
    "         ,          ",  //  1
    "                    ",  //  2
    "                    ",  //  3
    "                    ",  //  4
    "                    ",  //  5
    "   ,   +            ",  //  6
    "                    ",  //  7
    "                    ",  //  8
    "                    ",  //  9
    "  ,                 ",  // 10
    "     X              ",  // 11
    "   ; X              ",  // 12
    "     X              ",  // 13
    "                    ",  // 14
};

// clang-format off
const NamedPoint roadPoints[] = {
    // name           x     y     right bottom  rectangle
    {"slime_a",      9.0f, 11.0f,  9.0f, 11.0f, false},  // the party's huddle in the clearing
    {"slime_b",      8.0f, 12.0f,  8.0f, 12.0f, false},
    {"flame_a",      8.0f, 13.0f,  8.0f, 13.0f, false},
    {"eye_b",        9.0f, 13.0f,  9.0f, 13.0f, false},
    {"slime_c",     10.0f, 12.0f, 10.0f, 12.0f, false},
    {"slime_e",     10.0f, 11.0f, 10.0f, 11.0f, false},  // where the crystal demon is revived
    {"boss_1",       8.0f,  8.0f,  8.0f,  8.0f, false},  // patrol: the clearing's mouth ...
    {"boss_2",      11.0f,  8.0f, 11.0f,  8.0f, false},
    {"boss_3",      11.0f,  2.0f, 11.0f,  2.0f, false},
    {"boss_4",       1.0f,  2.0f,  1.0f,  2.0f, false},  // ... round the meadow's far end ...
    {"boss_5",       1.0f,  3.0f,  1.0f,  3.0f, false},
    {"boss_6",      14.0f,  3.0f, 14.0f,  3.0f, false},  // ... and back east into the ford
    {"obj_tree",     4.0f, 10.0f,  4.0f, 10.0f, false},  // picture's top left at this cell's centre
    {"obj_statue",   1.0f, 11.0f,  1.0f, 11.0f, false},
    {"rect_tree",    6.0f, 11.0f,  6.0f, 13.0f, true},   // east of the tree, the open side
    {"rect_statue",  3.0f, 10.0f,  3.0f, 13.0f, true},   // the hollow's mouth, before the statue
    {"water",       14.0f,  2.0f, 15.0f,  4.0f, true},   // the ford on the patrol route
};
// clang-format on
const int roadPointCount = int(sizeof(roadPoints) / sizeof(roadPoints[0]));

static Terrain terrainForSymbol(char c, bool& known)
{
    known = true;
    switch (c) {
    case '.': return terrainGrass;
    case ':': return terrainRoad;
    case '~': return terrainWater;
    default: known = false; return terrainGrass;
    }
}

// Neighbours outside the map count as alike, so borders never run along the window's edge.
static bool alikeOrHigher(const RoadMap& map, int x, int y, Terrain own)
{
    if (x < 0 || y < 0 || x >= map.width || y >= map.height) return true;
    return map.terrain[x][y] >= own;
}

// The lower terrain a quarter's border shows: road where a differing neighbour is road.
static int familyFor(const RoadMap& map, Terrain own, const int nx[3], const int ny[3])
{
    if (own == terrainGrass) return familyGrass;
    if (own == terrainRoad) return familyRoadOnGrass;
    for (int k = 0; k < 3; k++) {
        int x = nx[k], y = ny[k];
        if (x >= 0 && y >= 0 && x < map.width && y < map.height && map.terrain[x][y] == terrainRoad)
            return familyWaterOnRoad;
    }
    return familyWaterOnGrass;
}

static void composeGround(RoadMap& map, int x, int y)
{
    Terrain own = map.terrain[x][y];
    MapLayer& layer = map.cells[x][y][0];
    layer.sheet = sheetComposite;
    layer.tile = int(own);
    for (int q = 0; q < 4; q++) {
        int sx = (q == quarterTopRight || q == quarterBottomRight) ? 1 : -1;
        int sy = (q == quarterBottomLeft || q == quarterBottomRight) ? 1 : -1;
        bool h = alikeOrHigher(map, x + sx, y, own);
        bool v = alikeOrHigher(map, x, y + sy, own);
        bool d = alikeOrHigher(map, x + sx, y + sy, own);
        int shape = h && v ? (d ? shapeInterior : shapeInnerCorner)
                    : h    ? shapeEdgeAcross
                    : v    ? shapeEdgeAlong
                           : shapeOuterCorner;
        const int nx[3] = {x + sx, x, x + sx}, ny[3] = {y, y + sy, y + sy};
        int family = familyFor(map, own, nx, ny);
        // Interior quarters pick a variant per cell so large areas don't repeat.
        int variant = int(hashCell(x, y, q + 1) % uint32_t(interiorVariants));
        layer.quarters[q] = quarterPiece(family, shape, q, variant);
    }
}

static bool placeLayer(RoadMap& map, const char* const* rows, int layer, std::string& error)
{
    for (int y = 0; y < map.height; y++)
        for (int x = 0; x < map.width; x++) {
            char c = rows[y][x];
            MapLayer& l = map.cells[x][y][layer];
            l = MapLayer{sheetEmpty, 0, {0, 0, 0, 0}};
            if (c == ' ') continue;
            const SheetTile* s = sheetTileForSymbol(c);
            if (!s) {
                error = std::string("unknown symbol '") + c + "' in layer " + std::to_string(layer) +
                        " at " + std::to_string(x) + "," + std::to_string(y);
                return false;
            }
            l.sheet = s->sheet;
            l.tile = s->tile;
        }
    return true;
}

bool buildRoadMap(RoadMap& map, std::string& error)
{
    std::memset(&map, 0, sizeof map);
    map.width = roadWidth;
    map.height = roadHeight;
    const char* const* layers[mapLayerCount] = {groundRows, objectRows, topRows};
    for (int layer = 0; layer < mapLayerCount; layer++)
        for (int y = 0; y < roadHeight; y++)
            if (int(std::strlen(layers[layer][y])) != roadWidth) {
                error = "layer " + std::to_string(layer) + " row " + std::to_string(y) +
                        " is not " + std::to_string(roadWidth) + " cells wide";
                return false;
            }
    for (int y = 0; y < roadHeight; y++)
        for (int x = 0; x < roadWidth; x++) {
            bool known;
            map.terrain[x][y] = terrainForSymbol(groundRows[y][x], known);
            if (!known) {
                error = std::string("unknown ground symbol '") + groundRows[y][x] + "'";
                return false;
            }
        }
    for (int y = 0; y < roadHeight; y++)
        for (int x = 0; x < roadWidth; x++) composeGround(map, x, y);
    return placeLayer(map, objectRows, 1, error) && placeLayer(map, topRows, 2, error);
}

void buildPassTable(PassTable& pass)
{
    // Everything not listed is ordinary ground with all four edges open.
    for (int s = 0; s < passSheetCapacity; s++)
        for (int t = 0; t < tilesPerSheet; t++) {
            pass.kind[s][t] = tileOrdinary;
            for (int e = 0; e < edgeCount; e++) pass.edge[s][t][e] = edgeOpen;
        }
    for (int i = 0; i < sheetTileCount; i++) {
        const SheetTile& s = sheetTiles[i];
        pass.kind[s.sheet][s.tile] = s.kind;
        for (int e = 0; e < edgeCount; e++) pass.edge[s.sheet][s.tile][e] = s.edges[e];
    }
}
