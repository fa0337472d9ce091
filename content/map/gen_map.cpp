// gen_map: paints the tile set and writes the road map, its pass table and its
// named points; run as gen_map FILES_DIR REVIEW_DIR FONT.
#include <cstdio>
#include <cstring>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "common/palette.h"
#include "map/map_gen.h"
#include "field/map_point_format.h"

// Paints the tile set, builds the map and its pass table, then writes four output files and a
// preview drawn from the same in-memory data. The layout and the point names are checked before
// the first write, so a malformed map leaves the old files as they were. The exit status is 2 for
// a wrong argument count, 1 for a failed step and 0 on success.
static RoadMap roadMap;  // large; kept out of the stack
static PassTable passTable;

// Must pass before pointFileImage runs, since that copies at most mapPointNameMax characters and
// would cut a longer name silently.
static bool pointsFit(std::string& error)
{
    for (int i = 0; i < roadPointCount; i++)
        if (std::strlen(roadPoints[i].name) > size_t(mapPointNameMax)) {
            error = std::string("point name too long: ") + roadPoints[i].name;
            return false;
        }
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_map FILES_DIR REVIEW_DIR FONT\n");
        return 2;
    }
    std::string files = argv[1], review = argv[2], error;

    sf::Image tileSet;
    resizeImage(tileSet, {unsigned(tileSetWidth), unsigned(tileSetHeight)}, pal::clear);
    paintTerrainPieces(tileSet);
    paintSheetTiles(tileSet);

    if (!buildRoadMap(roadMap, error) || !pointsFit(error)) {
        std::fprintf(stderr, "gen_map: %s\n", error.c_str());
        return 1;
    }
    buildPassTable(passTable);

    bool ok = tileSet.saveToFile(files + "/TileSet.png");
    // The call stands left of "&& ok" so that each file is still attempted after an earlier one
    // failed.
    ok = writeBytes(files + "/MapPass.dat", passFileImage(passTable)) && ok;
    ok = writeBytes(files + "/Road.map", roadMapFileImage(roadMap)) && ok;
    ok = writeBytes(files + "/Road.ev", pointFileImage()) && ok;
    if (!ok) {
        std::fprintf(stderr, "gen_map: could not write every file into %s\n", files.c_str());
        return 1;
    }

    sf::Image picture;
    composeMapPicture(tileSet, roadMap, passTable, picture);
    if (!writeMapPreview(picture, roadMap, passTable, argv[3], review + "/map-preview.png", error)) {
        std::fprintf(stderr, "gen_map: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
