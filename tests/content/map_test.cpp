// Checks of the generated road map: Road.ev, Road.map, MapPass.dat and TileSet.png,
// read back with small readers built on the format headers.
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "base/sfml_compat.h"
#include "field/map_format.h"
#include "field/map_point_format.h"
#include "resources/data_manifest.h"
#include "resources/graphic_manifest.h"

namespace {

// Adjacent string literals join at compile time, so HOLLOW_CONTENT_DIR has to be defined as a
// quoted literal, not as a bare path or a variable.
const std::string filesDir = HOLLOW_CONTENT_DIR "/files";

// A file that cannot be opened gives an empty vector rather than an error, so callers notice it
// through their size checks.
std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first, then narrowed to 16 bits so the sign survives: bytes FF FF give -1, and 2C 01
// give 300. The caller checks that both bytes exist.
int readInt16(const std::vector<uint8_t>& b, size_t at)
{
    return int16_t(uint16_t(b[at] | (b[at + 1] << 8)));
}

// Each byte is widened to unsigned before its shift, because shifting a high byte into the sign
// bit of an int is best avoided.
int readInt32(const std::vector<uint8_t>& b, size_t at)
{
    return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                   uint32_t(b[at + 3]) << 24);
}

// Copies the bit pattern instead of casting a pointer, which would break the aliasing rules. It
// takes a 4-byte float whose layout matches the file's.
float readFloat(const std::vector<uint8_t>& b, size_t at)
{
    uint32_t bits = uint32_t(readInt32(b, at));
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Positions are in cells. For a rectangle, right and bottom name the last cell inside it, so its
// outline in continuous coordinates ends at right + 1 and bottom + 1.
struct Point {
    float x, y, right, bottom;
};

struct PointFile {
    std::map<std::string, Point> points;
    // The points map keeps one entry per name, so a repeated record would vanish there; this count
    // is what reveals it.
    std::map<std::string, int> timesSeen;
    bool sizeMatches = false;
};

// Gives back an empty result with sizeMatches false when the file is missing, short or of the
// wrong length, so no record is read past the end.
PointFile readPointFile()
{
    PointFile f;
    std::vector<uint8_t> b = readBytes(filesDir + "/Road.ev");
    if (b.size() < size_t(mapPointCountBytes)) return f;
    int count = readInt16(b, 0);
    // The count is tested first, so a zero or negative one fails without being turned into an
    // unsigned size.
    f.sizeMatches = count > 0 && b.size() == size_t(mapPointCountBytes + count * mapPointRecordBytes);
    if (!f.sizeMatches) return f;
    for (int k = 0; k < count; k++) {
        size_t at = size_t(mapPointCountBytes + k * mapPointRecordBytes);
        Point p{readFloat(b, at), readFloat(b, at + 4), readFloat(b, at + 8), readFloat(b, at + 12)};
        char name[mapPointNameBytes];
        for (int i = 0; i < mapPointNameBytes; i++)
            name[i] = char(b[at + mapPointValueBytes + size_t(i)] ^ mapPointNameKey);
        // strnlen stops at the field's end, so a name that fills all its bytes and has no
        // terminator still reads correctly.
        std::string key(name, strnlen(name, mapPointNameBytes));
        // A later record of the same name overwrites the earlier one, while timesSeen goes on
        // counting.
        f.points[key] = p;
        f.timesSeen[key]++;
    }
    return f;
}

struct Layer {
    // The meaning of tile depends on sheet: on the composite sheet the picture comes from the four
    // quarters and tile gives the kind of ground, elsewhere tile is an index into the sheet.
    int sheet, tile;
    int quarters[4];
};

struct RoadMapFile {
    int width = 0, height = 0;
    std::vector<uint8_t> reserved;
    // Sized for the largest map and indexed column first, then row, then layer. Only the part
    // inside width and height is filled by the reader.
    Layer cells[mapMaxColumns][mapMaxRows][mapLayerCount];
    bool sizeMatches = false;
};

// Fills a caller's object instead of returning one, since the fixed cell array is large. On a bad
// header or length it returns early and leaves the cells alone.
void readRoadMap(RoadMapFile& m)
{
    std::vector<uint8_t> b = readBytes(filesDir + "/Road.map");
    if (b.size() < size_t(roadMapCellsOffset)) return;
    m.width = readInt32(b, roadMapWidthOffset);
    m.height = readInt32(b, roadMapHeightOffset);
    // Everything between the two sizes and the first cell is kept, so that a test can require it
    // to be zero.
    m.reserved.assign(b.begin() + 8, b.begin() + roadMapCellsOffset);
    // Has to come before the length check and the loops: it keeps the product small and every
    // index inside the fixed array.
    if (m.width < 0 || m.height < 0 || m.width > mapMaxColumns || m.height > mapMaxRows) return;
    m.sizeMatches = b.size() == size_t(roadMapCellsOffset + m.width * m.height * roadMapCellBytes);
    if (!m.sizeMatches) return;
    size_t at = size_t(roadMapCellsOffset);
    // The file stores whole columns one after another, so x is the outer loop; swapping the loops
    // would transpose the map without any size error.
    for (int x = 0; x < m.width; x++)
        for (int y = 0; y < m.height; y++)
            for (int l = 0; l < mapLayerCount; l++, at += size_t(roadMapLayerBytes)) {
                Layer& layer = m.cells[x][y][l];
                // Read as signed bytes, so a stored FF becomes -1 and not 255.
                layer.sheet = int8_t(b[at]);
                layer.tile = int8_t(b[at + 1]);
                for (int q = 0; q < 4; q++) layer.quarters[q] = readInt16(b, at + 2 + size_t(q) * 2);
            }
}

struct PassFile {
    // Both tables are indexed by sheet and tile, the same pair a map layer holds, so a layer leads
    // straight to its wall kind and its four edges.
    unsigned char kind[passSheetCapacity][tilesPerSheet];
    unsigned char edge[passSheetCapacity][tilesPerSheet][edgeCount];
    bool sizeMatches = false;
};

void readPass(PassFile& p)
{
    std::vector<uint8_t> b = readBytes(filesDir + "/MapPass.dat");
    // The format has one fixed length, so an exact match is enough for all the offsets below to be
    // in range.
    p.sizeMatches = b.size() == size_t(passFileBytes);
    if (!p.sizeMatches) return;
    for (int s = 0; s < passSheetCapacity; s++)
        for (int t = 0; t < tilesPerSheet; t++) {
            // Tiles are numbered through all sheets in one run. The kind table has one byte per
            // number and the edge table edgeCount bytes, which is why only the latter multiplies
            // the key.
            int key = s * tilesPerSheet + t;
            p.kind[s][t] = b[size_t(passKindOffset + key)];
            for (int e = 0; e < edgeCount; e++) p.edge[s][t][e] = b[size_t(passEdgeOffset + key * edgeCount + e)];
        }
}

const char* const startPointNames[] = {"slime_a", "slime_b", "flame_a", "eye_b", "slime_c", "slime_e"};
// The order matters: neighbouring names form the legs of the patrol, so six points make five legs.
const char* const routeNames[] = {"boss_1", "boss_2", "boss_3", "boss_4", "boss_5", "boss_6"};
const char* const rectNames[] = {"rect_tree", "rect_statue", "water"};

bool isBlockerCell(int x, int y)
{
    return x == treeBlockerColumn && y >= treeBlockerTopRow && y < treeBlockerTopRow + treeBlockerRows;
}

// Everything the map tests need, read once.
class RoadMapTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The parentheses in the two plain new calls
    // zero the arrays, so a failed read leaves zeros and not random bytes.
    static void SetUpTestSuite()
    {
        points = new PointFile(readPointFile());
        road = new RoadMapFile();
        readRoadMap(*road);
        pass = new PassFile();
        readPass(*pass);
    }
    static void TearDownTestSuite()
    {
        delete points;
        delete road;
        delete pass;
    }

    // A missing name throws from map::at, which GoogleTest reports as a failure of the test that
    // asked.
    static Point at(const char* name) { return points->points.at(name); }

    // Layer 2 of the blocker cells counts only while the tree stands.
    static bool layerCounts(int x, int y, int l, bool treeStands)
    {
        const Layer& layer = road->cells[x][y][l];
        // An empty layer must be dropped before its sheet is used as an index into the pass
        // tables.
        if (layer.sheet == sheetEmpty) return false;
        return treeStands || !(l == treeBlockerLayer && isBlockerCell(x, y));
    }

    // One wall tile on any counted layer blocks the cell. Outside the map counts as wall, which
    // lets callers probe neighbours without a range check of their own.
    static bool isWall(int x, int y, bool treeStands = true)
    {
        if (x < 0 || y < 0 || x >= road->width || y >= road->height) return true;
        for (int l = 0; l < mapLayerCount; l++)
            if (layerCounts(x, y, l, treeStands)) {
                const Layer& layer = road->cells[x][y][l];
                if (pass->kind[layer.sheet][layer.tile] == tileWall) return true;
            }
        return false;
    }

    // An edge is open only if no counted layer closes it. There is no range check here, so the
    // cell must lie on the map.
    static bool edgeOpenAt(int x, int y, int e, bool treeStands)
    {
        for (int l = 0; l < mapLayerCount; l++)
            if (layerCounts(x, y, l, treeStands)) {
                const Layer& layer = road->cells[x][y][l];
                if (pass->edge[layer.sheet][layer.tile][e] == edgeClosed) return false;
            }
        return true;
    }

    // One cell step to a 4-neighbour, with the exit edge of the cell left and the entry
    // edge of the cell entered both open, and no wall in the cell entered.
    static bool stepOpen(int x, int y, int dx, int dy, bool treeStands = true)
    {
        // Expects one step along one axis. Going right, with dx = 1, leaves through the right edge
        // and enters the next cell through its left edge.
        int exitEdge = dx < 0 ? edgeLeft : dx > 0 ? edgeRight : dy < 0 ? edgeTop : edgeBottom;
        int entryEdge = dx < 0 ? edgeRight : dx > 0 ? edgeLeft : dy < 0 ? edgeBottom : edgeTop;
        // The wall test goes first on purpose: it is true for a cell off the map, and the short
        // circuit then keeps edgeOpenAt from indexing outside the array.
        return !isWall(x + dx, y + dy, treeStands) && edgeOpenAt(x, y, exitEdge, treeStands) &&
               edgeOpenAt(x + dx, y + dy, entryEdge, treeStands);
    }

    // Cells reachable from the start points over open ground.
    static std::vector<std::vector<bool>> reachable(bool treeStands)
    {
        std::vector<std::vector<bool>> seen(size_t(road->width), std::vector<bool>(size_t(road->height), false));
        // A flood fill with a stack. All start points are seeded together, so the result is the
        // union of what each of them can reach.
        std::vector<std::pair<int, int>> todo;
        for (const char* name : startPointNames) {
            Point p = at(name);
            todo.push_back({int(p.x), int(p.y)});
            seen[size_t(p.x)][size_t(p.y)] = true;
        }
        const int dirs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            for (const auto& d : dirs) {
                int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= road->width || ny >= road->height) continue;
                if (seen[size_t(nx)][size_t(ny)] || !stepOpen(x, y, d[0], d[1], treeStands)) continue;
                // Marked when pushed, not when popped, so a cell with several open neighbours is
                // not queued again and the loop ends.
                seen[size_t(nx)][size_t(ny)] = true;
                todo.push_back({nx, ny});
            }
        }
        return seen;
    }

    // One reached cell is enough; both corners of the rectangle are included.
    static bool reachesRect(const std::vector<std::vector<bool>>& seen, const char* rectName)
    {
        Point r = at(rectName);
        for (int x = int(r.x); x <= int(r.right); x++)
            for (int y = int(r.y); y <= int(r.bottom); y++)
                if (seen[size_t(x)][size_t(y)]) return true;
        return false;
    }

    // Shared by the whole suite and treated as read-only by the tests, apart from lookups in
    // timesSeen that may add a zero entry.
    static PointFile* points;
    static RoadMapFile* road;
    static PassFile* pass;
};

PointFile* RoadMapTest::points = nullptr;
RoadMapFile* RoadMapTest::road = nullptr;
PassFile* RoadMapTest::pass = nullptr;

float distanceToSegment(float px, float py, Point a, Point b)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    float len2 = dx * dx + dy * dy;
    // Projects the point on the line and clamps to the segment. For a = (0,0), b = (4,0) and p =
    // (6,0), t is 24 / 16 = 1.5, clamped to 1, so the distance is 2. A leg of zero length falls
    // back to the distance to a.
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0.0f;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    float cx = a.x + t * dx - px, cy = a.y + t * dy - py;
    return std::sqrt(cx * cx + cy * cy);
}

// The other tests index the maps by the sizes read here, so when this one fails, look at it first:
// their failures may only follow from it.
TEST_F(RoadMapTest, FilesHaveTheirFormatSizes)
{
    EXPECT_TRUE(points->sizeMatches);
    EXPECT_TRUE(road->sizeMatches);
    EXPECT_TRUE(pass->sizeMatches);
    EXPECT_EQ(road->width, 20);  // exactly the visible window
    EXPECT_EQ(road->height, 15);
    EXPECT_EQ(road->reserved, std::vector<uint8_t>(size_t(roadMapReservedBytes), 0));
}

TEST_F(RoadMapTest, EveryPointNameTheGameLooksUpIsThereOnce)
{
    const char* const names[] = {"slime_a", "slime_b", "flame_a", "eye_b",  "slime_c",    "slime_e",
                                 "boss_1",  "boss_2",  "boss_3",  "boss_4", "boss_5",     "boss_6",
                                 "obj_tree", "obj_statue", "rect_tree", "rect_statue", "water"};
    // A name that is not in the file reads as 0 through operator[], so this catches both missing
    // and doubled points.
    for (const char* name : names) EXPECT_EQ(points->timesSeen[name], 1) << name;
    // The size of the points map is compared, so an extra name in the file fails too, even though
    // all the expected ones are there.
    EXPECT_EQ(points->points.size(), sizeof names / sizeof names[0]);
}

TEST_F(RoadMapTest, PointsLieOnTheMapAndRectanglesAreOrdered)
{
    for (const auto& [name, p] : points->points) {
        EXPECT_TRUE(p.x >= 0 && p.x < road->width && p.y >= 0 && p.y < road->height) << name;
        EXPECT_EQ(p.x, std::floor(p.x)) << name << ": points are whole cells";
        EXPECT_EQ(p.y, std::floor(p.y)) << name;
    }
    for (const char* name : rectNames) {
        // Equal corners are allowed and mean a single cell. The upper limit is strict because
        // right and bottom are cell indices, not outlines.
        Point r = at(name);
        EXPECT_GE(r.right, r.x) << name;
        EXPECT_GE(r.bottom, r.y) << name;
        EXPECT_LT(r.right, road->width) << name;
        EXPECT_LT(r.bottom, road->height) << name;
    }
}

TEST_F(RoadMapTest, LayersHoldOnlyDefinedSheetsTilesAndPieces)
{
    for (int x = 0; x < road->width; x++)
        for (int y = 0; y < road->height; y++) {
            // Layer 0 is the ground and may not be empty; only the layers above it may be.
            EXPECT_EQ(road->cells[x][y][0].sheet, sheetComposite) << "ground at " << x << "," << y;
            for (int l = 0; l < mapLayerCount; l++) {
                const Layer& layer = road->cells[x][y][l];
                EXPECT_TRUE(layer.sheet >= sheetEmpty && layer.sheet < sheetCount) << x << "," << y;
                EXPECT_TRUE(layer.tile >= 0 && layer.tile < tilesPerSheet) << x << "," << y;
                // Quarters are checked for composite layers only, as the other sheets do not use
                // them to find a picture.
                if (layer.sheet == sheetComposite) {
                    for (int q : layer.quarters) EXPECT_TRUE(q >= 0 && q < quarterPieceCount) << x << "," << y;
                }
            }
        }
}

TEST_F(RoadMapTest, TreeBlockerIsAnInvisibleWallOnLayerTwo)
{
    // An ASSERT, because matching the tile below proves nothing about blocking unless that tile is
    // a wall.
    ASSERT_EQ(pass->kind[invisibleSheet][invisibleTile], tileWall);
    for (int y = treeBlockerTopRow; y < treeBlockerTopRow + treeBlockerRows; y++) {
        const Layer& layer = road->cells[treeBlockerColumn][y][treeBlockerLayer];
        EXPECT_EQ(layer.sheet, invisibleSheet) << "row " << y;
        EXPECT_EQ(layer.tile, invisibleTile) << "row " << y;
        // With the tree gone, the blocker layer is ignored, so this shows that the remaining
        // layers hold no wall either.
        EXPECT_FALSE(isWall(treeBlockerColumn, y, false)) << "row " << y << " must open once the tree burns";
    }
}

TEST_F(RoadMapTest, StartPointsAreOpenAndOutOfTheBossesReach)
{
    for (const char* name : startPointNames) {
        Point p = at(name);
        EXPECT_FALSE(isWall(int(p.x), int(p.y))) << name;
        for (const char* r : routeNames) {
            Point b = at(r);
            // Both points would get the same half-cell offset, so comparing corners gives the same
            // distance as comparing centres.
            EXPECT_GT(std::hypot(p.x - b.x, p.y - b.y), 2.0f) << name << " near " << r;
        }
        // The distance to the corners of the route is not enough: a start may be far from both
        // ends of a long leg and still lie close to its middle.
        for (int k = 0; k + 1 < 6; k++)
            EXPECT_GT(distanceToSegment(p.x, p.y, at(routeNames[k]), at(routeNames[k + 1])), 2.0f)
                << name << " near the leg from " << routeNames[k];
        // Standing in an area would start its event on the first battle frame.
        for (const char* rect : rectNames) {
            Point r = at(rect);
            // Uses the cell centre and the full outline: an area with x = 3 and right = 4 covers
            // 3.0 to 5.0, so a centre at 4.5 is inside.
            float cx = p.x + 0.5f, cy = p.y + 0.5f;
            EXPECT_FALSE(cx >= r.x && cx <= r.right + 1 && cy >= r.y && cy <= r.bottom + 1) << name << " in " << rect;
        }
    }
}

// Walks each leg from cell centre to cell centre in small steps; every cell the
// boss's one-tile body overlaps must be open, and every cell change must cross open edges.
TEST_F(RoadMapTest, EveryPatrolLegIsWalkableInAStraightLine)
{
    for (int k = 0; k + 1 < 6; k++) {
        Point a = at(routeNames[k]), b = at(routeNames[k + 1]);
        float ax = a.x + 0.5f, ay = a.y + 0.5f, bx = b.x + 0.5f, by = b.y + 0.5f;
        // Steps of at most 0.02 cells, so no cell on the way is jumped over. A leg of 3 cells
        // gives 150 + 1 = 151 steps, and the added one keeps the divisor above zero.
        int steps = int(std::hypot(bx - ax, by - ay) / 0.02f) + 1;
        int lastX = int(ax), lastY = int(ay);
        for (int s = 0; s <= steps; s++) {
            float px = ax + (bx - ax) * s / steps, py = ay + (by - ay) * s / steps;
            // Slightly under half a tile, so a body centred at 5.5 covers 5.0001 to 5.9999 and
            // touches cell 5 only. A full half would reach 6.0 and count the neighbour as well.
            const float half = 0.5f - 1e-4f;
            for (int cx = int(std::floor(px - half)); cx <= int(std::floor(px + half)); cx++)
                for (int cy = int(std::floor(py - half)); cy <= int(std::floor(py + half)); cy++)
                    ASSERT_FALSE(isWall(cx, cy)) << "leg " << k + 1 << " meets a wall at " << cx << "," << cy;
            int cellX = int(px), cellY = int(py);
            // When both coordinates change in one step, the crossing is split into x on the old
            // row and then y in the new column, because stepOpen takes a single axis.
            if (cellX != lastX) {
                ASSERT_TRUE(stepOpen(lastX, lastY, cellX - lastX, 0)) << "leg " << k + 1;
            }
            if (cellY != lastY) {
                ASSERT_TRUE(stepOpen(cellX, lastY, 0, cellY - lastY)) << "leg " << k + 1;
            }
            lastX = cellX;
            lastY = cellY;
        }
    }
}

TEST_F(RoadMapTest, PatrolRoundTripTakesSeveralSeconds)
{
    float length = 0.0f;
    for (int k = 0; k + 1 < 6; k++) {
        Point a = at(routeNames[k]), b = at(routeNames[k + 1]);
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    const float bossSpeed = 0.04f;  // tiles per frame
    // There and back, at 60 frames a second. The limits below therefore allow a one-way route of
    // 7.2 to 36 cells: 2 * 7.2 / 0.04 / 60 = 6 seconds.
    float seconds = 2.0f * length / bossSpeed / 60.0f;
    EXPECT_GE(seconds, 6.0f);
    EXPECT_LE(seconds, 30.0f);  // and it still comes back within a reasonable wait
}

TEST_F(RoadMapTest, StreamCrossesThePatrolRouteInsideTheWaterArea)
{
    Point water = at("water");
    bool crossesStream = false, passesThroughArea = false;
    for (int k = 0; k + 1 < 6; k++) {
        Point a = at(routeNames[k]), b = at(routeNames[k + 1]);
        // Samples each leg at 201 places including both ends, moving between cell centres. The two
        // flags are collected separately and need not come from the same sample.
        for (int s = 0; s <= 200; s++) {
            float px = a.x + 0.5f + (b.x - a.x) * s / 200.0f, py = a.y + 0.5f + (b.y - a.y) * s / 200.0f;
            const Layer& ground = road->cells[int(px)][int(py)][0];
            if (ground.sheet == sheetComposite && ground.tile == groundWater) crossesStream = true;
            if (px >= water.x && px <= water.right + 1 && py >= water.y && py <= water.bottom + 1)
                passesThroughArea = true;
        }
    }
    EXPECT_TRUE(crossesStream);
    EXPECT_TRUE(passesThroughArea);
    // The water area is the stream itself.
    for (int x = int(water.x); x <= int(water.right); x++)
        for (int y = int(water.y); y <= int(water.bottom); y++) {
            // Checks the opposite direction: every cell of the area has to be water, and walkable,
            // since the boss's route goes through it.
            EXPECT_EQ(road->cells[x][y][0].tile, groundWater) << x << "," << y;
            EXPECT_FALSE(isWall(x, y)) << "the stream is shallow: " << x << "," << y;
        }
}

TEST_F(RoadMapTest, TreeAloneKeepsThePartyFromTheStatue)
{
    // The two fills differ only in whether the blocker layer counts, so any difference between
    // them is due to the tree.
    std::vector<std::vector<bool>> withTree = reachable(true), withoutTree = reachable(false);
    EXPECT_FALSE(reachesRect(withTree, "rect_statue"));
    EXPECT_TRUE(reachesRect(withoutTree, "rect_statue"));
    // The fire members can walk up to the tree, and every member can reach the boss.
    EXPECT_TRUE(reachesRect(withTree, "rect_tree"));
    // The first route point is enough here, as the patrol test walks on from it to the others with
    // the tree standing.
    Point boss = at("boss_1");
    EXPECT_TRUE(withTree[size_t(boss.x)][size_t(boss.y)]);
    // rect_tree lies on the open side: right next to the blocker cells.
    Point r = at("rect_tree");
    // Looks at the column just right of the blocker: each of its cells must be in the area and
    // reachable, so a party member can stand beside every blocked row.
    for (int y = treeBlockerTopRow; y < treeBlockerTopRow + treeBlockerRows; y++) {
        EXPECT_TRUE(treeBlockerColumn + 1 >= r.x && treeBlockerColumn + 1 <= r.right && y >= r.y && y <= r.bottom)
            << "row " << y;
        EXPECT_TRUE(withTree[size_t(treeBlockerColumn + 1)][size_t(y)]) << "row " << y;
    }
}

TEST_F(RoadMapTest, ClosedEdgesMatchFromBothSides)
{
    // A fence drawn on one cell's edge must stop the crossing in both directions.
    int fences = 0;
    for (int x = 0; x < road->width; x++)
        for (int y = 0; y < road->height; y++) {
            // Only right and bottom edges are looked at, which visits each inner border once. The
            // outer border is left out, since stepping over it is refused anyway.
            if (x + 1 < road->width && !edgeOpenAt(x, y, edgeRight, true)) {
                fences++;
                EXPECT_FALSE(stepOpen(x, y, 1, 0)) << x << "," << y;
                EXPECT_FALSE(stepOpen(x + 1, y, -1, 0)) << x << "," << y;
            }
            if (y + 1 < road->height && !edgeOpenAt(x, y, edgeBottom, true)) {
                fences++;
                EXPECT_FALSE(stepOpen(x, y, 0, 1)) << x << "," << y;
                EXPECT_FALSE(stepOpen(x, y + 1, 0, -1)) << x << "," << y;
            }
        }
    // Without this, a map that had lost all its fences would pass, because the checks above would
    // not run at all.
    EXPECT_GT(fences, 0);
}

TEST_F(RoadMapTest, TileSetHasEveryPictureTheMapUses)
{
    sf::Image tileSet;
    ASSERT_TRUE(tileSet.loadFromFile(filesDir + "/TileSet.png"));
    ASSERT_EQ(tileSet.getSize(), sf::Vector2u(unsigned(tileSetWidth), unsigned(tileSetHeight)));
    // Counts pixels with any alpha above zero in a square of the tile set, given by its top-left
    // corner in pixels.
    auto opaquePixels = [&](int ox, int oy, int size) {
        int n = 0;
        for (int y = 0; y < size; y++)
            for (int x = 0; x < size; x++) n += pixelAt(tileSet, unsigned(ox + x), unsigned(oy + y)).a > 0;
        return n;
    };
    for (int x = 0; x < road->width; x++)
        for (int y = 0; y < road->height; y++)
            for (int l = 0; l < mapLayerCount; l++) {
                const Layer& layer = road->cells[x][y][l];
                // The blocker tile is meant to have no picture, so it must skip the check for
                // visible pixels.
                if (layer.sheet == sheetEmpty || (layer.sheet == invisibleSheet && layer.tile == invisibleTile))
                    continue;
                if (layer.sheet == sheetComposite) {
                    // The ground is whole: no hole may show the clear canvas behind it.
                    for (int q : layer.quarters)
                        EXPECT_EQ(opaquePixels((q % quartersPerRow) * quarterSize, (q / quartersPerRow) * quarterSize,
                                               quarterSize),
                                  quarterSize * quarterSize)
                            << "piece " << q << " at " << x << "," << y;
                    continue;
                }
                // Column is the remainder and row the quotient of the tile number, counted from
                // the sheet's own corner within the tile set. One visible pixel is enough, since
                // overlays may be mostly clear.
                int ox = tileSheetOriginX[layer.sheet] + (layer.tile % sheetTilesPerRow) * tileSize;
                int oy = tileSheetOriginY[layer.sheet] + (layer.tile / sheetTilesPerRow) * tileSize;
                EXPECT_GT(opaquePixels(ox, oy, tileSize), 0)
                    << "sheet " << layer.sheet << " tile " << layer.tile << " at " << x << "," << y;
            }
}

TEST(MapGenerator, WritesTheSameBytesOnEveryRun)
{
    // Taken from the manifests, so files are compared under the same names that the build expects.
    std::vector<const char*> outputs;  // what the manifests say gen_map writes
    for (const GraphicEntry& e : graphicManifest)
        if (std::string(e.generator) == "gen_map") outputs.push_back(e.entry);
    for (const DataEntry& e : dataManifest)
        if (std::string(e.generator) == "gen_map") outputs.push_back(e.entry);
    // Stops the test if the generator's name no longer matches the manifest entries; the loops
    // below would otherwise compare nothing and pass.
    ASSERT_EQ(outputs.size(), 4u);
    std::string dirs[2];
    for (int run = 0; run < 2; run++) {
        char pattern[] = "/tmp/hollow-map-XXXXXX";
        // mkdtemp replaces the X characters in place and creates the folder, so it needs a
        // writable array, and each run needs a fresh one.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dirs[run] = pattern;
        std::string command = std::string(HOLLOW_CONTENT_DIR "/bin/gen_map ") + dirs[run] + " " + dirs[run] +
                              " /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    for (const char* name : outputs) {
        std::vector<uint8_t> a = readBytes(dirs[0] + "/" + name), b = readBytes(dirs[1] + "/" + name);
        // Two missing files both read as empty and would compare equal, so emptiness is ruled out
        // first.
        EXPECT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, b) << name;
        EXPECT_EQ(a, readBytes(filesDir + "/" + name)) << name << " differs from the built content";
    }
    EXPECT_EQ(readBytes(dirs[0] + "/map-preview.png"), readBytes(dirs[1] + "/map-preview.png"));
    for (const std::string& d : dirs) {
        // The files go before the folder, because std::remove takes away a directory only when it
        // is empty.
        for (const char* name : outputs) std::remove((d + "/" + name).c_str());
        std::remove((d + "/map-preview.png").c_str());
        std::remove(d.c_str());
    }
}

}  // namespace
