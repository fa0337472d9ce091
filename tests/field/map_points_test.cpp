// Named map points: reading Road.ev, malformed files, and lookups of missing names.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text.h"
#include "field/field_fixture.h"
#include "resources/archive.h"
#include "field/map_points.h"
#include "support/test_support.h"

namespace {

using fieldfix::PointRecord;
using fieldfix::pointBytes;

// Packs point records as the Road.ev entry of a Data.dat, loads them with loadMapPoints and checks
// the global mapPoints table by name. The directory must be read after packing and before loading,
// which packPoints does. Several tests first put an "old" point in the table, because a load
// replaces the earlier contents even when it finds no usable record; only a data file that cannot
// be opened leaves them in place. The last test covers mapPointFor, which adds the names it does
// not find.
class MapPointsTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override
    {
        mapPoints.clear();
        dataArchive = PackedArchive{};
    }

    // Road.ev between two other entries, so reading past it would show.
    void packPoints(const std::vector<char>& points)
    {
        // The entry after Road.ev is filled with point data too, so a loader running past the end
        // would add a name that no test expects.
        std::vector<char> after = pointBytes(1, {{"stray", 9, 9, 9, 9}});
        packArchive("Data.dat", {{"MapPass.dat", std::vector<char>(64, 1)}, {"Road.ev", points}, {"Road.map", after}});
        readArchiveDirectory(dataArchive, "Data.dat");
    }
};

TEST_F(MapPointsTest, RecordsAreReadByName)
{
    std::string water = sjis("水");
    // The values include a negative fraction, and the last name is not ASCII, so it must survive
    // the XOR with the name key unchanged.
    packPoints(pointBytes(3, {{"slime_a", 9, 11, 9, 11}, {"rect_tree", 6, 11, 6, 13}, {water, -1.5f, 2, 15, 4}}));
    loadMapPoints();
    ASSERT_EQ(mapPoints.size(), 3u);
    const MapPoint& p = mapPoints.at("rect_tree");
    EXPECT_FLOAT_EQ(p.x, 6);
    EXPECT_FLOAT_EQ(p.y, 11);
    EXPECT_FLOAT_EQ(p.right, 6);
    EXPECT_FLOAT_EQ(p.bottom, 13);
    EXPECT_FLOAT_EQ(mapPoints.at(water).x, -1.5f) << "Shift-JIS names, byte for byte";
}

// A NaN or an infinity in any of a record's four values drops the record, so
// its name reads as a missing one; finite values stay, however far off the map.
TEST_F(MapPointsTest, RecordsHoldingNonFiniteValuesAreDropped)
{
    const float inf = INFINITY;
    const float nan = NAN;
    // The first four records put a bad value in each of the four fields in turn. "far" is beyond
    // the range of a 32-bit integer but finite, so it stays.
    packPoints(pointBytes(7, {{"nan_x", nan, 1, 1, 1},
                              {"inf_y", 1, inf, 1, 1},
                              {"ninf_right", 1, 1, -inf, 1},
                              {"nan_bottom", 1, 1, 1, nan},
                              {"far", 3e9f, -3e9f, 1e38f, -1e38f},
                              {"kept", 2, 3, 2, 3},
                              {"kept", nan, 0, 0, 0}}));  // a bad later record does not replace a good one
    loadMapPoints();
    // Only "far" and "kept" remain out of seven records; a dropped record does not stop the ones
    // after it from loading.
    EXPECT_EQ(mapPoints.size(), 2u);
    for (const char* dropped : {"nan_x", "inf_y", "ninf_right", "nan_bottom"})
        EXPECT_EQ(mapPoints.count(dropped), 0u) << dropped;
    EXPECT_FLOAT_EQ(mapPoints.at("far").x, 3e9f);
    EXPECT_FLOAT_EQ(mapPoints.at("far").bottom, -1e38f);
    EXPECT_FLOAT_EQ(mapPoints.at("kept").x, 2);
}

TEST_F(MapPointsTest, LaterRecordReplacesAnEarlierOneOfTheSameName)
{
    packPoints(pointBytes(2, {{"boss_1", 1, 1, 1, 1}, {"boss_1", 8, 8, 8, 8}}));
    loadMapPoints();
    ASSERT_EQ(mapPoints.size(), 1u);
    EXPECT_FLOAT_EQ(mapPoints.at("boss_1").x, 8);
}

TEST_F(MapPointsTest, NamesAreAlwaysCutWithinTheirTwentyBytes)
{
    std::string nineteen(19, 'n');
    std::string twenty(20, 't');  // no NUL left in the file
    // The 19-letter name is followed by one NUL and comes back whole. The 20-letter one fills its
    // field, so it loses its last letter instead of running on into the next bytes.
    packPoints(pointBytes(2, {{nineteen, 1, 2, 3, 4}, {twenty, 5, 6, 7, 8}}));
    loadMapPoints();
    ASSERT_EQ(mapPoints.size(), 2u);
    EXPECT_EQ(mapPoints.count(nineteen), 1u);
    EXPECT_EQ(mapPoints.count(twenty.substr(0, 19)), 1u);
    EXPECT_FLOAT_EQ(mapPoints.at(twenty.substr(0, 19)).x, 5);
}

struct CountCase {
    const char* what;
    std::vector<char> bytes;
    std::vector<std::string> names;  // what the table holds afterwards
};

// `drop` must not exceed the size, or the unsigned subtraction wraps to a huge length.
std::vector<char> cut(std::vector<char> bytes, size_t drop)
{
    bytes.resize(bytes.size() - drop);
    return bytes;
}

TEST_F(MapPointsTest, CountsAndTruncationKeepOnlyCompleteRecords)
{
    // A record is four floats and 20 name bytes, 36 in all, so three records and the count make
    // 110 bytes. Cut to 109, only two records are complete and "c" is left out. The count can
    // lower the number of records read but never raise it past what the entry holds.
    std::vector<PointRecord> three = {{"a", 1, 1, 1, 1}, {"b", 2, 2, 2, 2}, {"c", 3, 3, 3, 3}};
    // clang-format off
    const CountCase cases[] = {
        {"the count as written",                pointBytes(3, three),             {"a", "b", "c"}},
        {"a count below the records",           pointBytes(2, three),             {"a", "b"}},
        {"a count of zero",                     pointBytes(0, three),             {}},
        {"a negative count",                    pointBytes(-5, three),            {}},
        {"0x8000 reads as negative",            pointBytes(0x8000, three),        {}},
        {"a count beyond the entry",            pointBytes(40, three),            {"a", "b", "c"}},
        {"the last record cut by one byte",     cut(pointBytes(3, three), 1),     {"a", "b"}},
        {"only the count",                      pointBytes(3, {}),                {}},
        {"half a count",                        {3},                              {}},
        {"an empty entry",                      {},                               {}},
    };
    // clang-format on
    for (const CountCase& c : cases) {
        mapPoints.clear();
        // Must be gone after each case, even with a zero count or an empty entry.
        mapPoints["old"] = MapPoint{1, 1, 1, 1};
        packPoints(c.bytes);
        loadMapPoints();
        std::vector<std::string> names;
        for (const auto& entry : mapPoints) names.push_back(entry.first);
        EXPECT_EQ(names, c.names) << c.what;
    }
}

TEST_F(MapPointsTest, ArchiveWithoutTheEntryLeavesTheTableEmpty)
{
    mapPoints["old"] = MapPoint{1, 1, 1, 1};
    // The first entry is well-formed point data: the directory's fallback would accept it.
    packArchive("Data.dat", {{"Other.dat", pointBytes(1, {{"impostor", 4, 4, 4, 4}})}, {"Road.map", {}}});
    readArchiveDirectory(dataArchive, "Data.dat");
    loadMapPoints();
    EXPECT_TRUE(mapPoints.empty());
}

TEST_F(MapPointsTest, UnreadableDataFileKeepsTheTable)
{
    mapPoints["old"] = MapPoint{1, 2, 3, 4};
    packPoints(pointBytes(1, {{"new", 5, 5, 5, 5}}));
    // The directory is already in memory and still lists Road.ev, so the load gets as far as
    // opening the file and fails there. The old table has to survive that, and "new" must not
    // appear.
    std::remove("Data.dat");
    loadMapPoints();
    ASSERT_EQ(mapPoints.size(), 1u);
    EXPECT_FLOAT_EQ(mapPoints.at("old").bottom, 4);
}

TEST_F(MapPointsTest, MissingNameYieldsAndAddsAZeroPoint)
{
    mapPoints["boss_2"] = MapPoint{11, 8, 11, 8};
    // The result is a reference to a new zero point stored in the table, which is why the size
    // below goes from 1 to 2. Looking up a misspelt name therefore succeeds quietly and yields (0,
    // 0).
    MapPoint& missing = mapPointFor("boss_7");
    EXPECT_FLOAT_EQ(missing.x, 0);
    EXPECT_FLOAT_EQ(missing.y, 0);
    EXPECT_FLOAT_EQ(missing.right, 0);
    EXPECT_FLOAT_EQ(missing.bottom, 0);
    EXPECT_EQ(mapPoints.size(), 2u);
    EXPECT_FLOAT_EQ(mapPointFor("boss_2").x, 11);
}

}  // namespace
