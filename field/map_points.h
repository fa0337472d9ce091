// Named map points of Road.ev: positions and rectangles by name.
#pragma once
#include <map>
#include <string>

// Cell indices (tiles); a point uses x and y, a rectangle covers x..right + 1, y..bottom + 1.
struct MapPoint {
    float x;
    float y;
    float right;
    float bottom;
};

// Keyed by the Shift-JIS name; read at loading, alive for the run.
extern std::map<std::string, MapPoint> mapPoints;

// Reads "Road.ev" of dataArchive. A data file that cannot be opened keeps the
// table; an archive without that entry, or a count of 0 or less, empties it;
// a truncated entry keeps its complete records; a record holding a NaN or an
// infinity is dropped.
void loadMapPoints();

// The point under `name`; a name not in the table gets (0, 0, 0, 0).
MapPoint& mapPointFor(const std::string& name);
