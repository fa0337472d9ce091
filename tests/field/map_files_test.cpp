// The map loaders: MapPass.dat into the pass table, Road.map into the cells, and malformed files.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/System/Vector2.hpp>

#include "field/map.h"
#include "field/field_fixture.h"
#include "resources/archive.h"
#include "support/test_support.h"

namespace {

using namespace fieldfix;

// Runs loadRoadMap and loadTilePass end to end: a test builds file bytes in memory, packs them
// into Data.dat, reads the directory into dataArchive, runs a loader and then inspects mapWidth,
// mapHeight, mapCells or tilePass. The directory has to be read again after each packing, before
// the loader runs. Those tables are globals shared by all the tests, so SetUp zeroes them and
// empties the archive. The last test needs no archive and edits the cells through setLayerSheet
// directly.
class MapFilesTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override
    {
        resetField();
        dataArchive = PackedArchive{};
    }

    // Road.ev is just a zero count here, since no test in this class loads points. Tests that look
    // only at the map pass an empty `pass`.
    void packData(const std::vector<char>& pass, const std::vector<char>& road)
    {
        packArchive("Data.dat", {{"MapPass.dat", pass}, {"Road.map", road}, {"Road.ev", {0, 0}}});
        readArchiveDirectory(dataArchive, "Data.dat");
    }
};

// A layer that names its cell and layer, so the column-first order shows.
MapLayer namedLayer(int x, int y, int l)
{
    // Cell (1, 2), layer 0 gives sheet 1, tile 12 and quarters 102, -5, 0, 1023. Sheets and tiles
    // stay in the range the loader keeps, -5 shows that quarters are read as signed, and 1023
    // needs both of its bytes.
    return MapLayer{(int8_t)(l + 1), (int8_t)(x * 10 + y), {(int16_t)(x * 100 + y), (int16_t)-5, (int16_t)l, (int16_t)1023}};
}

TEST_F(MapFilesTest, RoadMapCellsAreReadColumnByColumn)
{
    // Width and height differ, so swapping them or reading row by row puts values in the wrong
    // cells. The 0x7F filler in the reserved header bytes would show up if cells were read from
    // too early an offset.
    packData({}, roadMapBytes(2, 3, namedLayer, 0x7F));
    loadRoadMap();
    ASSERT_EQ(mapWidth, 2);
    ASSERT_EQ(mapHeight, 3);
    for (int x = 0; x < 2; x++)
        for (int y = 0; y < 3; y++)
            for (int l = 0; l < 3; l++) {
                const MapLayer& got = mapCells[x][y].layers[l];
                MapLayer want = namedLayer(x, y, l);
                EXPECT_EQ(got.sheet, want.sheet) << x << "," << y << "," << l;
                EXPECT_EQ(got.tile, want.tile) << x << "," << y << "," << l;
                for (int q = 0; q < 4; q++) EXPECT_EQ(got.quarters[q], want.quarters[q]);
            }
}

struct RoadCase {
    const char* what;
    std::vector<char> bytes;
    int width, height;  // what the map holds afterwards
};

// A negative size makes the cell loops run zero times, leaving only the header. With 31 × 2 all
// the cells are written, so that map must be refused for its size and not for missing bytes.
std::vector<char> openMap(int32_t w, int32_t h)
{
    return roadMapBytes(w, h, [](int, int, int) { return sheetLayer(1, 3); });
}

// Only the header: enough for a size the reader has to refuse before any cell.
std::vector<char> headerOnly(int32_t w, int32_t h)
{
    std::vector<char> out;
    putInt32(out, w);
    putInt32(out, h);
    // In 32 bits, 0x7FFFFFFF squared wraps to 1, which is one cell of 30 bytes. The 300 bytes
    // cover that, so a length check on the wrapped product would let this size through.
    out.resize(roadMapCellsOffset + 300, 0);
    return out;
}

// Needs a non-empty vector. For 4 × 2 the cells take 8 × 30 = 240 bytes; with 239 the whole map is
// refused, not just its last cell.
std::vector<char> withoutLastByte(std::vector<char> bytes)
{
    bytes.pop_back();
    return bytes;
}

std::vector<char> withTrailing(std::vector<char> bytes)
{
    bytes.insert(bytes.end(), 100, (char)0x55);
    return bytes;
}

TEST_F(MapFilesTest, MalformedRoadMapsLeaveAnEmptyMap)
{
    std::vector<char> header = openMap(0, 0);
    header.resize(20);
    // clang-format off
    const RoadCase cases[] = {
        {"the largest map",                  openMap(30, 30),                  30, 30},
        {"an empty map",                     openMap(0, 0),                     0,  0},
        {"bytes after the last cell",        withTrailing(openMap(4, 2)),       4,  2},
        {"one column too many",              openMap(31, 2),                    0,  0},
        {"one row too many",                 openMap(2, 31),                    0,  0},
        {"a negative width",                 openMap(-1, 5),                    0,  0},
        {"a negative height",                openMap(5, -3),                    0,  0},
        {"a huge size that would overflow",  headerOnly(0x7FFFFFFF, 0x7FFFFFFF), 0, 0},
        {"one byte short of its cells",      withoutLastByte(openMap(4, 2)),    0,  0},
        {"a header cut short",               header,                            0,  0},
        {"an empty entry",                   {},                                0,  0},
    };
    // clang-format on
    for (const RoadCase& c : cases) {
        // No case expects 7, so a loader that returned early and kept the old size would fail on
        // every refused file.
        mapWidth = mapHeight = 7;  // what a good earlier load left
        packData({}, c.bytes);
        loadRoadMap();
        EXPECT_EQ(mapWidth, c.width) << c.what;
        EXPECT_EQ(mapHeight, c.height) << c.what;
    }
}

TEST_F(MapFilesTest, LayerValuesTheTablesCannotHoldBecomeEmptyLayers)
{
    // Layer 0 of cell (x, 0) carries the sheet and tile of case x.
    struct Value {
        int sheet, tile;
        bool kept;
    };
    // A layer is kept with a sheet from -1 to 4 and a tile from 0 to 127. Anything else becomes an
    // empty layer, while the rest of the map still loads at its full width of 8.
    const Value values[] = {{-1, 5, true}, {0, 0, true}, {4, 127, true}, {5, 1, false},
                            {-2, 1, false}, {127, 1, false}, {1, -1, false}, {3, -128, false}};
    const int n = (int)(sizeof values / sizeof values[0]);
    packData({}, roadMapBytes(n, 1, [&](int x, int, int l) {
                 return l == 0 ? sheetLayer(values[x].sheet, values[x].tile) : emptyLayer();
             }));
    loadRoadMap();
    ASSERT_EQ(mapWidth, n);
    for (int x = 0; x < n; x++) {
        const MapLayer& got = mapCells[x][0].layers[0];
        if (values[x].kept)
            EXPECT_EQ(got.sheet, values[x].sheet) << x;
        else
            EXPECT_EQ(got.sheet, sheetEmpty) << "sheet " << values[x].sheet << " tile " << values[x].tile;
        // Sheet -1 is kept as it is but does not count as in use, hence the extra test for a sheet
        // of 0 or more.
        EXPECT_EQ(layerInUse(got), values[x].kept && values[x].sheet >= 0) << x;
    }
}

TEST_F(MapFilesTest, MissingDataFileKeepsTheTables)
{
    // Values no loader would produce here. Without a data file both loaders return with the tables
    // untouched, unlike a missing entry, which empties the map.
    mapWidth = 3;
    mapHeight = 4;
    tilePass.kind[1][2] = tileWall;
    readArchiveDirectory(dataArchive, "Data.dat");  // there is none
    loadTilePass();
    loadRoadMap();
    EXPECT_EQ(mapWidth, 3);
    EXPECT_EQ(mapHeight, 4);
    EXPECT_EQ(tilePass.kind[1][2], tileWall);
}

// Lookups fall back to entry 0; each loader must see its own entry missing,
// not read the other map file in its place.
TEST_F(MapFilesTest, AMissingEntryLoadsNothingInsteadOfEntryZero)
{
    // Entry 0 holds bytes that read as a 2 × 2 map, so taking it for Road.map shows.
    std::vector<char> road = openMap(2, 2);
    packArchive("Data.dat", {{"MapPass.dat", road}, {"Road.ev", {0, 0}}});
    readArchiveDirectory(dataArchive, "Data.dat");
    mapWidth = mapHeight = 7;
    loadRoadMap();
    EXPECT_EQ(mapWidth, 0) << "no Road.map: an empty map";
    EXPECT_EQ(mapHeight, 0);

    packArchive("Data.dat", {{"Road.map", road}, {"Road.ev", {0, 0}}});
    readArchiveDirectory(dataArchive, "Data.dat");
    // Filling the table with 0xEE makes a stray write visible. Entry 0 is now Road.map, which
    // loadTilePass must not take for its own.
    std::memset(&tilePass, 0xEE, sizeof tilePass);
    loadTilePass();
    const unsigned char* table = (const unsigned char*)&tilePass;
    for (int i = 0; i < passFileBytes; i++)
        if (table[i] != 0xEE) {
            ADD_FAILURE() << "no MapPass.dat: the table changed at byte " << i;
            break;
        }
    loadRoadMap();
    EXPECT_EQ(mapWidth, 2) << "Road.map itself still loads";
}

// 7 is odd, so the pattern repeats only after 256 bytes and neighbours always differ (3, 10, 17,
// ...); a copy shifted by one byte would not compare equal.
std::vector<char> passPattern(int size)
{
    std::vector<char> bytes((size_t)size);
    for (int i = 0; i < size; i++) bytes[(size_t)i] = (char)(i * 7 + 3);
    return bytes;
}

TEST_F(MapFilesTest, PassTableTakesTheEntryUpToItsOwnSize)
{
    // An exact fit, an entry 1000 bytes too long, whose surplus is ignored, and a short one that
    // fills only the first 100 bytes.
    const int sizes[] = {passFileBytes, passFileBytes + 1000, 100};
    for (int size : sizes) {
        std::memset(&tilePass, 0xEE, sizeof tilePass);
        std::vector<char> pass = passPattern(size);
        packData(pass, openMap(1, 1));
        loadTilePass();
        const unsigned char* table = (const unsigned char*)&tilePass;
        int compared = size < passFileBytes ? size : passFileBytes;
        EXPECT_EQ(std::memcmp(table, pass.data(), (size_t)compared), 0) << size;
        if (size < passFileBytes) {
            EXPECT_EQ(table[size], 0xEE) << "the rest of the table is left alone";
        }
    }
    // Byte layout: kind of sheet 1 tile 2 at 130, edge e of it at 1280 + 130 × 4 + e.
    std::vector<char> pass((size_t)passFileBytes, 0);
    // 130 is 1 × 128 + 2, the kinds being stored sheet after sheet. The edges follow all 1280
    // kinds, four bytes per tile, so this tile's edges start at 1800.
    pass[130] = (char)tileWall;
    pass[1280 + 130 * 4 + edgeLeft] = 1;
    packData(pass, openMap(1, 1));
    loadTilePass();
    EXPECT_EQ(tilePass.kind[1][2], tileWall);
    EXPECT_EQ(tilePass.edge[1][2][edgeLeft], 1);
    EXPECT_EQ(tilePass.edge[1][2][edgeRight], 0);
}

TEST_F(MapFilesTest, SetLayerSheetKeepsTheTileAndRefusesOddCalls)
{
    mapCells[5][12].layers[2] = sheetLayer(1, 0);
    // resetField left the map size at 0, yet these calls take effect: setLayerSheet goes by the
    // capacity of mapCells, not by the size of the loaded map.
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, treeBlockerLayer, 2);
    EXPECT_EQ(mapCells[5][11].layers[2].sheet, 2);
    EXPECT_EQ(mapCells[5][13].layers[2].sheet, 2);
    EXPECT_EQ(mapCells[5][12].layers[2].tile, 0);
    EXPECT_EQ(mapCells[5][12].layers[1].sheet, 0) << "only layer 2";

    // Two sheets out of range, a layer past the last, then columns and rows outside 0 to 29. Each
    // call has to be ignored without writing; -1 on a valid cell, as in the last call, is
    // accepted.
    setLayerSheet(5, 12, 2, 5);
    setLayerSheet(5, 12, 2, -2);
    setLayerSheet(5, 12, 3, -1);
    setLayerSheet(30, 12, 2, -1);
    setLayerSheet(-1, 12, 2, -1);
    setLayerSheet(5, 30, 2, -1);
    EXPECT_EQ(mapCells[5][12].layers[2].sheet, 2);
    setLayerSheet(5, 12, 2, -1);
    EXPECT_EQ(mapCells[5][12].layers[2].sheet, -1);
}

}  // namespace
