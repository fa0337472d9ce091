// Map file layouts: the constants of MapPass.dat, Road.map and the tile set picture,
// shared by the game's map readers and the map generator.
#pragma once

constexpr int tileSize       = 32;  // pixels per map cell
constexpr int mapMaxColumns  = 30;  // Road.map width and height never exceed these
constexpr int mapMaxRows     = 30;
constexpr int mapLayerCount  = 3;   // layer 0 is drawn first

// Tile kinds (MapPass.dat kind byte); any other value is an ordinary tile.
constexpr unsigned char tileOrdinary = 0;
constexpr unsigned char tileWall     = 1;  // blocks movement in every direction
constexpr unsigned char tileHidden   = 2;  // left out of the map picture, ordinary for movement

// Edge order of the four edge bytes per tile; a byte of 0 forbids crossing that edge.
constexpr int edgeBottom = 0;
constexpr int edgeTop    = 1;
constexpr int edgeLeft   = 2;
constexpr int edgeRight  = 3;
constexpr int edgeCount  = 4;
constexpr unsigned char edgeOpen   = 1;
constexpr unsigned char edgeClosed = 0;

// Layer sheet values: -1 empty, 0 composite of quarter pieces, 1..4 whole tiles.
constexpr int sheetEmpty      = -1;
constexpr int sheetComposite  = 0;
constexpr int sheetCount      = 5;    // sheets 0..4 are used
constexpr int tilesPerSheet   = 128;  // tile numbers 0..127, the key into the pass table
constexpr int passSheetCapacity = 10; // the pass table has room for ten sheets

// Sheet 0 tile numbers in Road.map: the kind of ground a composite cell shows.
constexpr int groundGrass = 0;
constexpr int groundRoad  = 1;
constexpr int groundWater = 2;  // the shallow stream, walkable

// Sheet 2, tile 0 is never drawn: an invisible obstacle (the tree's blocker).
constexpr int invisibleSheet = 2;
constexpr int invisibleTile  = 0;

// MapPass.dat: kind bytes, then four edge bytes per tile.
constexpr int passKindOffset = 0;
constexpr int passKindBytes  = passSheetCapacity * tilesPerSheet;              // 1280
constexpr int passEdgeOffset = passKindOffset + passKindBytes;
constexpr int passEdgeBytes  = passSheetCapacity * tilesPerSheet * edgeCount;  // 5120
constexpr int passFileBytes  = passEdgeOffset + passEdgeBytes;                 // 6400

// Road.map: int32 width, int32 height, reserved bytes, then cells column by column.
constexpr int roadMapWidthOffset   = 0;
constexpr int roadMapHeightOffset  = 4;
constexpr int roadMapReservedBytes = 50;
constexpr int roadMapCellsOffset   = 58;
constexpr int roadMapLayerBytes    = 10;  // int8 sheet, int8 tile, int16 quarters[4]
constexpr int roadMapCellBytes     = mapLayerCount * roadMapLayerBytes;  // 30

// Quarter order inside a composite layer.
constexpr int quarterTopLeft     = 0;
constexpr int quarterTopRight    = 1;
constexpr int quarterBottomLeft  = 2;
constexpr int quarterBottomRight = 3;

// Tile set picture (texture "tile_set", TileSet.png).
constexpr int tileSetWidth   = 768;
constexpr int tileSetHeight  = 1024;
constexpr int quarterSize      = 16;  // sheet 0 pieces
constexpr int quartersPerRow   = 32;
constexpr int quarterPieceCount = 1024;
constexpr int sheetTilesPerRow = 8;   // sheets 1..4
constexpr int sheetWidth       = 256;
constexpr int sheetHeight      = 512;
constexpr int tileSheetOriginX[sheetCount] = {0, 512, 0, 256, 512};
constexpr int tileSheetOriginY[sheetCount] = {0, 0, 512, 512, 512};

// The three cells (one column, layer 2) whose sheet byte the tree switches.
constexpr int treeBlockerColumn = 5;
constexpr int treeBlockerTopRow = 11;
constexpr int treeBlockerRows   = 3;
constexpr int treeBlockerLayer  = 2;
