// The map generator's shared pieces: terrain pieces, the sheet tile table, the
// road layout with its named points, the file writers and the preview.
#pragma once
#include <SFML/Graphics/Image.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "field/map_format.h"
#include "map/paint.h"

// Ground terrain of a cell; a higher value draws its border over a lower one.
enum Terrain { terrainGrass = groundGrass, terrainRoad = groundRoad, terrainWater = groundWater };

// Sheet 0 piece families: two rows of 32 pieces each.
constexpr int familyGrass        = 0;
constexpr int familyRoadOnGrass  = 1;
constexpr int familyWaterOnGrass = 2;
constexpr int familyWaterOnRoad  = 3;
constexpr int familyCount        = 4;

// How a quarter meets its neighbours (horizontal, vertical, diagonal).
constexpr int shapeInterior    = 0;  // all three alike
constexpr int shapeEdgeAcross  = 1;  // the vertical neighbour differs: a border along the top/bottom
constexpr int shapeEdgeAlong   = 2;  // the horizontal neighbour differs: a border along the side
constexpr int shapeOuterCorner = 3;  // both differ
constexpr int shapeInnerCorner = 4;  // both alike, the diagonal differs
constexpr int interiorVariants = 12;

// Piece number of a quarter; variant only matters for interior pieces.
int quarterPiece(int family, int shape, int quarter, int variant);
void paintTerrainPieces(sf::Image& tileSet);

// One tile of sheets 1..4 with its pass properties and the symbol that places it in the layout.
struct SheetTile {
    int sheet;
    int tile;
    char symbol;                    // ' ' = not placed by symbol
    unsigned char kind;             // tileOrdinary, tileWall
    unsigned char edges[edgeCount]; // bottom, top, left, right
    void (*paint)(Tile& t, Rng& rng);
    const char* name;
};
extern const SheetTile sheetTiles[];
extern const int sheetTileCount;
const SheetTile* sheetTileForSymbol(char symbol);
void paintSheetTiles(sf::Image& tileSet);

struct MapLayer {
    int sheet;  // sheetEmpty, sheetComposite or 1..4
    int tile;   // pass table key; for sheet 0 the terrain
    int quarters[4];
};

struct RoadMap {
    int width;
    int height;
    MapLayer cells[mapMaxColumns][mapMaxRows][mapLayerCount];  // [x][y][layer]
    Terrain terrain[mapMaxColumns][mapMaxRows];
};

// Fills the map from the text layout; false with a reason when the layout is malformed.
bool buildRoadMap(RoadMap& map, std::string& error);

// A named point (x, y in cells) or rectangle (x..right, y..bottom, both ends included).
struct NamedPoint {
    const char* name;
    float x, y, right, bottom;
    bool isRect;
};
extern const NamedPoint roadPoints[];
extern const int roadPointCount;

struct PassTable {
    unsigned char kind[passSheetCapacity][tilesPerSheet];
    unsigned char edge[passSheetCapacity][tilesPerSheet][edgeCount];
};
void buildPassTable(PassTable& pass);

std::vector<uint8_t> passFileImage(const PassTable& pass);
std::vector<uint8_t> roadMapFileImage(const RoadMap& map);
std::vector<uint8_t> pointFileImage();
bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Builds the map picture as the game does: layers in order, hidden kinds and the
// invisible tile left out, sheet 0 from quarter pieces.
void composeMapPicture(const sf::Image& tileSet, const RoadMap& map, const PassTable& pass,
                       sf::Image& out);
bool writeMapPreview(const sf::Image& mapPicture, const RoadMap& map, const PassTable& pass,
                     const char* fontPath, const std::string& outPath, std::string& error);
