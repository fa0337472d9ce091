// Named map points of Road.ev: positions and rectangles by name.
#include "field/map_points.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/data_problems.h"
#include "base/little_endian.h"
#include "resources/archive.h"
#include "field/map_point_format.h"

std::map<std::string, MapPoint> mapPoints;

static float floatAt(const unsigned char* p)
{
    uint32_t bits = readUint32LE(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void loadMapPoints()
{
    FILE* file = openArchiveFile(dataArchive);
    if (file == nullptr) return;
    std::vector<char> entry;
    if (archiveHasEntry(dataArchive, "Road.ev"))  // not entry 0 in its place
        entry = readArchiveEntryFrom(file, dataArchive, findArchiveEntry(dataArchive, "Road.ev"));
    std::fclose(file);

    mapPoints.clear();
    const bool present = archiveHasEntry(dataArchive, "Road.ev");
    if (entry.size() < (size_t)mapPointCountBytes) {
        if (present) noteDataProblem(problemUndecodable, dataArchive.path, "Road.ev");
        return;
    }
    const unsigned char* bytes = (const unsigned char*)entry.data();
    int count = readInt16LE(bytes);
    int complete = (int)((entry.size() - mapPointCountBytes) / mapPointRecordBytes);
    if (count < 0 || count > complete) noteDataProblem(problemUndecodable, dataArchive.path, "Road.ev");
    if (count > complete) count = complete;
    for (int k = 0; k < count; k++) {
        const unsigned char* record = bytes + mapPointCountBytes + (size_t)k * mapPointRecordBytes;
        MapPoint point{floatAt(record), floatAt(record + 4), floatAt(record + 8), floatAt(record + 12)};
        // NaN or an infinity places nothing anywhere: the record is dropped, so its
        // name reads as a missing one. Finite values stay, however far off the map.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.right) ||
            !std::isfinite(point.bottom))
            continue;
        char name[mapPointNameBytes];
        for (int b = 0; b < mapPointNameBytes; b++) name[b] = (char)(record[mapPointValueBytes + b] ^ mapPointNameKey);
        name[mapPointNameMax] = '\0';  // a name without its NUL is cut at 19 bytes
        mapPoints[name] = point;
    }
}

MapPoint& mapPointFor(const std::string& name)
{
    return mapPoints[name];
}
