// Fuzz target: MapPass.dat and Road.map from one Data.dat, loaded as the game
// loads them, then every step the loaded map can be asked about.
//
// Input: a flags byte (1 MapPass.dat present, 2 Road.map present, 4 another
// entry first), a 16-bit little-endian length of the MapPass.dat part, that
// part, and Road.map's bytes after it.
#include <climits>
#include <cmath>
#include <cstring>

#include "field/actors.h"
#include "field/map.h"
#include "field/movement.h"
#include "fuzz_support.h"
#include "resources/archive.h"
#include "resources/archive_build.h"

// Packs the input's parts into Data.dat, reads its directory into the global dataArchive and runs
// the two loaders on it. The pass table and map size get known values first, so the checks can
// tell what happened when an entry was absent. Steps are then queried in and around the map and at
// extreme coordinates, where actors are moved too; those results are ignored, so only a crash or
// sanitizer report counts.
static void checkSteps(float x, float y)
{
    const float d = 0.25f;
    stepAllowed(x, y, -d, 0.0f, wayLeft);
    stepAllowed(x, y, d, 0.0f, wayRight);
    stepAllowed(x, y, 0.0f, -d, wayUp);
    stepAllowed(x, y, 0.0f, d, wayDown);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    enterFuzzScratchDir();
    if (size < 3) return 0;
    int flags = data[0];
    // Bytes 0x05 0x01 give 5 + 256 = 261.
    size_t passLength = (size_t)(data[1] | data[2] << 8);
    data += 3;
    size -= 3;
    // Clamping keeps the split inside the input; Road.map's part is then empty.
    if (passLength > size) passLength = size;

    std::vector<PackInput> entries;
    // Takes index 0, which findArchiveEntry also returns for a missing name, so a loader that took
    // that index unchecked would read these bytes.
    if (flags & 4) entries.push_back({"Other.bin", std::vector<char>(40, '\x03')});
    if (flags & 1) entries.push_back({"MapPass.dat", std::vector<char>(data, data + passLength)});
    if (flags & 2) entries.push_back({"Road.map", std::vector<char>(data + passLength, data + size)});
    if (flags & 8) entries.push_back({"Road.ev", std::vector<char>(2, '\0')});
    if (!writeArchiveFile("Data.dat", entries).empty()) fuzzFail("cannot pack Data.dat");
    dataArchive = PackedArchive{};
    readArchiveDirectory(dataArchive, "Data.dat");

    std::memset(&tilePass, 0xA5, sizeof tilePass);
    // Non-zero, so the later test for 0 passes only if loadRoadMap reset the size.
    mapWidth = 7;
    mapHeight = 7;
    loadTilePass();
    loadRoadMap();

    if (!(flags & 1)) {
        const unsigned char* table = (const unsigned char*)&tilePass;
        for (size_t i = 0; i < sizeof tilePass; i++)
            if (table[i] != 0xA5) fuzzFail("the pass table changed without a MapPass.dat");
    }
    if (!(flags & 2) && (mapWidth != 0 || mapHeight != 0)) fuzzFail("a map was loaded without a Road.map");
    if (mapWidth < 0 || mapWidth > mapMaxColumns || mapHeight < 0 || mapHeight > mapMaxRows)
        fuzzFail("map size outside 0..30");
    for (int x = 0; x < mapWidth; x++)
        for (int y = 0; y < mapHeight; y++)
            for (const MapLayer& layer : mapCells[x][y].layers)
                if (layer.sheet != sheetEmpty && !layerInUse(layer)) fuzzFail("a layer the tables cannot hold");

    for (int x = -1; x <= mapWidth; x++)
        for (int y = -1; y <= mapHeight; y++) {
            checkSteps((float)x + 0.5f, (float)y + 0.5f);
            // Near the lower left corner a 0.25 step crosses a cell edge: 0.05 - 0.25 = -0.2 and
            // 0.95 + 0.25 = 1.2. From the centre it stays inside.
            checkSteps((float)x + 0.05f, (float)y + 0.95f);
        }
    // (float)INT_MAX rounds up to 2147483648, which no int holds; 2147483520 is the largest float
    // below it.
    const float far[] = {3e9f, -3e9f, 1e38f, -1e38f, (float)INT_MAX, (float)INT_MIN, 2147483520.0f,
                         INFINITY, -INFINITY, NAN};
    for (float v : far) {
        checkSteps(v, 1.5f);
        checkSteps(1.5f, v);
        checkSteps(v, v);
        Actor actor{};
        setActorPosition(actor, v, 0.5f);
        moveActorTo(actor, 2.5f, 2.5f, 0.2f);
        for (int i = 0; i < 3; i++) stepActor(actor);
    }
    return 0;
}
