// Writers of MapPass.dat, Road.map and Road.ev.
#include <cstdio>
#include <cstring>

#include "map/map_gen.h"
#include "field/map_point_format.h"

// Turns the pass table, the road map and the named points into byte vectors, which writeBytes then
// puts on disk. Numbers are split by shifts, lowest byte first, so the files don't depend on the
// host's byte order. The pass image is filled at computed offsets, while the other two are
// appended strictly in order, so reordering their calls changes the format.
static void putInt16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

static void putInt32(std::vector<uint8_t>& out, int v)
{
    for (int i = 0; i < 4; i++) out.push_back(uint8_t((uint32_t(v) >> (8 * i)) & 0xFF));
}

static void putFloat(std::vector<uint8_t>& out, float f)
{
    uint32_t bits;
    // Copies the bit pattern rather than the value, so 1.0f is stored as 0x3F800000.
    std::memcpy(&bits, &f, sizeof bits);
    putInt32(out, int(bits));
}

std::vector<uint8_t> passFileImage(const PassTable& pass)
{
    std::vector<uint8_t> out(size_t(passFileBytes), 0);
    for (int s = 0; s < passSheetCapacity; s++)
        for (int t = 0; t < tilesPerSheet; t++) {
            // Tiles are numbered through all sheets: sheet 2, tile 5 has key 2 * tilesPerSheet +
            // 5, and its edges start at key * edgeCount.
            int key = s * tilesPerSheet + t;
            out[size_t(passKindOffset + key)] = pass.kind[s][t];
            for (int e = 0; e < edgeCount; e++)
                out[size_t(passEdgeOffset + key * edgeCount + e)] = pass.edge[s][t][e];
        }
    return out;
}

std::vector<uint8_t> roadMapFileImage(const RoadMap& map)
{
    std::vector<uint8_t> out;
    putInt32(out, map.width);
    putInt32(out, map.height);
    out.resize(size_t(roadMapCellsOffset), 0);  // the reserved bytes stay zero
    // Columns are the outer loop, so cells lie in the file top to bottom, then left to right.
    for (int x = 0; x < map.width; x++)
        for (int y = 0; y < map.height; y++)
            for (int layer = 0; layer < mapLayerCount; layer++) {
                const MapLayer& l = map.cells[x][y][layer];
                // Sheet and tile get one signed byte each, so -1 would be stored as 0xFF.
                out.push_back(uint8_t(int8_t(l.sheet)));
                out.push_back(uint8_t(int8_t(l.tile)));
                for (int q = 0; q < 4; q++) putInt16(out, l.quarters[q]);
            }
    return out;
}

std::vector<uint8_t> pointFileImage()
{
    std::vector<uint8_t> out;
    putInt16(out, roadPointCount);
    for (int i = 0; i < roadPointCount; i++) {
        const NamedPoint& p = roadPoints[i];
        putFloat(out, p.x);
        putFloat(out, p.y);
        putFloat(out, p.right);
        putFloat(out, p.bottom);
        // Zero-filled so short names are padded to a fixed record length; the padding goes through
        // the XOR too and ends up as key bytes.
        char name[mapPointNameBytes] = {};
        std::strncpy(name, p.name, mapPointNameMax);
        for (int b = 0; b < mapPointNameBytes; b++) out.push_back(uint8_t(name[b]) ^ mapPointNameKey);
    }
    return out;
}

bool writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}
