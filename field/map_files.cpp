// The map tables and their loaders: MapPass.dat into tilePass, Road.map into mapCells.
#include "field/map.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "base/data_problems.h"
#include "base/little_endian.h"
#include "resources/archive.h"

TilePassTable tilePass;
int mapWidth = 0;
int mapHeight = 0;
MapCell mapCells[mapMaxColumns][mapMaxRows];
sf::Vector2i sheetOrigin[sheetCount];

const sf::Vector2i treeBlockerCells[treeBlockerRows] = {
    {treeBlockerColumn, treeBlockerTopRow},
    {treeBlockerColumn, treeBlockerTopRow + 1},
    {treeBlockerColumn, treeBlockerTopRow + 2},
};

bool layerInUse(const MapLayer& layer)
{
    // A tile byte that is not negative is a tile number: the type holds nothing past 127.
    static_assert(tilesPerSheet == 128, "a layer's int8_t tile covers exactly one sheet");
    return layer.sheet >= sheetComposite && layer.sheet < sheetCount && layer.tile >= 0;
}

void loadTilePass()
{
    // The lookup falls back to entry 0, which would copy some other file in.
    if (!archiveHasEntry(dataArchive, "MapPass.dat")) return;
    char bytes[passFileBytes];
    int read = readArchiveEntry(dataArchive, "MapPass.dat", bytes, (int)sizeof bytes);
    if (read > 0) std::memcpy(&tilePass, bytes, (size_t)read);
    if (read != archiveEntrySize(dataArchive, "MapPass.dat") || read != (int)sizeof bytes)
        noteDataProblem(problemUndecodable, dataArchive.path, "MapPass.dat");
}

static MapLayer layerAt(const unsigned char* p)
{
    MapLayer layer;
    layer.sheet = (int8_t)p[0];
    layer.tile = (int8_t)p[1];
    for (int q = 0; q < 4; q++) layer.quarters[q] = readInt16LE(p + 2 + 2 * q);
    if (!layerInUse(layer)) layer.sheet = sheetEmpty;  // a value the tables cannot hold draws and blocks nothing
    return layer;
}

// Whether `entry` holds a header and every cell it announces.
static bool roadMapFits(const std::vector<char>& entry)
{
    if (entry.size() < (size_t)roadMapCellsOffset) return false;
    const unsigned char* bytes = (const unsigned char*)entry.data();
    int32_t width = readInt32LE(bytes + roadMapWidthOffset);
    int32_t height = readInt32LE(bytes + roadMapHeightOffset);
    if (width < 0 || width > mapMaxColumns || height < 0 || height > mapMaxRows) return false;
    return entry.size() >= (size_t)roadMapCellsOffset + (size_t)roadMapCellBytes * width * height;
}

void loadRoadMap()
{
    FILE* file = openArchiveFile(dataArchive);
    if (file == nullptr) return;
    std::vector<char> entry;
    if (archiveHasEntry(dataArchive, "Road.map"))  // not entry 0 in its place
        entry = readArchiveEntryFrom(file, dataArchive, findArchiveEntry(dataArchive, "Road.map"));
    std::fclose(file);

    // From here on the old map is gone: a malformed entry leaves an empty one.
    mapWidth = 0;
    mapHeight = 0;
    if (!roadMapFits(entry)) {
        if (archiveHasEntry(dataArchive, "Road.map")) noteDataProblem(problemUndecodable, dataArchive.path, "Road.map");
        return;
    }
    const unsigned char* bytes = (const unsigned char*)entry.data();
    int32_t width = readInt32LE(bytes + roadMapWidthOffset);
    int32_t height = readInt32LE(bytes + roadMapHeightOffset);

    const unsigned char* cell = bytes + roadMapCellsOffset;
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++)
            for (int l = 0; l < mapLayerCount; l++, cell += roadMapLayerBytes) mapCells[x][y].layers[l] = layerAt(cell);
    mapWidth = width;
    mapHeight = height;
}

void setLayerSheet(int x, int y, int layer, int sheet)
{
    if (x < 0 || x >= mapMaxColumns || y < 0 || y >= mapMaxRows || layer < 0 || layer >= mapLayerCount) return;
    if (sheet < sheetEmpty || sheet >= sheetCount) return;
    mapCells[x][y].layers[layer].sheet = (int8_t)sheet;
}

void resetTreeBlocker()
{
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, treeBlockerLayer, 2);
}
