// The error page: what the window shows for a file the game cannot be played
// without, drawn with font.ttf or, without it, with the built-in bitmap font.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/bitmap_font.h"
#include "app/error_page.h"
#include "app/error_report.h"
#include "app/error_texts.h"
#include "app/loading.h"
#include "base/frame_state.h"
#include "base/game_paths.h"
#include "support/test_support.h"

// After gtest and the game's headers: Xlib's macros would clash with them.
#include "support/private_display.h"

namespace {

// The real Data.dat, whose entries have bytes, cut to half its length.
void cutDataInHalf()
{
    std::vector<char> bytes = readFile(HOLLOW_GAME_DIR "/Data.dat");
    bytes.resize(bytes.size() / 2);
    writeFile("Data.dat", bytes);
}

struct PageCase {
    const char* name;      // also the picture's file name
    void (*breakIt)();
    const char* file;      // named on the page and in the caption
    bool withFont;         // font.ttf draws the page
    bool englishFace;      // font-en.ttf draws its English lines
};

const PageCase pageCases[] = {
    {"graphic-missing", [] { std::remove("Graphic.dat"); }, "Graphic.dat", true,  true},
    {"font-missing",    [] { std::remove("font.ttf"); },    "font.ttf",    false, true},
    {"data-cut",        cutDataInHalf,                      "Data.dat",    true,  true},
    {"graphic-missing-without-english-face",
     [] { std::remove("Graphic.dat"); std::remove("font-en.ttf"); }, "Graphic.dat", true, false},
};

void PrintTo(const PageCase& c, std::ostream* out)
{
    *out << c.name;
}

class ErrorPageTest : public ::testing::TestWithParam<PageCase> {
protected:
    ScratchDir dir;
    GameWindow game;
};

bool isBackground(sf::Color c)
{
    return c == sf::Color(28, 30, 40);
}

// Pixels in `area` that are not the page's background.
int inkIn(const sf::Image& shot, sf::IntRect area)
{
    int ink = 0;
    const sf::Vector2i at = rectPosition(area), size = rectSize(area);
    for (int y = at.y; y < at.y + size.y; y++)
        for (int x = at.x; x < at.x + size.x; x++)
            if (!isBackground(pixelAt(shot, (unsigned)x, (unsigned)y))) ink++;
    return ink;
}

// The line as the same SFML draws it in `face`, on the page's background.
sf::Image lineDrawnBySfml(const PageLine& line, const sf::Font& face)
{
    sf::RenderTexture canvas;
    EXPECT_TRUE(resizeRenderTexture(canvas, {640, 480}));
    canvas.clear(sf::Color(28, 30, 40));
    sf::Text text = makeText(face, sf::String::fromUtf8(line.utf8, line.utf8 + std::char_traits<char>::length(line.utf8)),
                             (unsigned)line.size);
    fitPageText(text, (float)(640 - pageMargin - line.x - 1));
    text.setPosition({(float)line.x, (float)line.y});
    text.setFillColor(sf::Color((line.color >> 16) & 0xff, (line.color >> 8) & 0xff, line.color & 0xff));
    canvas.draw(text);
    canvas.display();
    return canvas.getTexture().copyToImage();
}

TEST_P(ErrorPageTest, NamesTheFileAndItsFixInBothLanguagesUntilClosed)
{
    const PageCase& c = GetParam();
    writeGameFiles();
    if (std::string(c.file) == "Data.dat") writeFile("Data.dat", readFile(HOLLOW_GAME_DIR "/Data.dat"));
    c.breakIt();
    testing::internal::CaptureStderr();
    sf::Image shot;
    for (int frame = 0; frame < 30; frame++) ASSERT_TRUE(runFrameWith({}, true, &shot));
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(scene, sceneErrorPage) << said;
    EXPECT_EQ(gameFontLoaded, c.withFont);

    // The picture, to look at: build/error-pages/<case>.png.
    mkdir(HOLLOW_BUILD_DIR "/error-pages", 0755);
    EXPECT_TRUE(saveScreenshot(shot, std::string(HOLLOW_BUILD_DIR "/error-pages/") + c.name + ".png"));

    PageLine lines[pageLineCapacity];
    int count = layOutErrorPage(lines, pageLineCapacity);
    ASSERT_GE(count, 9);  // heading ×2, path, what ×2, fix ×2, command, closing ×2
    EXPECT_STREQ(lines[0].utf8, errorTexts[errorTitle].japanese);
    EXPECT_STREQ(lines[1].utf8, errorTexts[errorTitle].english);
    EXPECT_EQ(std::string(lines[2].utf8), dir.path + "/" + c.file) << "the path that was tried";
    EXPECT_NE(std::string(lines[3].utf8).find(c.file), std::string::npos) << lines[3].utf8;
    EXPECT_NE(std::string(lines[4].utf8).find(c.file), std::string::npos) << lines[4].utf8;
    EXPECT_STREQ(lines[count - 1].utf8, errorTexts[errorClose].english);
    // English prose in the proportional face (VL PGothic) when it is there;
    // Japanese, the path and the command in font.ttf's (VL Gothic).
    for (int i : {1, 4, 6, count - 1}) EXPECT_TRUE(lines[i].english) << lines[i].utf8;
    for (int i : {0, 2, 3, 5, 7, count - 2}) EXPECT_FALSE(lines[i].english) << lines[i].utf8;
    sf::Font japaneseFace, englishFace;
    ASSERT_TRUE(openFont(japaneseFace, "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    ASSERT_TRUE(openFont(englishFace, "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));

    // Every line is on the page where it was laid out, and nothing else is.
    std::vector<bool> covered(640 * 480, false);
    for (int i = 0; i < count; i++) {
        sf::IntRect box({lines[i].x, lines[i].y}, {640 - pageMargin - lines[i].x, lines[i].size + 6});
        const sf::Vector2i at = rectPosition(box), size = rectSize(box);
        EXPECT_GT(inkIn(shot, box), 20) << lines[i].utf8;
        for (int y = at.y; y < at.y + size.y; y++)
            for (int x = at.x; x < at.x + size.x; x++) covered[(size_t)(y * 640 + x)] = true;
        if (!c.withFont) continue;
        sf::Image expected = lineDrawnBySfml(lines[i], lines[i].english && c.englishFace ? englishFace : japaneseFace);
        int differing = 0;
        for (int y = at.y; y < at.y + size.y; y++)
            for (int x = at.x; x < at.x + size.x; x++)
                if (pixelAt(shot, (unsigned)x, (unsigned)y) != pixelAt(expected, (unsigned)x, (unsigned)y)) differing++;
        EXPECT_EQ(differing, 0) << lines[i].utf8;
    }
    int stray = 0;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            if (!covered[(size_t)(y * 640 + x)] && !isBackground(pixelAt(shot, (unsigned)x, (unsigned)y))) stray++;
    EXPECT_EQ(stray, 0) << "only the page's lines";

    if (!c.withFont) {  // the heading's first glyph is the font's own 'H', placed at the line's corner
        const BitmapGlyph* h = findBitmapGlyph('H');
        ASSERT_NE(h, nullptr);
        int x0 = lines[0].x + h->left, y0 = lines[0].y + bitmapFontAscent - h->top, wrong = 0;
        for (int y = 0; y < h->height; y++)
            for (int x = 0; x < h->width; x++) {
                bool inked = bitmapGlyphPixels[h->offset + y * h->width + x] > 0;
                if (inked == isBackground(pixelAt(shot, (unsigned)(x0 + x), (unsigned)(y0 + y)))) wrong++;
            }
        EXPECT_EQ(wrong, 0);
    }

    // The caption carries the first line about the file.
    const std::string caption = errorCaption();
    EXPECT_EQ(caption.compare(0, 13, "Hollowmarch: "), 0) << caption;
    EXPECT_NE(caption.find(c.file), std::string::npos) << caption;
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    std::string name;
    EXPECT_NE(findWindow(display, "Hollowmarch: ", name), 0u) << "the window's caption";
    XCloseDisplay(display);

    // It stays until the window is closed.
    for (int frame = 0; frame < 10; frame++) ASSERT_TRUE(runFrameWith({}));
    EXPECT_EQ(scene, sceneErrorPage);
    EXPECT_FALSE(runFrameWith({plainEvent(inputClosed)}));
}

INSTANTIATE_TEST_SUITE_P(Pages, ErrorPageTest, ::testing::ValuesIn(pageCases),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = '_';
                             return name;
                         });

// Each character of the page's texts, in both languages, is in the bitmap font.
TEST(BitmapFontTest, HoldsEveryCharacterOfThePage)
{
    for (const ErrorText& text : errorTexts)
        for (const char* utf8 : {text.japanese, text.english})
            for (const unsigned char* s = (const unsigned char*)utf8; *s;) {
                unsigned c = *s++;
                int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
                if (extra > 0) c &= 0x3Fu >> extra;
                for (int i = 0; i < extra; ++i) c = (c << 6) | (*s++ & 0x3Fu);
                EXPECT_NE(findBitmapGlyph(c), nullptr) << utf8 << ": U+" << std::hex << c;
            }
    for (unsigned c = 0x20; c < 0x7f; c++) EXPECT_NE(findBitmapGlyph(c), nullptr) << (char)c;
    // Paths and commands in Latin-1: /tmp/café/font.ttf, not /tmp/caf?/font.ttf.
    for (unsigned c = 0xa0; c <= 0xff; c++) EXPECT_NE(findBitmapGlyph(c), nullptr) << "U+" << std::hex << c;
}

// A line too wide for the page loses characters from its start, behind "...",
// as few as will do: a path keeps its file name and the folders nearest it.
TEST(ErrorPageLineTest, ALongLineKeepsItsEnd)
{
    sf::Font font;
    ASSERT_TRUE(openFont(font, HOLLOW_GAME_DIR "/font.ttf"));
    const std::string deep = "/tmp/" + std::string(170, 'd') + "/" + std::string(170, 'e') + "/Graphic.dat";
    struct Case {
        std::string text;
        float width;
        bool cut;
    };
    const Case cases[] = {
        {"/usr/share/games/hollowmarch/Graphic.dat", 600, false},
        {deep,                                       600, true},
        {deep,                                       120, true},
        {"/tmp/café/" + std::string(200, 'f') + "/font.ttf", 300, true},
    };
    // The characters of a string, in either SFML's own character type.
    auto codes = [](const sf::String& string) {
        std::vector<unsigned> all;
        for (std::size_t i = 0; i < string.getSize(); i++) all.push_back((unsigned)string[i]);
        return all;
    };
    for (const Case& c : cases) {
        const sf::String whole = sf::String::fromUtf8(c.text.begin(), c.text.end());
        sf::Text text = makeText(font, whole, 14);
        keepEndWithin(text, c.width);
        EXPECT_LE(inkRight(text), c.width) << c.text;
        const std::vector<unsigned> shown = codes(text.getString());
        if (!c.cut) {
            EXPECT_EQ(shown, codes(whole)) << c.text;
            continue;
        }
        ASSERT_GT(shown.size(), 3u) << c.text;
        EXPECT_EQ(std::vector<unsigned>(shown.begin(), shown.begin() + 3), std::vector<unsigned>({'.', '.', '.'})) << c.text;
        const std::size_t kept = shown.size() - 3;
        ASSERT_LT(kept, whole.getSize());
        EXPECT_EQ(std::vector<unsigned>(shown.begin() + 3, shown.end()), codes(whole.substring(whole.getSize() - kept)))
            << c.text << ": its end, as it was";
        // One character more would not fit: no more is cut than needed.
        sf::Text more = makeText(font, sf::String("...") + whole.substring(whole.getSize() - kept - 1), 14);
        EXPECT_GT(inkRight(more), c.width) << c.text;
    }
}

// Every text, filled with the longest names it is given, fits the line the page
// gives its kind of text at that line's size, in either face: none is made
// smaller or cut. The kinds' places and sizes are read off a page of four
// problems, each with its fix, which shows each kind of line, and only as many
// problems as end above the closing lines; the page is kept as a picture.
TEST(ErrorPageLineTest, EveryTextFitsItsLineAtItsSize)
{
    ScratchDir scratch;
    GameWindow game;
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    writeFile("font-en.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));
    loadFont();
    ASSERT_TRUE(gameFontLoaded && englishFontLoaded);
    const std::string data = "/usr/share/games/hollowmarch/";
    gameFolders = GameFolders{installPackage, data, "", "", scratch.path + "/", false};
    forgetDataErrorReports();
    noteDataProblem(problemMalformed, data + "Graphic.dat");
    noteDataProblem(problemMissing, data + "font-en.ttf", nullptr, ENOENT);  // not fatal: not on the page
    noteDataProblem(problemNotAFont, data + "font.ttf");
    noteDataProblem(problemUndecodable, data + "Data.dat", "Road.map");
    noteDataProblem(problemEmpty, data + "Data.dat");  // the fourth, counted in "more"
    PageLine lines[pageLineCapacity];
    const int count = layOutErrorPage(lines, pageLineCapacity);
    scene = sceneErrorPage;
    sf::Image shot;
    testing::internal::CaptureStderr();  // the lines about the four files
    runFrameWith({}, true, &shot);
    testing::internal::GetCapturedStderr();
    mkdir(HOLLOW_BUILD_DIR "/error-pages", 0755);
    EXPECT_TRUE(saveScreenshot(shot, HOLLOW_BUILD_DIR "/error-pages/four-problems.png"));
    forgetDataErrorReports();
    gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false};

    // Heading ×2; the two problems that fit, each with path, what ×2, fix ×2
    // and command; "more" ×2 for the other two; closing ×2, below all the rest.
    ASSERT_EQ(count, 2 + 2 * 6 + 2 + 2);
    const PageLine &heading = lines[0], &what = lines[3], &fix = lines[5], &more = lines[14], &closing = lines[16];
    for (int i = 0; i < count - 2; i++) EXPECT_LE(lines[i].y + lines[i].size + 4, closing.y) << lines[i].utf8;
    char moreText[160];
    std::snprintf(moreText, sizeof moreText, errorTexts[errorMore].japanese, 2);
    ASSERT_STREQ(more.utf8, moreText);
    ASSERT_STREQ(fix.utf8, errorTexts[errorFixPackage].japanese);
    ASSERT_STREQ(closing.utf8, errorTexts[errorClose].japanese);

    sf::Font japaneseFace, englishFace;
    ASSERT_TRUE(openFont(japaneseFace, "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    ASSERT_TRUE(openFont(englishFace, "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));
    for (int id = 0; id < errorTextCount; id++) {
        // The kinds come in this order in the table: heading, what is wrong, fixes, closing, "more".
        const PageLine& line = id == errorTitle        ? heading
                               : id < errorFixPackage  ? what
                               : id < errorClose       ? fix
                               : id == errorClose      ? closing
                                                       : more;
        for (const char* format : {errorTexts[id].japanese, errorTexts[id].english}) {
            char text[400];
            if (id == errorMore) std::snprintf(text, sizeof text, format, 99);
            else std::snprintf(text, sizeof text, format, "display.cfg", "mstn_face_motion.png");
            const bool english = format == errorTexts[id].english;
            // English is drawn in VL Gothic too when font-en.ttf is missing.
            for (const sf::Font* face : {&japaneseFace, &englishFace}) {
                if (!english && face == &englishFace) continue;
                sf::Text drawn = makeText(*face, sf::String::fromUtf8(text, text + std::strlen(text)), (unsigned)line.size);
                EXPECT_LE(inkRight(drawn), (float)(640 - pageMargin - line.x - 1)) << text << " at " << line.size << " px";
            }
        }
    }
}

// A data folder deep enough that its path is wider than the page: the page
// comes (the loading screen does not wait forever), names the whole path, and
// draws it inside the page with its file name, with font.ttf or without it.
TEST(ErrorPageLineTest, ADeepFolderIsNamedInsideThePage)
{
    ScratchDir scratch;
    GameWindow game;
    std::string deep = scratch.path;
    for (int i = 0; i < 3; i++) {
        deep += "/" + std::string(170, 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    writeGameFiles();
    ASSERT_EQ(chdir(scratch.path.c_str()), 0);
    for (const char* missing : {"Graphic.dat", "font.ttf"}) {
        const std::string path = deep + "/" + missing;
        if (std::string(missing) == "font.ttf") writeFile(deep + "/Graphic.dat", readFile(HOLLOW_GAME_DIR "/Graphic.dat"));
        std::remove(path.c_str());
        gameFolders = GameFolders{installWorkingFolder, deep + "/", "", "", scratch.path + "/", false};
        startGame(game.objects);
        testing::internal::CaptureStderr();
        sf::Image shot;
        for (int frame = 0; frame < 30; frame++) ASSERT_TRUE(runFrameWith({}, true, &shot));
        const std::string said = testing::internal::GetCapturedStderr();
        gameFolders = GameFolders{installWorkingFolder, "", "", "", "", false};
        ASSERT_EQ(scene, sceneErrorPage) << missing << ": " << said;
        EXPECT_EQ(gameFontLoaded, std::string(missing) != "font.ttf");
        PageLine lines[pageLineCapacity];
        ASSERT_GE(layOutErrorPage(lines, pageLineCapacity), 3);
        EXPECT_EQ(std::string(lines[2].utf8), path) << "the whole path is kept";
        mkdir(HOLLOW_BUILD_DIR "/error-pages", 0755);
        EXPECT_TRUE(saveScreenshot(shot, std::string(HOLLOW_BUILD_DIR "/error-pages/deep-folder-without-") + missing + ".png"));
        int outside = 0, nearEdge = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 640 - pageMargin; x < 640; x++)
                if (!isBackground(pixelAt(shot, (unsigned)x, (unsigned)y))) outside++;
        for (int y = lines[2].y; y < lines[2].y + lines[2].size + 6; y++)
            for (int x = 640 - pageMargin - 40; x < 640 - pageMargin; x++)
                if (!isBackground(pixelAt(shot, (unsigned)x, (unsigned)y))) nearEdge++;
        EXPECT_EQ(outside, 0) << missing << ": nothing runs off the page";
        EXPECT_GT(nearEdge, 20) << missing << ": the path's end reaches the margin";
    }
}

}  // namespace
