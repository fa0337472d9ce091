// Fuzz target: Road.ev as loadMapPoints reads it, then moves between the points
// it loaded on a small open map.
//
// Input: a flags byte (1 Road.ev present, 2 another entry first), then Road.ev.
#include <cmath>
#include <cstring>

#include "field/actors.h"
#include "field/map.h"
#include "field/movement.h"
#include "fuzz_support.h"
#include "resources/archive.h"
#include "resources/archive_build.h"
#include "field/map_point_format.h"
#include "field/map_points.h"

// A 4 × 4 map whose every cell is an ordinary tile open on all edges.
static void openSmallMap()
{
    std::memset(&tilePass, 0, sizeof tilePass);
    for (int e = 0; e < edgeCount; e++) tilePass.edge[1][1][e] = edgeOpen;
    mapWidth = 4;
    mapHeight = 4;
    for (int x = 0; x < 4; x++)
        for (int y = 0; y < 4; y++) {
            mapCells[x][y].layers[0] = MapLayer{1, 1, {0, 0, 0, 0}};
            mapCells[x][y].layers[1] = MapLayer{sheetEmpty, 0, {0, 0, 0, 0}};
            mapCells[x][y].layers[2] = MapLayer{sheetEmpty, 0, {0, 0, 0, 0}};
        }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterFuzzScratchDir();
    if (size < 1) return 0;
    int flags = data[0];
    std::vector<PackInput> entries;
    if (flags & 2) entries.push_back({"Road.map", std::vector<char>(70, '\x01')});
    if (flags & 1) entries.push_back({"Road.ev", std::vector<char>(data + 1, data + size)});
    if (!writeArchiveFile("Data.dat", entries).empty()) fuzzFail("cannot pack Data.dat");
    dataArchive = PackedArchive{};
    readArchiveDirectory(dataArchive, "Data.dat");

    mapPoints.clear();
    mapPoints["stale"] = MapPoint{1, 1, 1, 1};
    loadMapPoints();
    if (!(flags & 1) && !mapPoints.empty()) fuzzFail("points were loaded without a Road.ev");
    if (mapPoints.size() > 0x7FFF) fuzzFail("more points than the count can name");

    openSmallMap();
    std::vector<MapPoint> points;
    for (const auto& [name, p] : mapPoints) {
        if (name.size() > (size_t)mapPointNameMax) fuzzFail("a name longer than 19 bytes");
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.right) || !std::isfinite(p.bottom))
            fuzzFail("a point that is not finite");
        if (points.size() < 8) points.push_back(p);
    }
    // The way the script moves a member: stand on one point, walk to the next.
    for (size_t i = 0; i < points.size(); i++) {
        const MapPoint& from = points[i];
        const MapPoint& to = points[(i + 1) % points.size()];
        Actor actor{};
        setActorPosition(actor, from.x + 0.5f, from.y + 0.5f);
        moveActorTo(actor, to.x + 0.5f, to.y + 0.5f, 0.3f);
        queueActorMove(actor, from.x + 0.5f, from.y + 0.5f, 0.3f);
        for (int s = 0; s < 6 && actor.moving; s++) stepActor(actor);
    }
    return 0;
}
