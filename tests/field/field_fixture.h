// Field test fixtures: small maps drawn as text, pass tables, and the bytes of map files.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "field/actors.h"
#include "field/map.h"
#include "field/movement.h"
#include "field/map_point_format.h"

namespace fieldfix {

// Sheet 1 tiles of the test pass table, one per map symbol.
//   .  open ground        #  wall              ^ _ < >  top, bottom, left, right edge closed
//   h  hidden kind (ordinary for movement)     (space) no layer at all
constexpr int tileOpen = 0, tileWallSym = 1, tileTopShut = 2, tileBottomShut = 3, tileLeftShut = 4,
              tileRightShut = 5, tileHiddenSym = 6;

inline void resetField()
{
    std::memset(&tilePass, 0, sizeof tilePass);
    std::memset(mapCells, 0, sizeof mapCells);
    mapWidth = 0;
    mapHeight = 0;
}

// Every sheet's tiles open on all edges, then the symbol tiles of sheet 1, and
// sheet 2 tile 0 a wall (the tree's invisible blocker).
inline void setTestPassTable()
{
    for (int s = 0; s < passSheetCapacity; s++)
        for (int t = 0; t < tilesPerSheet; t++) {
            tilePass.kind[s][t] = tileOrdinary;
            for (int e = 0; e < edgeCount; e++) tilePass.edge[s][t][e] = edgeOpen;
        }
    tilePass.kind[1][tileWallSym] = tileWall;
    tilePass.edge[1][tileTopShut][edgeTop] = edgeClosed;
    tilePass.edge[1][tileBottomShut][edgeBottom] = edgeClosed;
    tilePass.edge[1][tileLeftShut][edgeLeft] = edgeClosed;
    tilePass.edge[1][tileRightShut][edgeRight] = edgeClosed;
    tilePass.kind[1][tileHiddenSym] = tileHidden;
    tilePass.kind[invisibleSheet][invisibleTile] = tileWall;
}

inline MapLayer emptyLayer()
{
    return MapLayer{sheetEmpty, 0, {0, 0, 0, 0}};
}

inline MapLayer sheetLayer(int sheet, int tile)
{
    return MapLayer{(int8_t)sheet, (int8_t)tile, {0, 0, 0, 0}};
}

inline int tileForSymbol(char c)
{
    switch (c) {
    case '#': return tileWallSym;
    case '^': return tileTopShut;
    case '_': return tileBottomShut;
    case '<': return tileLeftShut;
    case '>': return tileRightShut;
    case 'h': return tileHiddenSym;
    default: return tileOpen;
    }
}

// Lays the rows out as layer 0 of a map as wide as the first row; layers 1 and 2 stay empty.
inline void setMapRows(const std::vector<std::string>& rows)
{
    mapHeight = (int)rows.size();
    mapWidth = rows.empty() ? 0 : (int)rows[0].size();
    for (int y = 0; y < mapHeight; y++)
        for (int x = 0; x < mapWidth; x++) {
            MapCell& cell = mapCells[x][y];
            cell.layers[0] = rows[y][x] == ' ' ? emptyLayer() : sheetLayer(1, tileForSymbol(rows[y][x]));
            cell.layers[1] = emptyLayer();
            cell.layers[2] = emptyLayer();
        }
}

inline void putInt32(std::vector<char>& out, int32_t v)
{
    for (int i = 0; i < 4; i++) out.push_back((char)(((uint32_t)v >> (8 * i)) & 0xFF));
}

inline void putInt16(std::vector<char>& out, int v)
{
    out.push_back((char)(v & 0xFF));
    out.push_back((char)((v >> 8) & 0xFF));
}

inline void putFloat(std::vector<char>& out, float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    putInt32(out, (int32_t)bits);
}

// Road.map bytes: the header (reserved bytes filled with `reserved`), then
// width × height cells column by column, each layer from `layerOf(x, y, l)`.
template <typename LayerOf>
std::vector<char> roadMapBytes(int32_t width, int32_t height, LayerOf layerOf, char reserved = 0)
{
    std::vector<char> out;
    putInt32(out, width);
    putInt32(out, height);
    out.resize(roadMapCellsOffset, reserved);
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++)
            for (int l = 0; l < mapLayerCount; l++) {
                MapLayer layer = layerOf(x, y, l);
                out.push_back((char)layer.sheet);
                out.push_back((char)layer.tile);
                for (int q = 0; q < 4; q++) putInt16(out, layer.quarters[q]);
            }
    return out;
}

struct PointRecord {
    std::string name;  // up to 20 bytes; exactly 20 leaves no NUL in the file
    float x, y, right, bottom;
};

// Road.ev bytes with the given count field and records.
inline std::vector<char> pointBytes(int count, const std::vector<PointRecord>& records)
{
    std::vector<char> out;
    putInt16(out, count);
    for (const PointRecord& r : records) {
        putFloat(out, r.x);
        putFloat(out, r.y);
        putFloat(out, r.right);
        putFloat(out, r.bottom);
        char name[mapPointNameBytes] = {};
        std::memcpy(name, r.name.data(), r.name.size() < sizeof name ? r.name.size() : sizeof name);
        for (char c : name) out.push_back((char)(c ^ mapPointNameKey));
    }
    return out;
}

// An actor standing still at (x, y), ready for moves.
inline Actor standingActor(float x, float y)
{
    Actor a{};
    a.active = true;
    a.x = x;
    a.y = y;
    return a;
}

// Steps the actor until it stops (at most `limit` frames); returns the frames taken.
inline int walkUntilStopped(Actor& a, int limit = 10000)
{
    int frames = 0;
    while (a.moving && frames < limit) {
        stepActor(a);
        frames++;
    }
    return frames;
}

}  // namespace fieldfix
