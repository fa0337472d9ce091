// The road map: tile pass table, map cells, their loaders and the map picture.
#pragma once
#include <cstdint>

#include <SFML/System/Vector2.hpp>

#include "field/map_format.h"

struct MapLayer {
    int8_t sheet;         // sheetEmpty, sheetComposite or 1..4
    int8_t tile;          // 0..127: the pass-table key on every sheet, the picture on 1..4
    int16_t quarters[4];  // sheet 0 only: pieces of the top-left, top-right, bottom-left, bottom-right quarter
};

struct MapCell {
    MapLayer layers[mapLayerCount];  // layer 0 is drawn first
};

struct TilePassTable {
    uint8_t kind[passSheetCapacity][tilesPerSheet];             // tileWall, tileHidden, else ordinary
    uint8_t edge[passSheetCapacity][tilesPerSheet][edgeCount];  // non-zero: the edge may be crossed
};
static_assert(sizeof(TilePassTable) == passFileBytes, "the pass table is MapPass.dat byte for byte");

// Read once during loading, alive for the run; only the tree blocker's sheet
// bytes change afterwards (setLayerSheet).
extern TilePassTable tilePass;
extern int mapWidth;   // columns, 0..30
extern int mapHeight;  // rows, 0..30
extern MapCell mapCells[mapMaxColumns][mapMaxRows];  // [x][y]

// Where each sheet lies in the tile set picture, pixels; set with the character definitions.
extern sf::Vector2i sheetOrigin[sheetCount];

// The three layer-2 cells of the invisible obstacle the tree stands for.
extern const sf::Vector2i treeBlockerCells[treeBlockerRows];

// True when the layer takes part in drawing and movement: a sheet 0..4 and a
// tile 0..127. Empty layers and values the tables cannot hold do not.
bool layerInUse(const MapLayer& layer);

// Copies the entry "MapPass.dat" of dataArchive into tilePass; an entry longer
// than the table is cut at its size, a shorter one fills the table's start, and
// an archive without the entry leaves the table as it was.
void loadTilePass();

// Reads "Road.map" of dataArchive. A size outside 0..30, an entry shorter than
// its cells or an archive without the entry leaves an empty map (0 × 0); a
// layer whose sheet or tile the tables cannot hold is read as an empty layer.
void loadRoadMap();

// Draws the map into mapCanvas and binds sprMap to it.
void buildMapPicture();

// Switches the sheet byte of one layer; a cell outside the 30 × 30 table, a
// layer outside 0..2 or a sheet outside -1..4 changes nothing.
void setLayerSheet(int x, int y, int layer, int sheet);
// A new game: the tree's obstacle blocks the road again (sheet 2 in its three cells).
void resetTreeBlocker();
