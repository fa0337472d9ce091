// The cell grids the game cuts from each picture, drawn over the contact sheet.
#include "review/review.h"

#include <cstring>

// One gridded region of a picture; a region size of -1 reaches the picture's
// edge, a cell size of -1 spans the whole region.
struct GridRegion {
    const char* file;
    int x, y, w, h;       // region in picture pixels
    int cellW, cellH;     // pixels
    sf::Color colour;
};

const sf::Color gridSmall (255, 64, 200, 150);   // 32 x 32 and 16 x 16 cells
const sf::Color gridAttack(64, 230, 255, 170);   // 40 x 32 attack cells
const sf::Color gridLarge (255, 220, 64, 170);   // boss, face and talk cells

const GridRegion gridRegions[] = {
    {"mstn_set_slime.png",   0,   0,  -1,  -1,  32,  32, gridSmall},
    {"mstn_set_eye.png",     0,   0,  -1,  -1,  32,  32, gridSmall},
    {"mstn_set_flame.png",   0,   0,  -1, 128,  32,  32, gridSmall},   // walking
    {"mstn_set_flame.png",   0, 128, 200, 128,  40,  32, gridAttack},  // attack: 5 frames x 4 directions
    {"mstn_set_flame.png", 200, 128,  -1, 128,  32,  32, gridSmall},
    {"mstn_set_flame.png",   0, 256,  -1,  -1,  32,  32, gridSmall},
    {"mstn_golem_c.png",     0,   0,  -1, 384,  96,  96, gridLarge},   // walking
    {"mstn_golem_c.png",     0, 384,  -1,  -1, 120,  96, gridAttack},  // attack
    {"mstn_face.png",        0,   0,  -1,  -1, 200, 160, gridLarge},
    {"mstn_face_motion.png", 0,   0,  -1,  -1, 200, 160, gridLarge},
    {"window_talk.png",      0,   0,  -1,  -1, 480, 160, gridLarge},
    {"window.png",           4,   4, 632, 632,  -1,  -1, gridAttack},  // inside the 4-pixel border
    {"TileSet.png",          0,   0, 512, 512,  16,  16, gridSmall},   // sheet 0
    {"TileSet.png",        512,   0,  -1, 512,  32,  32, gridSmall},
    {"TileSet.png",          0, 512,  -1,  -1,  32,  32, gridSmall},
};
const int gridRegionCount = sizeof(gridRegions) / sizeof(gridRegions[0]);

void drawCellGrids(sf::Image& sheet, const std::string& fileName, sf::Vector2u size, int x, int y, int scale) {
    for (int i = 0; i < gridRegionCount; ++i) {
        const GridRegion& g = gridRegions[i];
        if (fileName != g.file)
            continue;
        int w = g.w < 0 ? int(size.x) - g.x : g.w, h = g.h < 0 ? int(size.y) - g.y : g.h;
        int cw = g.cellW < 0 ? w : g.cellW, ch = g.cellH < 0 ? h : g.cellH;
        if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0)
            continue;
        // Lines at every cell boundary, including the region's far edges.
        for (int cx = 0; cx <= w; cx += cw)
            for (int py = 0; py < h * scale; ++py)
                blendOnto(sheet, x + (g.x + cx) * scale - (cx == w ? 1 : 0), y + g.y * scale + py, g.colour);
        for (int cy = 0; cy <= h; cy += ch)
            for (int px = 0; px < w * scale; ++px)
                blendOnto(sheet, x + g.x * scale + px, y + (g.y + cy) * scale - (cy == h ? 1 : 0), g.colour);
    }
}
