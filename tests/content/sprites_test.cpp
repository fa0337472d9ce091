// Generated sprite pictures: sizes, the cells the game cuts, flash silhouettes,
// particle origins, the map objects' fit, and byte-identical regeneration.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "field/map_point_format.h"

namespace {

const char* const fontPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";

std::string spritePath(const std::string& name) { return std::string(HOLLOW_CONTENT_DIR) + "/files/" + name; }

// Uses EXPECT because ASSERT needs a function that returns void. After a failed load the caller
// still gets an image, an empty one, and goes on with it.
sf::Image loadPicture(const std::string& name) {
    sf::Image image;
    EXPECT_TRUE(image.loadFromFile(spritePath(name))) << name;
    return image;
}

struct Box {
    int x, y, w, h;
};

// Counts any non-zero alpha, so faint antialiased pixels count as well. The box is not clipped
// here; callers keep it inside the picture.
int opaqueCount(const sf::Image& image, Box b) {
    int n = 0;
    for (int y = b.y; y < b.y + b.h; ++y)
        for (int x = b.x; x < b.x + b.w; ++x)
            if (pixelAt(image, x, y).a != 0) ++n;
    return n;
}

// Compares colour and alpha exactly. The size comes from the first box, so both boxes are expected
// to be equally large.
bool sameCells(const sf::Image& image, Box a, Box b) {
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (pixelAt(image, a.x + x, a.y + y) != pixelAt(image, b.x + x, b.y + y)) return false;
    return true;
}

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The sizes are lower limits: a larger sheet passes. The generator test also uses this list as the
// set of files to compare.
struct PictureSize {
    const char* name;
    int width, height;  // at least, pixels
};

const PictureSize pictureSizes[] = {
    {"mstn_set_slime.png", 512, 256}, {"mstn_set_eye.png", 384, 256}, {"mstn_set_flame.png", 200, 256},
    {"mstn_golem_c.png", 840, 768},   {"part_flame.png", 96, 96},      {"part_light.png", 40, 40},
    {"part_slime_e.png", 66, 50},     {"page_cursor.png", 80, 80},     {"boss_hp.png", 80, 26},
    {"ice_box.png", 104, 104},        {"obj_tree.png", 32, 32},        {"statue.png", 32, 48},
    {"icon.png", 32, 32},
};

// Every strip of cells a character is drawn from: column = frame, row = direction.
struct Strip {
    // The file is the sheet to load, while who appears only in failure messages.
    const char* file;
    const char* who;
    int x, y;      // first cell, sheet pixels
    int w, h;      // cell size
    // Cells follow each other to the right without a gap. Four frames of 32 from x = 128 end at
    // 256, where the next strip on the slime sheet begins.
    int frames;
    bool coloured; // a picture, not a silhouette: front and back must look different
};

// The golem's attack starts at y = 384, just under its four walking rows of 96, and uses wider
// cells of 120, so its columns do not line up with the walk's.
const Strip strips[] = {
    {"mstn_set_slime.png", "slime walk",          128,   0,  32, 32, 4, true},
    {"mstn_set_slime.png", "magma walk",          256,   0,  32, 32, 4, true},
    {"mstn_set_slime.png", "pudding walk",        384,   0,  32, 32, 4, true},
    {"mstn_set_slime.png", "soft slime flash",      0,   0,  32, 32, 4, false},
    {"mstn_set_slime.png", "crystal walk",        128, 128,  32, 32, 2, true},
    {"mstn_set_slime.png", "crystal flash",         0, 128,  32, 32, 2, false},
    {"mstn_set_eye.png",   "angel eye walk",      192, 128,  32, 32, 6, true},
    {"mstn_set_eye.png",   "angel eye flash",       0, 128,  32, 32, 6, false},
    {"mstn_set_flame.png", "flame walk",           64,   0,  32, 32, 2, true},
    {"mstn_set_flame.png", "flame flash",           0,   0,  32, 32, 2, false},
    {"mstn_set_flame.png", "flame attack",          0, 128,  40, 32, 5, true},
    {"mstn_golem_c.png",   "golem walk",            0,   0,  96, 96, 5, true},
    {"mstn_golem_c.png",   "golem attack",          0, 384, 120, 96, 7, true},
};

// Flash cells and the walking cells they are drawn over.
struct FlashPair {
    // No cell size is stored, as the test takes 32 by 32 cells and four direction rows for each
    // pair.
    const char* file;
    const char* who;
    int flashX, flashY;
    int walkX, walkY;
    int frames;
};

// The first three entries share one flash strip. Since outlines are compared exactly, those three
// walks must have the same silhouette in every frame; changing the shape of one breaks its test.
const FlashPair flashPairs[] = {
    {"mstn_set_slime.png", "スライム",     0,   0, 128,   0, 4},
    {"mstn_set_slime.png", "弾力マグマ",   0,   0, 256,   0, 4},
    {"mstn_set_slime.png", "冷凍プリン",   0,   0, 384,   0, 4},
    {"mstn_set_slime.png", "結晶魔族",     0, 128, 128, 128, 2},
    {"mstn_set_eye.png",   "エンゼルアイ", 0, 128, 192, 128, 6},
    {"mstn_set_flame.png", "フレイム",     0,   0,  64,   0, 2},
};

}  // namespace

TEST(SpritePictures, EveryFileExistsWithItsSize) {
    for (const PictureSize& p : pictureSizes) {
        sf::Image image = loadPicture(p.name);
        EXPECT_GE(static_cast<int>(image.getSize().x), p.width) << p.name;
        EXPECT_GE(static_cast<int>(image.getSize().y), p.height) << p.name;
    }
    sf::Image icon = loadPicture("icon.png");
    // The icon is held to two exact sizes, on top of the lower limit in the table.
    EXPECT_TRUE(icon.getSize() == sf::Vector2u(32, 32) || icon.getSize() == sf::Vector2u(64, 64));
    EXPECT_GT(opaqueCount(icon, {0, 0, static_cast<int>(icon.getSize().x), static_cast<int>(icon.getSize().y)}), 100);
}

TEST(SpritePictures, EveryCellInUseHoldsACharacterThatMoves) {
    for (const Strip& s : strips) {
        sf::Image sheet = loadPicture(s.file);
        // These stop the test before any cell is read, so that the boxes below lie inside the
        // sheet.
        ASSERT_GE(static_cast<int>(sheet.getSize().x), s.x + s.frames * s.w) << s.who;
        ASSERT_GE(static_cast<int>(sheet.getSize().y), s.y + 4 * s.h) << s.who;
        // Rows are compared with earlier rows only, which covers each of the six pairs once, and
        // the first frame stands for the whole row.
        for (int d = 0; d < 4; ++d) {
            for (int f = 0; f < s.frames; ++f) {
                Box cell = {s.x + f * s.w, s.y + d * s.h, s.w, s.h};
                // A character fills a good part of its cell, not a stray pixel or two.
                EXPECT_GT(opaqueCount(sheet, cell), s.w * s.h / 8) << s.who << " frame " << f << " row " << d;
                // Nothing runs into the neighbouring cell: the top row and the side
                // columns stay clear (feet may stand on the bottom row).
                EXPECT_EQ(opaqueCount(sheet, {cell.x, cell.y, s.w, 1}), 0) << s.who << " top, frame " << f << " row " << d;
                EXPECT_EQ(opaqueCount(sheet, {cell.x, cell.y, 1, s.h}), 0) << s.who << " left, frame " << f << " row " << d;
                EXPECT_EQ(opaqueCount(sheet, {cell.x + s.w - 1, cell.y, 1, s.h}), 0) << s.who << " right, frame " << f << " row " << d;
                // The first frame has no left neighbour in its strip; stepping back from it would
                // reach into another strip or off the sheet.
                if (f > 0) {
                    Box previous = {cell.x - s.w, cell.y, s.w, s.h};
                    EXPECT_FALSE(sameCells(sheet, cell, previous)) << s.who << " frames " << f - 1 << "," << f << " row " << d;
                }
            }
            // Each direction row shows the character facing its own way (a
            // silhouette from the front may match the one from behind).
            for (int e = 0; e < d && s.coloured; ++e)
                EXPECT_FALSE(sameCells(sheet, {s.x, s.y + d * s.h, s.w, s.h}, {s.x, s.y + e * s.h, s.w, s.h}))
                    << s.who << " rows " << e << "," << d;
        }
    }
}

TEST(SpritePictures, FlashCellsAreWhiteSilhouettesOfTheirWalkingCells) {
    for (const FlashPair& p : flashPairs) {
        sf::Image sheet = loadPicture(p.file);
        for (int d = 0; d < 4; ++d)
            for (int f = 0; f < p.frames; ++f) {
                // Counted over the whole cell and checked once, so a bad cell gives one message
                // instead of up to 1024.
                int mismatches = 0, coloured = 0;
                for (int y = 0; y < 32; ++y)
                    for (int x = 0; x < 32; ++x) {
                        sf::Color flash = pixelAt(sheet, p.flashX + f * 32 + x, p.flashY + d * 32 + y);
                        sf::Color walk = pixelAt(sheet, p.walkX + f * 32 + x, p.walkY + d * 32 + y);
                        // The alpha must be equal, not just present in both, so soft edges have to
                        // match as well.
                        if (flash.a != walk.a) ++mismatches;
                        // The colour is ignored where the flash is fully clear, since it cannot be
                        // seen there.
                        if (flash.a != 0 && (flash.r != 255 || flash.g != 255 || flash.b != 255)) ++coloured;
                    }
                EXPECT_EQ(mismatches, 0) << p.who << " frame " << f << " row " << d;
                EXPECT_EQ(coloured, 0) << p.who << " frame " << f << " row " << d;
            }
    }
}

TEST(SpritePictures, ParticlesSitAroundTheirOrigins) {
    struct Origin {
        const char* name;
        int x, y;    // the origin the particle template sets
        // Every pixel of this box must have some alpha, so it describes a solid core and not the
        // outline.
        Box around;  // where the picture must have content
    };
    // The flame's box covers rows 86 to 95 and so ends right above its origin at y = 96, while the
    // other two boxes lie around their origins.
    const Origin origins[] = {
        {"part_flame.png", 48, 96, {43, 86, 10, 10}},  // the flame stands on its origin
        {"part_light.png", 20, 20, {16, 16, 8, 8}},
        {"part_slime_e.png", 33, 25, {27, 21, 12, 8}},
    };
    for (const Origin& o : origins) {
        sf::Image image = loadPicture(o.name);
        EXPECT_EQ(opaqueCount(image, o.around), o.around.w * o.around.h) << o.name;
        // Tinted and added by the game: the pictures are white or light grey.
        sf::Color c = pixelAt(image, o.around.x + o.around.w / 2, o.around.y + o.around.h / 2);
        // The smallest channel decides, so a bright but tinted pixel fails: (255, 255, 90) gives
        // 90.
        EXPECT_GE(std::min({c.r, c.g, c.b}), 160) << o.name;
    }
    // The shard flies along its rotation, so its long axis lies along x.
    sf::Image shard = loadPicture("part_slime_e.png");
    // Solid near the right end at mid-height and clear at the top of the middle columns: together
    // they show a shape that is wider than it is tall.
    EXPECT_GT(opaqueCount(shard, {60, 23, 4, 4}), 0);
    EXPECT_EQ(opaqueCount(shard, {31, 0, 4, 4}), 0);
}

TEST(SpritePictures, PageCursorPointsRightAroundItsCentre) {
    sf::Image cursor = loadPicture("page_cursor.png");
    // Counts well-covered pixels in one column, with alpha of at least 128, so a soft fringe does
    // not change the height.
    auto columnHeight = [&](int x) {
        int n = 0;
        for (int y = 0; y < 80; ++y)
            if (pixelAt(cursor, x, y).a >= 128) ++n;
        return n;
    };
    // Column heights that shrink from x = 24 through 40 to 56 mean a shape that narrows to the
    // right. The last one must still be above zero, so the tip reaches that far.
    EXPECT_GT(columnHeight(24), columnHeight(40));
    EXPECT_GT(columnHeight(40), columnHeight(56));
    EXPECT_GT(columnHeight(56), 0);
    EXPECT_GE(pixelAt(cursor, 40, 40).a, 200);
}

TEST(SpritePictures, HpBadgeFramesTheGaugeSlot) {
    sf::Image badge = loadPicture("boss_hp.png");
    // Given in badge pixels. Adding the sizes puts the right border at column 28 + 52 = 80 and the
    // bottom border at row 14 + 12 = 26.
    const Box slot = {28, 14, 52, 12};
    EXPECT_EQ(opaqueCount(badge, slot), slot.w * slot.h);
    // A frame on every side of the slot, so the gauge sits inside the badge.
    EXPECT_EQ(opaqueCount(badge, {slot.x - 1, slot.y, 1, slot.h}), slot.h);
    // The borders are one pixel thick and as long as the slot, so the corners are not checked.
    EXPECT_EQ(opaqueCount(badge, {slot.x + slot.w, slot.y, 1, slot.h}), slot.h);
    EXPECT_EQ(opaqueCount(badge, {slot.x, slot.y - 1, slot.w, 1}), slot.w);
    EXPECT_EQ(opaqueCount(badge, {slot.x, slot.y + slot.h, slot.w, 1}), slot.w);
    // The lettering left of the slot.
    EXPECT_GT(opaqueCount(badge, {0, 0, slot.x - 1, 30}), 200);
}

TEST(SpritePictures, IceBoxIsATranslucentBlockAroundItsCentre) {
    sf::Image ice = loadPicture("ice_box.png");
    // The limits start crossed over, so the first visible pixel sets all four. If there is none,
    // the centre comes out as 51.5 and passes, but the width is -1 - 104 = -105 and fails.
    int left = 104, right = -1, top = 104, bottom = -1;
    for (int y = 0; y < 104; ++y)
        for (int x = 0; x < 104; ++x)
            if (pixelAt(ice, x, y).a != 0) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    EXPECT_NEAR((left + right) / 2.0, 52.0, 3.0);
    EXPECT_NEAR((top + bottom) / 2.0, 52.0, 3.0);
    EXPECT_GT(right - left, 80);
    // One sample inside the block. It must be clearly visible yet well short of opaque, so 31 to
    // 199 pass.
    int a = pixelAt(ice, 40, 60).a;  // the golem must show through
    EXPECT_GT(a, 30);
    EXPECT_LT(a, 200);
}

// Reads one named point of Road.ev: cell x and y.
bool readMapPoint(const char* wanted, float& x, float& y) {
    // Returns false and leaves x and y untouched if the file is missing, cut short or lacks the
    // name.
    std::vector<char> bytes = fileBytes(spritePath("Road.ev"));
    if (bytes.size() < static_cast<size_t>(mapPointCountBytes)) return false;
    int16_t count;
    // Copied in the machine's own byte order, as are the coordinates below, so this reader relies
    // on a little-endian platform. A count of zero or less skips the loop.
    std::memcpy(&count, bytes.data(), sizeof count);
    for (int k = 0; k < count; ++k) {
        size_t at = mapPointCountBytes + static_cast<size_t>(k) * mapPointRecordBytes;
        // Checked per record, so a count larger than the file can hold ends the search instead of
        // reading past the buffer.
        if (at + mapPointRecordBytes > bytes.size()) return false;
        char name[mapPointNameBytes];
        for (int i = 0; i < mapPointNameBytes; ++i)
            name[i] = static_cast<char>(bytes[at + mapPointValueBytes + i] ^ mapPointNameKey);
        // Forces an end on the decoded field before strcmp reads it, in case the name fills all
        // its bytes.
        name[mapPointNameBytes - 1] = '\0';
        if (std::strcmp(name, wanted) == 0) {
            std::memcpy(&x, &bytes[at], sizeof x);
            std::memcpy(&y, &bytes[at + 4], sizeof y);
            return true;
        }
    }
    return false;
}

TEST(SpritePictures, TreeStandsOnItsBlockerCells) {
    float px = 0, py = 0;
    ASSERT_TRUE(readMapPoint("obj_tree", px, py));
    sf::Image tree = loadPicture("obj_tree.png");
    // The tree hangs from its top-left corner at the centre of its point's cell.
    int left = static_cast<int>((px + 0.5f) * 32), top = static_cast<int>((py + 0.5f) * 32);
    // Column and row of each blocked cell, written out here, so a blocker that moves on the map
    // must be changed here too.
    const int blockers[3][2] = {{5, 11}, {5, 12}, {5, 13}};
    for (const auto& cell : blockers) {
        // Turns a map cell into picture pixels. If the point were in column 4, left would be 4.5 *
        // 32 = 144, and column 5 at pixel 160 would begin at x = 16 in the picture.
        Box inPicture = {cell[0] * 32 - left, cell[1] * 32 - top, 32, 32};
        ASSERT_GE(inPicture.x, 0);
        ASSERT_GE(inPicture.y, 0);
        ASSERT_LE(inPicture.x + 32, static_cast<int>(tree.getSize().x));
        ASSERT_LE(inPicture.y + 32, static_cast<int>(tree.getSize().y));
        // At least a quarter of the cell must be covered, over 256 of 1024 pixels, so the player
        // sees something standing where the way is blocked.
        EXPECT_GT(opaqueCount(tree, inPicture), 32 * 32 / 4) << "cell " << cell[0] << "," << cell[1];
    }
}

TEST(SpritePictures, StatueStandsBelowItsOrigin) {
    sf::Image statue = loadPicture("statue.png");
    int w = static_cast<int>(statue.getSize().x), h = static_cast<int>(statue.getSize().y);
    // Stricter than the size table, which accepts a height of exactly 48: the box for the rows
    // below the origin would then be empty.
    ASSERT_GT(h, 48);
    // Hung from (0, 48): the figure rises above the origin and stands on the rows below it.
    EXPECT_GT(opaqueCount(statue, {0, 0, w, 48}), 400);
    EXPECT_GT(opaqueCount(statue, {0, 48, w, h - 48}), 100);
}

TEST(SpriteGenerator, TwoRunsWriteIdenticalBytes) {
    const std::string generator = std::string(HOLLOW_CONTENT_DIR) + "/bin/gen_sprites";
    // Writable arrays, because mkdtemp fills in the X characters and creates the folder under the
    // resulting name.
    char first[] = "/tmp/hollow-sprites-a-XXXXXX";
    char second[] = "/tmp/hollow-sprites-b-XXXXXX";
    ASSERT_NE(mkdtemp(first), nullptr);
    ASSERT_NE(mkdtemp(second), nullptr);
    for (const char* dir : {first, second}) {
        // The same folder is passed for both output arguments, so all pictures can be looked up in
        // one place. Only the generator's path is quoted for the shell.
        std::string command = "'" + generator + "' " + dir + " " + dir + " " + fontPath;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    for (const PictureSize& p : pictureSizes) {
        std::vector<char> a = fileBytes(std::string(first) + "/" + p.name);
        std::vector<char> b = fileBytes(std::string(second) + "/" + p.name);
        // A file missing from both runs would give two equal empty vectors, so this has to be
        // checked as well.
        EXPECT_FALSE(a.empty()) << p.name;
        EXPECT_TRUE(a == b) << p.name;
        std::remove((std::string(first) + "/" + p.name).c_str());
        std::remove((std::string(second) + "/" + p.name).c_str());
    }
    // The folders go last, since removing a directory works only when nothing is left in it.
    std::remove(first);
    std::remove(second);
}

TEST(SpriteGenerator, FailsWhenItCannotWrite) {
    const std::string generator = std::string(HOLLOW_CONTENT_DIR) + "/bin/gen_sprites";
    // The first output folder cannot be found while the second exists, so the failure comes from
    // the first. The error text is discarded to keep it out of the test log.
    std::string command = "'" + generator + "' /nonexistent/hollow /tmp " + fontPath + " 2>/dev/null";
    // Only a non-zero status is asked for, as the value returned by std::system is encoded
    // differently from one platform to another.
    EXPECT_NE(std::system(command.c_str()), 0);
}
