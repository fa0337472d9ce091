// The logo and the word pictures of the ending, lettered with outlines and gradients.
#include "art/art.h"
#include "art/face_parts.h"
#include "art/lettering.h"

#include "common/palette.h"

#include <cstdio>

// How a word is dressed: a three-stop fill from top to bottom, a coloured
// rim inside a dark outline, and a drop shadow.
struct WordStyle {
    sf::Color top, middle, bottom;
    sf::Color rim;
    float rimWidth;      // pixels of coloured rim around the letters
    float outlineWidth;  // pixels of dark outline around the rim
    int shadowX, shadowY;
};

const WordStyle victoryStyle = {pal::flameCore, pal::halo, pal::flameBase, pal::flameDeep, 2.5f, 3.f, 3, 4};
const WordStyle endStyle     = {pal::white, pal::puddingLight, pal::flowerPink, pal::crystalShadow, 2.f, 2.5f, 2, 3};
const WordStyle logoStyle    = {pal::flameCore, pal::uiGold, pal::caramelLight, pal::uiFrame, 2.5f, 3.f, 3, 4};
const WordStyle subtitleStyle = {pal::white, pal::puddingLight, pal::puddingBase, pal::uiFrame, 1.5f, 2.f, 2, 2};

// Paints the lettering mask with the style, its top-left at (ox, oy). The mask
// must carry enough clear padding for the rim, outline and shadow.
static void paintWord(Canvas& c, const Mask& glyphs, int ox, int oy, const WordStyle& s) {
    Mask rim = growMask(glyphs, s.rimWidth);
    Mask outline = growMask(glyphs, s.rimWidth + s.outlineWidth);
    paintMask(c, outline, ox + s.shadowX, oy + s.shadowY, [](float, float) { return rgba(pal::outline, 0.55f); });
    paintMask(c, outline, ox, oy, [](float, float) { return rgba(pal::outline); });
    paintMask(c, rim, ox, oy, [&s](float, float) { return rgba(s.rim); });
    int box[4];
    maskBounds(glyphs, 0.1f, box);
    float y0 = float(box[1]), y1 = float(box[3]);
    Rgba top = rgba(s.top), middle = rgba(s.middle), bottom = rgba(s.bottom);
    paintMask(c, glyphs, ox, oy, [=](float, float y) {
        float t = clampf((y - y0) / (y1 - y0), 0.f, 1.f);
        // A hard step just above the middle gives the metal-like shine of title lettering.
        Rgba col = t < 0.48f ? mix(top, middle, t / 0.48f) : mix(mix(middle, bottom, 0.45f), bottom, (t - 0.48f) / 0.52f);
        return col;
    });
}

const int winCell = 100;  // pixels, each victory character's picture is square
const char* const victoryChars[4] = {"大", "勝", "利", "！"};
const int victorySize = 80;        // pixels per em
const int victoryBaseline = 80;    // row of the shared baseline in every picture

static bool writeVictoryWord(Lettering& font, const std::string& filesDir) {
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        Canvas c = makeCanvas(winCell, winCell, rgba(pal::clear));
        Mask m = renderText(font, victoryChars[i], victorySize, 1.5f, 8);
        paintWord(c, m, (winCell - m.width) / 2, victoryBaseline - m.baseline, victoryStyle);
        char name[32];
        std::snprintf(name, sizeof name, "/text_win_%d.png", i + 1);
        ok = saveCanvas(c, filesDir + name) && ok;
    }
    return ok;
}

const int endW = 340;  // pixels
const int endH = 120;  // pixels

static bool writeEndWord(Lettering& font, const std::string& filesDir) {
    Canvas c = makeCanvas(endW, endH, rgba(pal::clear));
    Mask m = renderText(font, "おしまい", 66, 1.5f, 8);
    int ox = (endW - m.width) / 2, oy = (endH - m.height) / 2 - 4;
    paintWord(c, m, ox, oy, endStyle);
    // Twinkles at either end of the word.
    paintTwinkle(c, ox - 6.f, 36.f, 11.f, rgba(pal::outline));
    paintTwinkle(c, ox - 6.f, 36.f, 8.f, rgba(pal::halo));
    paintTwinkle(c, endW - ox + 6.f, 78.f, 11.f, rgba(pal::outline));
    paintTwinkle(c, endW - ox + 6.f, 78.f, 8.f, rgba(pal::halo));
    return saveCanvas(c, filesDir + "/text_end.png");
}

const int logoW = 420;  // pixels, drawn at (110, 0) over the title painting
const int logoH = 190;  // pixels

static bool writeLogo(Lettering& font, const std::string& filesDir) {
    Canvas c = makeCanvas(logoW, logoH, rgba(pal::clear));
    // A soft dark pool behind the lettering keeps it legible over the sky.
    paintSoft(c, [](float x, float y) { return sdEllipse(x, y, 210, 90, 170, 50); }, 40.f, rgba(pal::outline, 0.35f));

    // The largest size whose lettering still fits the logo's width.
    Mask title;
    for (int size = 76; size >= 40; size -= 2) {
        title = renderText(font, "Hollowmarch", size, 3.2f, 9);
        if (title.width <= logoW - 8)
            break;
    }
    if (title.width == 0 || title.width > logoW - 8) {
        std::fprintf(stderr, "gen_art: the logo lettering does not fit the logo\n");
        return false;
    }
    int tx = (logoW - title.width) / 2, ty = 14;
    paintWord(c, title, tx, ty, logoStyle);

    Mask sub = renderText(font, "〜 石魔像の道 〜", 28, 0.8f, 6);
    int sx = (logoW - sub.width) / 2, sy = ty + title.height + 4;
    paintWord(c, sub, sx, sy, subtitleStyle);
    // Gold rules either side of the subtitle, ending in studs.
    float ry = sy + sub.height * 0.5f;
    for (float side : {-1.f, 1.f}) {
        float inner = side < 0 ? sx - 2.f : sx + sub.width + 2.f;
        float outer = inner + side * 46.f;
        paintStroke(c, {{inner, ry}, {outer, ry}}, 4.f, rgba(pal::outline));
        paintStroke(c, {{inner, ry}, {outer, ry}}, 1.6f, rgba(pal::uiGold));
        std::vector<Point> stud = {{outer, ry - 5}, {outer + 5, ry}, {outer, ry + 5}, {outer - 5, ry}};
        paintSolid(c, [stud](float x, float y) { return sdPolygon(x, y, stud) - 1.f; }, rgba(pal::outline));
        paintSolid(c, [stud](float x, float y) { return sdPolygon(x, y, stud) + 0.5f; }, rgba(pal::uiGold));
    }
    paintTwinkle(c, tx + title.width - 20.f, ty + 16.f, 12.f, rgba(pal::white, 0.9f));
    return saveCanvas(c, filesDir + "/logo.png");
}

bool writeWords(const std::string& filesDir, const char* fontPath) {
    Lettering font;
    if (!openLettering(font, fontPath)) {
        std::fprintf(stderr, "gen_art: could not open the font %s\n", fontPath);
        return false;
    }
    bool ok = writeVictoryWord(font, filesDir);
    ok = writeEndWord(font, filesDir) && ok;
    ok = writeLogo(font, filesDir) && ok;
    closeLettering(font);
    if (!ok)
        std::fprintf(stderr, "gen_art: could not write the lettering into %s\n", filesDir.c_str());
    return ok;
}
