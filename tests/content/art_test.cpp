// Checks the generated portraits, windows, backdrops and lettering against how the game cuts and shows them.
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/sfml_compat.h"

namespace {

const std::string filesDir = HOLLOW_CONTENT_DIR "/files";
const std::string fontPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
const std::string englishFontPath = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";

const int cellW = 200;  // face cell, pixels
const int cellH = 160;

sf::Image loadPicture(const std::string& name) {
    sf::Image img;
    EXPECT_TRUE(img.loadFromFile(filesDir + "/" + name)) << name;
    return img;
}

float luminance(sf::Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// Ink of a rectangle: pixels with alpha above 32, their bounding box and centroid.
struct Ink {
    int count = 0;
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive box, relative to the rectangle
    double cx = 0, cy = 0;
};

Ink inkOf(const sf::Image& img, int left, int top, int w, int h) {
    Ink ink;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (pixelAt(img, left + x, top + y).a > 32) {
                ++ink.count;
                ink.x0 = std::min(ink.x0, x);
                ink.y0 = std::min(ink.y0, y);
                ink.x1 = std::max(ink.x1, x);
                ink.y1 = std::max(ink.y1, y);
                ink.cx += x;
                ink.cy += y;
            }
    if (ink.count > 0) {
        ink.cx /= ink.count;
        ink.cy /= ink.count;
    }
    return ink;
}

struct FileCase {
    const char* name;
    unsigned minW, maxW, minH, maxH;
};

const FileCase artFiles[] = {
    {"bg_title.jpg",         640,  640, 480, 480},
    {"bg_transition.jpg",    640,  640, 480, 480},
    {"mstn_face.png",       1000, 1000, 480, 480},
    {"mstn_face_motion.png",1000, 1000, 160, 320},  // one row, or two to hold フレイム's cell 6
    {"window.png",           640,  640, 640, 640},
    {"window_talk.png",      480,  480, 480, 480},
    {"logo.png",               1,  420,   1, 190},
    {"text_win_1.png",        80,  120,  80, 120},
    {"text_win_2.png",        80,  120,  80, 120},
    {"text_win_3.png",        80,  120,  80, 120},
    {"text_win_4.png",        80,  120,  80, 120},
    {"text_end.png",          40,  640,  20, 480},
    {"logo_en.png",            1,  420,   1, 190},
    {"text_win_en.png",      400,  400, 100, 100},  // four 100-pixel cells side by side
    {"text_end_en.png",       40,  640,  20, 480},
};

TEST(ArtFiles, EachDecodesWithItsSize) {
    for (const FileCase& f : artFiles) {
        SCOPED_TRACE(f.name);
        sf::Image img = loadPicture(f.name);
        sf::Vector2u size = img.getSize();
        EXPECT_GE(size.x, f.minW);
        EXPECT_LE(size.x, f.maxW);
        EXPECT_GE(size.y, f.minH);
        EXPECT_LE(size.y, f.maxH);
    }
}

// The face cells the character table points at: [0] in mstn_face, [1] in mstn_face_motion.
struct FaceCase {
    const char* name;
    bool motion;
    int cell;
};

const FaceCase usedFaces[] = {
    {"スライム",     false,  0},
    {"弾力マグマ",   false,  2},
    {"フレイム",     false,  6},
    {"結晶魔族",     false,  8},
    {"エンゼルアイ", false,  9},
    {"冷凍プリン",   false, 12},
    {"スライム",     true,   0},
    {"弾力マグマ",   true,   2},
    {"冷凍プリン",   true,   4},
    {"フレイム",     true,   6},
};

TEST(FaceSheets, EveryUsedCellHoldsACentredPortraitInsideItsCell) {
    sf::Image faces = loadPicture("mstn_face.png");
    sf::Image motion = loadPicture("mstn_face_motion.png");
    for (const FaceCase& f : usedFaces) {
        SCOPED_TRACE(std::string(f.name) + (f.motion ? " (motion)" : ""));
        const sf::Image& sheet = f.motion ? motion : faces;
        int left = (f.cell % 5) * cellW, top = (f.cell / 5) * cellH;
        ASSERT_LE(unsigned(top + cellH), sheet.getSize().y);
        Ink ink = inkOf(sheet, left, top, cellW, cellH);
        // A portrait, not a speck: at least a fifth of the cell is painted.
        EXPECT_GT(ink.count, cellW * cellH / 5);
        // Drawn around the cell's centre, the origin the game scales it about.
        EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, cellW / 2.0, 12.0);
        EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, cellH / 2.0, 14.0);
        EXPECT_NEAR(ink.cx, cellW / 2.0, 16.0);
        EXPECT_NEAR(ink.cy, cellH / 2.0, 20.0);
        // Clear along the cell's edge, so smoothing never pulls in a neighbour.
        EXPECT_GT(ink.x0, 0);
        EXPECT_GT(ink.y0, 0);
        EXPECT_LT(ink.x1, cellW - 1);
        EXPECT_LT(ink.y1, cellH - 1);
    }
}

struct MotionCase {
    const char* name;
    int baseCell, motionCell;
};

const MotionCase secondFaces[] = {
    {"スライム",   0, 0},
    {"弾力マグマ", 2, 2},
    {"冷凍プリン", 12, 4},
    {"フレイム",   6, 6},
};

TEST(FaceSheets, SecondExpressionsDifferFromTheBaseFaces) {
    sf::Image faces = loadPicture("mstn_face.png");
    sf::Image motion = loadPicture("mstn_face_motion.png");
    for (const MotionCase& m : secondFaces) {
        SCOPED_TRACE(m.name);
        int bl = (m.baseCell % 5) * cellW, bt = (m.baseCell / 5) * cellH;
        int ml = (m.motionCell % 5) * cellW, mt = (m.motionCell / 5) * cellH;
        ASSERT_LE(unsigned(mt + cellH), motion.getSize().y);
        int changed = 0;
        for (int y = 0; y < cellH; ++y)
            for (int x = 0; x < cellW; ++x) {
                sf::Color a = pixelAt(faces, bl + x, bt + y), b = pixelAt(motion, ml + x, mt + y);
                int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a);
                if (d > 60)
                    ++changed;
            }
        // A changed face, not a copy or a few stray pixels: at least 3% of the cell.
        EXPECT_GT(changed, cellW * cellH * 3 / 100);
    }
}

TEST(TalkWindow, TextAreaOfEveryFrameIsPlainDarkAndOpaque) {
    sf::Image talk = loadPicture("window_talk.png");
    // Text starts 48 pixels in and 34 down; four lines of size 21, 28 apart,
    // reach about 140 down and 400 across.
    const int x0 = 44, x1 = 440, y0 = 30, y1 = 146;
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        double sum = 0, sum2 = 0;
        int n = 0, minAlpha = 255;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                sf::Color c = pixelAt(talk, x, frame * 160 + y);
                float l = luminance(c);
                sum += l;
                sum2 += l * l;
                ++n;
                minAlpha = std::min<int>(minAlpha, c.a);
            }
        double mean = sum / n, spread = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
        EXPECT_GE(minAlpha, 200);
        EXPECT_LT(mean, 90.0);    // white and pale green text stand out
        EXPECT_LT(spread, 6.0);   // nothing drawn behind the letters
    }
}

TEST(TalkWindow, SpeakerFramesPointToTheirOwnSide) {
    sf::Image talk = loadPicture("window_talk.png");
    // Ink in the top rows of each frame, left half against right half.
    auto topInk = [&](int frame, int from, int to) {
        int n = 0;
        for (int y = 0; y < 10; ++y)
            for (int x = from; x < to; ++x)
                n += pixelAt(talk, x, frame * 160 + y).a > 128;
        return n;
    };
    EXPECT_GT(topInk(0, 0, 240), 0);
    EXPECT_EQ(topInk(0, 240, 480), 0);
    EXPECT_EQ(topInk(1, 0, 240), 0);
    EXPECT_GT(topInk(1, 240, 480), 0);
    EXPECT_EQ(topInk(2, 0, 480), 0);
}

// The menu window is cut into four 4-pixel edge strips and the interior's
// top-left part, at any size up to 640 x 640: every border row or column and
// every interior row must be the same all along, or the cut pieces won't meet.
TEST(MenuWindow, BorderStripsAndInteriorRowsAreUniformAlongTheirLength) {
    sf::Image win = loadPicture("window.png");
    auto same = [](sf::Color a, sf::Color b) { return a == b; };
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        for (int i = 4; i < 636; ++i) {
            ASSERT_TRUE(same(pixelAt(win, k, i), pixelAt(win, k, 4))) << "left column at row " << i;
            ASSERT_TRUE(same(pixelAt(win, 639 - k, i), pixelAt(win, 639 - k, 4))) << "right column at row " << i;
            ASSERT_TRUE(same(pixelAt(win, i, k), pixelAt(win, 4, k))) << "top row at column " << i;
            ASSERT_TRUE(same(pixelAt(win, i, 639 - k), pixelAt(win, 4, 639 - k))) << "bottom row at column " << i;
        }
    }
    for (int y = 4; y < 636; ++y)
        for (int x = 5; x < 636; ++x)
            ASSERT_TRUE(same(pixelAt(win, x, y), pixelAt(win, 4, y))) << "interior at " << x << "," << y;
    // The border is solid and the interior shows the window, not a hole.
    EXPECT_EQ(pixelAt(win, 0, 320).a, 255);
    EXPECT_EQ(pixelAt(win, 320, 0).a, 255);
    EXPECT_GE(pixelAt(win, 320, 320).a, 200);
}

// The eight victory pictures as the game loads them: the Japanese four from
// their files, then the English four cut from their strip, cell by cell.
struct VictoryPicture {
    std::string name;
    sf::Image image;
};

std::vector<VictoryPicture> victoryPictures() {
    std::vector<VictoryPicture> pictures;
    for (int i = 1; i <= 4; ++i) {
        std::string name = "text_win_" + std::to_string(i) + ".png";
        pictures.push_back({name, loadPicture(name)});
    }
    sf::Image strip = loadPicture("text_win_en.png");
    for (int i = 0; i < 4; ++i) {
        sf::Image cell;
        resizeImage(cell, {100, 100});
        EXPECT_TRUE(copyImage(cell, strip, 0, 0, sf::IntRect({i * 100, 0}, {100, 100}))) << "cell " << i + 1;
        pictures.push_back({"text_win_en.png cell " + std::to_string(i + 1), cell});
    }
    return pictures;
}

TEST(WordPictures, VictoryCharactersAreCentredSoTheyLineUpEvenly) {
    std::vector<VictoryPicture> pictures = victoryPictures();
    for (int i = 0; i < 4; ++i) {
        const VictoryPicture& picture = pictures[i];
        SCOPED_TRACE(picture.name);
        const sf::Image& img = picture.image;
        sf::Vector2u size = img.getSize();
        Ink ink = inkOf(img, 0, 0, int(size.x), int(size.y));
        EXPECT_GT(ink.count, 200);
        EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, size.x / 2.0, 6.0);
    }
}

// The English victory is one word painted across the strip, not a letter per
// cell: its ink runs from end to end without a gap wider than letters leave,
// centred, and every cell carries a piece of it to fly away with.
TEST(WordPictures, EnglishVictoryIsOneWordAcrossTheStrip) {
    sf::Image strip = loadPicture("text_win_en.png");
    ASSERT_EQ(strip.getSize(), sf::Vector2u(400, 100));
    Ink ink = inkOf(strip, 0, 0, 400, 100);
    EXPECT_LE(ink.x0, 20);
    EXPECT_GE(ink.x1, 380);
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, 200.0, 6.0);
    int widestGap = 0, gap = 0;
    for (int x = ink.x0; x <= ink.x1; ++x) {
        gap = inkOf(strip, x, 0, 1, 100).count == 0 ? gap + 1 : 0;
        widestGap = std::max(widestGap, gap);
    }
    EXPECT_LE(widestGap, 4) << "letters spread out, not one word";
    for (int cell = 0; cell < 4; ++cell)
        EXPECT_GT(inkOf(strip, cell * 100, 0, 100, 100).count, 1000) << "cell " << cell + 1;
}

// The pieces fly apart from one row, so they must stand on one baseline,
// whatever the heights of the letters each carries.
TEST(WordPictures, EnglishVictoryLettersShareOneBaseline) {
    int bottom[4];
    std::vector<VictoryPicture> pictures = victoryPictures();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(pictures[4 + i].name);
        const sf::Image& img = pictures[4 + i].image;
        bottom[i] = inkOf(img, 0, 0, int(img.getSize().x), int(img.getSize().y)).y1;
        EXPECT_NEAR(bottom[i], bottom[0], 1);
    }
}

// Lettering on a picture's outermost rows or columns has been cut off. The
// logo's dark pool may reach its edges, but it is never more than half opaque.
TEST(WordPictures, LetteringIsNotCutOffAtThePictureEdges) {
    struct EdgeCase {
        std::string name;
        sf::Image image;
        int maxEdgeAlpha;
    };
    std::vector<EdgeCase> cases;
    for (const char* name : {"text_end.png", "text_end_en.png"}) cases.push_back({name, loadPicture(name), 32});
    for (const char* name : {"logo.png", "logo_en.png"}) cases.push_back({name, loadPicture(name), 128});
    std::vector<VictoryPicture> pictures = victoryPictures();
    for (int i = 0; i < 4; ++i) cases.push_back({pictures[i].name, pictures[i].image, 32});
    // The English word is cut through its letters between cells; the strip's own edges stay clear.
    cases.push_back({"text_win_en.png", loadPicture("text_win_en.png"), 32});
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const sf::Image& img = c.image;
        unsigned w = img.getSize().x, h = img.getSize().y;
        ASSERT_GT(w, 2u);
        ASSERT_GT(h, 2u);
        int worst = 0;
        for (unsigned x = 0; x < w; ++x)
            worst = std::max({worst, int(pixelAt(img, x, 0).a), int(pixelAt(img, x, h - 1).a)});
        for (unsigned y = 0; y < h; ++y)
            worst = std::max({worst, int(pixelAt(img, 0, y).a), int(pixelAt(img, w - 1, y).a)});
        EXPECT_LE(worst, c.maxEdgeAlpha);
    }
}

// The English pictures replace the Japanese ones where the script shows them,
// so each must be exactly as large as the picture it stands in for.
TEST(WordPictures, EachEnglishPictureHasItsJapaneseTwinsSize) {
    const char* const twins[][2] = {
        {"logo.png", "logo_en.png"},
        {"text_end.png", "text_end_en.png"},
    };
    for (const auto& twin : twins) {
        SCOPED_TRACE(twin[1]);
        EXPECT_EQ(loadPicture(twin[1]).getSize(), loadPicture(twin[0]).getSize());
    }
    sf::Vector2u cell = loadPicture("text_win_1.png").getSize();
    EXPECT_EQ(loadPicture("text_win_en.png").getSize(), sf::Vector2u(4 * cell.x, cell.y)) << "four cells of text_win_1's size";
}

TEST(Backdrops, DefeatPictureIsDarkerThanTheTitle) {
    auto meanLuminance = [](const sf::Image& img) {
        double sum = 0;
        for (unsigned y = 0; y < img.getSize().y; ++y)
            for (unsigned x = 0; x < img.getSize().x; ++x)
                sum += luminance(pixelAt(img, x, y));
        return sum / (img.getSize().x * img.getSize().y);
    };
    double title = meanLuminance(loadPicture("bg_title.jpg"));
    double defeat = meanLuminance(loadPicture("bg_transition.jpg"));
    EXPECT_LT(defeat, 40.0);
    EXPECT_GT(title, defeat + 30.0);
}

// Runs gen_art into a fresh directory; returns its exit status.
std::string freshDir(const char* tag) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("hollow-art-" + std::string(tag) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

int runGenerator(const std::string& outDir, const std::string& font, const std::string& englishFont = englishFontPath) {
    std::string cmd = "'" HOLLOW_CONTENT_DIR "/bin/gen_art' '" + outDir + "' '" + outDir + "' '" + font + "' '" +
                      englishFont + "' 2>/dev/null";
    return std::system(cmd.c_str());
}

std::vector<char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ArtGenerator, TwoRunsWriteIdenticalFiles) {
    std::string a = freshDir("a"), b = freshDir("b");
    ASSERT_EQ(runGenerator(a, fontPath), 0);
    ASSERT_EQ(runGenerator(b, fontPath), 0);
    for (const FileCase& f : artFiles) {
        SCOPED_TRACE(f.name);
        std::vector<char> first = fileBytes(a + "/" + f.name);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == fileBytes(b + "/" + f.name));
    }
    std::filesystem::remove_all(a);
    std::filesystem::remove_all(b);
}

TEST(ArtGenerator, FailsWhenItCannotWriteOrHasNoFont) {
    std::string missing = std::filesystem::temp_directory_path() / "hollow-art-no-such-dir" / "deeper";
    EXPECT_NE(runGenerator(missing, fontPath), 0);
    std::string dir = freshDir("nofont");
    EXPECT_NE(runGenerator(dir, dir + "/no-font.ttf"), 0);
    EXPECT_NE(runGenerator(dir, fontPath, dir + "/no-font.ttf"), 0) << "without the English face";
    std::filesystem::remove_all(dir);
}

// The contact sheet is drawn from whatever lies in the folder, even nothing
// or a picture that does not decode.
TEST(ContactSheet, IsWrittenForAnEmptyFolderAndForABrokenPicture) {
    std::string dir = freshDir("review");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "empty folder" : "broken picture");
        if (round == 1)
            std::ofstream(dir + "/broken.png") << "not a picture";
        std::filesystem::remove(dir + "/contact-sheet.png");
        std::string cmd = "'" HOLLOW_CONTENT_DIR "/bin/gen_review' '" + dir + "' '" + dir + "' '" + fontPath + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        sf::Image sheet;
        EXPECT_TRUE(sheet.loadFromFile(dir + "/contact-sheet.png"));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
