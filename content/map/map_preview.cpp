// The map picture, composed as the game composes it, and the review preview:
// the picture at 2× with walls, closed edges, named points, areas and the patrol route.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>
#include <cstring>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "common/palette.h"
#include "map/map_gen.h"

// Composes the map from tile set pixels, then enlarges that picture and draws walls, edges, areas,
// points, route and legend over it. Nearly all drawing ends in this blend, which drops pixels
// outside the image, so the shape and text helpers can run over the border without checks of their
// own. Later drawing covers earlier drawing, so the order of calls in writeMapPreview decides what
// stays visible. Text needs the FreeType face that writeMapPreview opens and closes around the
// drawing.
static void blend(sf::Image& img, int x, int y, sf::Color c)
{
    if (x < 0 || y < 0 || x >= int(img.getSize().x) || y >= int(img.getSize().y) || c.a == 0) return;
    sf::Color d = pixelAt(img, unsigned(x), unsigned(y));
    float a = c.a / 255.0f, da = d.a / 255.0f;
    // Source-over blending with colour not premultiplied by alpha. Over an opaque pixel, a channel
    // of 200 at alpha 128 on 100 gives 150; over a fully transparent pixel the new colour and
    // alpha are taken unchanged.
    float oa = a + da * (1.0f - a);
    if (oa <= 0.0f) return;
    auto mixChannel = [&](uint8_t s, uint8_t t) {
        return uint8_t(std::lround((s * a + t * da * (1.0f - a)) / oa));
    };
    setPixelAt(img, unsigned(x), unsigned(y),
               sf::Color(mixChannel(c.r, d.r), mixChannel(c.g, d.g), mixChannel(c.b, d.b),
                         uint8_t(std::lround(oa * 255.0f))));
}

// Blends instead of copying, so transparent source pixels let lower layers show through. Only the
// destination is clipped; the source rectangle must lie inside src.
static void blit(sf::Image& dst, int dx, int dy, const sf::Image& src, int sx, int sy, int w, int h)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            blend(dst, dx + x, dy + y, pixelAt(src, unsigned(sx + x), unsigned(sy + y)));
}

void composeMapPicture(const sf::Image& tileSet, const RoadMap& map, const PassTable& pass, sf::Image& out)
{
    resizeImage(out, {unsigned(map.width * tileSize), unsigned(map.height * tileSize)}, sf::Color(255, 254, 255, 0));
    for (int y = 0; y < map.height; y++)
        for (int x = 0; x < map.width; x++)
            for (int layer = 0; layer < mapLayerCount; layer++) {
                const MapLayer& l = map.cells[x][y][layer];
                // Has to come before the pass table lookup, because an empty layer has no sheet to
                // index with.
                if (l.sheet == sheetEmpty) continue;
                if (pass.kind[l.sheet][l.tile] == tileHidden) continue;
                if (l.sheet == sheetComposite) {
                    for (int q = 0; q < 4; q++) {
                        int n = l.quarters[q];
                        // Quarters run 0 top left, 1 top right, 2 bottom left, 3 bottom right: q %
                        // 2 picks the column and q / 2 the row.
                        blit(out, x * tileSize + (q % 2) * quarterSize, y * tileSize + (q / 2) * quarterSize,
                             tileSet, tileSheetOriginX[0] + (n % quartersPerRow) * quarterSize,
                             tileSheetOriginY[0] + (n / quartersPerRow) * quarterSize, quarterSize, quarterSize);
                    }
                    continue;
                }
                if (l.sheet == invisibleSheet && l.tile == invisibleTile) continue;
                blit(out, x * tileSize, y * tileSize, tileSet,
                     tileSheetOriginX[l.sheet] + (l.tile % sheetTilesPerRow) * tileSize,
                     tileSheetOriginY[l.sheet] + (l.tile / sheetTilesPerRow) * tileSize, tileSize, tileSize);
            }
}

constexpr int previewScale = 2;
constexpr int previewCell  = tileSize * previewScale;
constexpr int legendHeight = 72;

// Tests pixel centres, hence the 0.5. The box is one pixel wider on each side to make up for the
// truncation to int.
static void dot(sf::Image& img, float cx, float cy, float r, sf::Color c)
{
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; y++)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; x++) {
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) blend(img, x, y, c);
        }
}

static void thickLine(sf::Image& img, float x0, float y0, float x1, float y1, float r, sf::Color c)
{
    float len = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
    // At least 1, so the division below is defined even for a line of no length. It also keeps
    // neighbouring dots less than a pixel apart: a length of 10.4 gives 11 steps and 12 dots.
    int steps = int(len) + 1;
    // Coverage mask first, so overlapping dots don't darken a translucent line.
    int minX = int(std::fmin(x0, x1) - r) - 1, minY = int(std::fmin(y0, y1) - r) - 1;
    // The span plus a radius at both ends, with spare pixels for rounding: from x 10 to 20 with r
    // = 3 the mask starts at 6 and is 19 wide.
    int w = int(std::fabs(x1 - x0) + 2 * r) + 3, h = int(std::fabs(y1 - y0) + 2 * r) + 3;
    std::vector<char> hit(size_t(w * h), 0);
    for (int s = 0; s <= steps; s++) {
        float cx = x0 + (x1 - x0) * s / steps, cy = y0 + (y1 - y0) * s / steps;
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; y++)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; x++) {
                float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
                int mx = x - minX, my = y - minY;
                if (dx * dx + dy * dy <= r * r && mx >= 0 && my >= 0 && mx < w && my < h)
                    hit[size_t(my * w + mx)] = 1;
            }
    }
    // Each marked pixel is blended exactly once, however many dots covered it.
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (hit[size_t(y * w + x)]) blend(img, minX + x, minY + y, c);
}

static void triangle(sf::Image& img, float ax, float ay, float bx, float by, float cx, float cy, sf::Color c)
{
    int x0 = int(std::fmin(ax, std::fmin(bx, cx))), x1 = int(std::fmax(ax, std::fmax(bx, cx))) + 1;
    int y0 = int(std::fmin(ay, std::fmin(by, cy))), y1 = int(std::fmax(ay, std::fmax(by, cy))) + 1;
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++) {
            float px = x + 0.5f, py = y + 0.5f;
            // Each value tells by its sign on which side of one edge the pixel centre lies. A
            // pixel is inside when the signs don't conflict, so the corners may come in either
            // turning direction, and a centre exactly on an edge counts as inside.
            float d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
            float d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
            float d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
            bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) blend(img, x, y, c);
        }
}

// (x, y) is the tip and (dx, dy) a direction of any length; a zero direction draws nothing. The
// base lies size pixels behind the tip and reaches 0.6 * size to each side: pointing right with
// size 14, its corners are at x - 14, y ± 8.4.
static void arrowHead(sf::Image& img, float x, float y, float dx, float dy, float size, sf::Color c)
{
    float len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0.0f) return;
    dx /= len;
    dy /= len;
    float bx = x - dx * size, by = y - dy * size;
    triangle(img, x, y, bx - dy * size * 0.6f, by + dx * size * 0.6f, bx + dy * size * 0.6f,
             by - dx * size * 0.6f, c);
}

// Both corners are included in the rectangle.
static void rectOutline(sf::Image& img, int x0, int y0, int x1, int y1, int thick, sf::Color c)
{
    for (int t = 0; t < thick; t++) {
        for (int x = x0; x <= x1; x++) {
            blend(img, x, y0 + t, c);
            blend(img, x, y1 - t, c);
        }
        // The sides start below the top bars and end above the bottom ones, so translucent corners
        // aren't blended twice.
        for (int y = y0 + thick; y <= y1 - thick; y++) {
            blend(img, x0 + t, y, c);
            blend(img, x1 - t, y, c);
        }
    }
}

struct Font {
    FT_Library library;
    FT_Face face;
};

// Adds up the advances, which FreeType gives in 1/64 pixel, hence the shift by 6. The text is read
// byte by byte as character codes, and a character that fails to load adds nothing. The rounding
// matches drawGlyphs, so the plate in label fits the text.
static int textWidth(Font& f, const char* text)
{
    int w = 0;
    for (const char* p = text; *p; p++)
        if (FT_Load_Char(f.face, FT_ULong(static_cast<unsigned char>(*p)), FT_LOAD_DEFAULT) == 0)
            w += int(f.face->glyph->advance.x >> 6);
    return w;
}

static void drawGlyphs(sf::Image& img, Font& f, int x, int baseline, const char* text, sf::Color c)
{
    for (const char* p = text; *p; p++) {
        if (FT_Load_Char(f.face, FT_ULong(static_cast<unsigned char>(*p)), FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = f.face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; row++)
            for (unsigned col = 0; col < g->bitmap.width; col++) {
                // Rows are pitch bytes apart, which need not equal the glyph's width.
                uint8_t cover = g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col];
                if (cover == 0) continue;
                // bitmap_top counts upwards from the baseline while image rows count downwards, so
                // it is subtracted. Coverage scales the alpha to smooth the edges: alpha 235 at
                // coverage 128 becomes 117.
                blend(img, x + g->bitmap_left + int(col), baseline - g->bitmap_top + int(row),
                      sf::Color(c.r, c.g, c.b, uint8_t(c.a * cover / 255)));
            }
        x += int(g->advance.x >> 6);
    }
}

// A label on a dark plate so it reads over any ground.
static void label(sf::Image& img, Font& f, int x, int y, const char* text, sf::Color c)
{
    int w = textWidth(f, text);
    // y is the baseline: the plate reaches 14 pixels above it and 4 below, sized for the 15-pixel
    // font set in writeMapPreview.
    for (int j = y - 14; j < y + 5; j++)
        for (int i = x - 3; i < x + w + 3; i++) blend(img, i, j, sf::Color(24, 20, 34, 180));
    drawGlyphs(img, f, x, y, text, c);
}

// One wall tile on any layer is enough. Tiles that composeMapPicture leaves out count as well, so
// the hatch also shows walls that can't be seen in the picture.
static bool isWallCell(const RoadMap& map, const PassTable& pass, int x, int y)
{
    for (int l = 0; l < mapLayerCount; l++) {
        const MapLayer& m = map.cells[x][y][l];
        if (m.sheet != sheetEmpty && pass.kind[m.sheet][m.tile] == tileWall) return true;
    }
    return false;
}

// Like isWallCell, a single layer closing edge e closes it for the whole cell.
static bool edgeClosedAt(const RoadMap& map, const PassTable& pass, int x, int y, int e)
{
    for (int l = 0; l < mapLayerCount; l++) {
        const MapLayer& m = map.cells[x][y][l];
        if (m.sheet != sheetEmpty && pass.edge[m.sheet][m.tile][e] == edgeClosed) return true;
    }
    return false;
}

// Returns the first match, or null when no point has that name; drawRoute relies on the null to
// skip gaps.
static const NamedPoint* pointNamed(const char* name)
{
    for (int i = 0; i < roadPointCount; i++)
        if (std::strcmp(roadPoints[i].name, name) == 0) return &roadPoints[i];
    return nullptr;
}

static void drawHints(sf::Image& img, const RoadMap& map, const PassTable& pass)
{
    const sf::Color wallHatch(235, 40, 60, 120), blockerHatch(255, 150, 0, 220), edgeBar(240, 30, 50, 230);
    for (int y = 0; y < map.height; y++)
        for (int x = 0; x < map.width; x++) {
            bool blocker = x == treeBlockerColumn && y >= treeBlockerTopRow &&
                           y < treeBlockerTopRow + treeBlockerRows;
            // Stripes two pixels wide along the diagonals where i + j is constant. They repeat
            // every 16 pixels, or every 8 for the tree blocker, which is hatched only where its
            // cells really are walls.
            if (isWallCell(map, pass, x, y))
                for (int j = 0; j < previewCell; j++)
                    for (int i = 0; i < previewCell; i++)
                        if ((i + j) % (blocker ? 8 : 16) < 2)
                            blend(img, x * previewCell + i, y * previewCell + j, blocker ? blockerHatch : wallHatch);
            int px = x * previewCell, py = y * previewCell;
            // With opposite sides four pixels apart and a thickness of 2, the outline has no
            // hollow middle, so each call yields a solid four-pixel bar just inside the cell.
            if (edgeClosedAt(map, pass, x, y, edgeBottom)) rectOutline(img, px, py + previewCell - 4, px + previewCell - 1, py + previewCell - 1, 2, edgeBar);
            if (edgeClosedAt(map, pass, x, y, edgeTop)) rectOutline(img, px, py, px + previewCell - 1, py + 3, 2, edgeBar);
            if (edgeClosedAt(map, pass, x, y, edgeLeft)) rectOutline(img, px, py, px + 3, py + previewCell - 1, 2, edgeBar);
            if (edgeClosedAt(map, pass, x, y, edgeRight)) rectOutline(img, px + previewCell - 4, py, px + previewCell - 1, py + previewCell - 1, 2, edgeBar);
        }
}

static void drawRoute(sf::Image& img, Font& font)
{
    const sf::Color routeInk(255, 220, 60, 235), routeShadow(30, 20, 40, 170);
    char name[16];
    for (int k = 1; k < 6; k++) {
        std::snprintf(name, sizeof name, "boss_%d", k);
        const NamedPoint* a = pointNamed(name);
        std::snprintf(name, sizeof name, "boss_%d", k + 1);
        const NamedPoint* b = pointNamed(name);
        // A missing point drops only the legs that touch it; the rest of the route is still drawn.
        if (!a || !b) continue;
        float ax = (a->x + 0.5f) * previewCell, ay = (a->y + 0.5f) * previewCell;
        float bx = (b->x + 0.5f) * previewCell, by = (b->y + 0.5f) * previewCell;
        // The shadow is wider, shifted by two pixels and drawn first, so the bright line lies on
        // top of it.
        thickLine(img, ax + 2, ay + 2, bx + 2, by + 2, 4.0f, routeShadow);
        thickLine(img, ax, ay, bx, by, 3.0f, routeInk);
        // Out along the leg and back: one head each way, either side of the middle.
        float mx = (ax + bx) / 2, my = (ay + by) / 2, dx = bx - ax, dy = by - ay;
        float len = std::sqrt(dx * dx + dy * dy);
        // Moves 22 pixels along the leg from its middle. The heads are 14 long, so their bases
        // stay 8 pixels from the middle and leave a gap of 16 between them.
        float ox = dx / len * 22.0f, oy = dy / len * 22.0f;
        arrowHead(img, mx + ox, my + oy, dx, dy, 14.0f, routeInk);
        arrowHead(img, mx - ox, my - oy, -dx, -dy, 14.0f, sf::Color(255, 160, 40, 235));
    }
    // A second pass, so that markers and labels cover the ends of all the legs.
    for (int k = 1; k <= 6; k++) {
        std::snprintf(name, sizeof name, "boss_%d", k);
        const NamedPoint* p = pointNamed(name);
        if (!p) continue;
        float cx = (p->x + 0.5f) * previewCell, cy = (p->y + 0.5f) * previewCell;
        dot(img, cx, cy, 9.0f, pal::outline);
        dot(img, cx, cy, 7.0f, routeInk);
        label(img, font, int(cx) + 12, int(cy) - 8, name, pal::halo);
    }
}

static void drawPointsAndAreas(sf::Image& img, Font& font)
{
    const sf::Color startInk(120, 236, 255), objectInk(255, 140, 220), areaInk(140, 255, 140);
    for (int i = 0; i < roadPointCount; i++) {
        const NamedPoint& p = roadPoints[i];
        // Patrol points are left to drawRoute, which gives them their own markers.
        if (std::strncmp(p.name, "boss_", 5) == 0) continue;
        if (p.isRect) {
            int x0 = int(p.x * previewCell), y0 = int(p.y * previewCell);
            // The last cell belongs to the area, so one is added before scaling: cells 3 to 5
            // cover pixels 3 * previewCell to 6 * previewCell - 1.
            int x1 = int((p.right + 1) * previewCell) - 1, y1 = int((p.bottom + 1) * previewCell) - 1;
            rectOutline(img, x0 + 1, y0 + 1, x1 + 1, y1 + 1, 3, sf::Color(20, 30, 20, 160));
            rectOutline(img, x0, y0, x1, y1, 3, areaInk);
            for (int y = y0; y <= y1; y++)
                for (int x = x0; x <= x1; x++)
                    if ((x + y) % 6 == 0) blend(img, x, y, sf::Color(areaInk.r, areaInk.g, areaInk.b, 60));
            label(img, font, x0 + 6, y1 - 6, p.name, areaInk);
            continue;
        }
        // The name's prefix alone decides between the object and start point colours.
        bool object = std::strncmp(p.name, "obj_", 4) == 0;
        float cx = (p.x + 0.5f) * previewCell, cy = (p.y + 0.5f) * previewCell;
        dot(img, cx, cy, 8.0f, pal::outline);
        dot(img, cx, cy, 6.0f, object ? objectInk : startInk);
        label(img, font, int(cx) - textWidth(font, p.name) / 2, int(cy) + 26, p.name, object ? objectInk : startInk);
    }
}

static void drawLegend(sf::Image& img, Font& font, int top)
{
    // Overwrites instead of blending, which removes any label or marker that ran below the map.
    // The legend must therefore be drawn after the map's own marks.
    for (int y = top; y < int(img.getSize().y); y++)
        for (int x = 0; x < int(img.getSize().x); x++) setPixelAt(img, unsigned(x), unsigned(y), pal::uiFill);
    int y = top + 28;
    dot(img, 20, float(y - 5), 7.0f, sf::Color(255, 220, 60));
    label(img, font, 34, y, "boss patrol boss_1..boss_6 and back", sf::Color(255, 220, 60));
    dot(img, 380, float(y - 5), 6.0f, sf::Color(120, 236, 255));
    label(img, font, 394, y, "start points", sf::Color(120, 236, 255));
    dot(img, 540, float(y - 5), 6.0f, sf::Color(255, 140, 220));
    label(img, font, 554, y, "map objects (picture's top left at the dot)", sf::Color(255, 140, 220));
    y += 28;
    rectOutline(img, 12, y - 14, 28, y + 2, 3, sf::Color(140, 255, 140));
    label(img, font, 34, y, "trigger areas", sf::Color(140, 255, 140));
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++)
            if ((i + j) % 8 < 2) blend(img, 200 + i, y - 14 + j, sf::Color(235, 40, 60));
    label(img, font, 224, y, "red hatch: wall   red bar: closed edge   orange hatch: tree blocker",
          sf::Color(255, 170, 170));
}

// mapPicture must be the unscaled result of composeMapPicture for this same map, since its pixels
// are read by the map's size without a check. On failure the reason is left in error.
bool writeMapPreview(const sf::Image& mapPicture, const RoadMap& map, const PassTable& pass,
                     const char* fontPath, const std::string& outPath, std::string& error)
{
    Font font;
    if (FT_Init_FreeType(&font.library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    if (FT_New_Face(font.library, fontPath, 0, &font.face) != 0) {
        // The library is already running here, so it has to be released before this early return.
        FT_Done_FreeType(font.library);
        error = std::string("cannot open the font ") + fontPath;
        return false;
    }
    // A width of 0 tells FreeType to use the same value as the height.
    FT_Set_Pixel_Sizes(font.face, 0, 15);

    int mapW = map.width * previewCell, mapH = map.height * previewCell;
    sf::Image img;
    // The opaque fill makes the finished preview opaque and shows as dark ground wherever the map
    // picture is transparent.
    resizeImage(img, {unsigned(mapW), unsigned(mapH + legendHeight)}, pal::outline);
    // Enlarges without smoothing: columns 10 and 11 both read source column 5, so pixel edges stay
    // sharp.
    for (int y = 0; y < mapH; y++)
        for (int x = 0; x < mapW; x++)
            blend(img, x, y, pixelAt(mapPicture, unsigned(x / previewScale), unsigned(y / previewScale)));
    drawHints(img, map, pass);
    drawPointsAndAreas(img, font);
    drawRoute(img, font);
    drawLegend(img, font, mapH);

    // All text is drawn by now. The face goes first because it belongs to the library, and both
    // are freed before saving, so a failed save needs no cleanup.
    FT_Done_Face(font.face);
    FT_Done_FreeType(font.library);
    if (!img.saveToFile(outPath)) {
        error = "cannot write " + outPath;
        return false;
    }
    return true;
}
