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

// The words of one edition's pictures, and what its file names end in
// before ".png". Each edition's pictures share sizes and anchors, so the
// script places them the same way whichever edition it shows.
struct Edition {
    const char* suffix;
    const char* victory;  // four characters, one per picture; or one word across the strip
    const char* end;
    const char* subtitle;
    bool victoryStrip;    // one word painted across four cells side by side, cut apart when loaded
    bool proportional;    // its words in the proportional face; the title keeps the game's face
};

// The English victory word is one picture: a word of any length still flies
// apart in four pieces, and Graphic.dat holds at most 30 entries, which four
// more files would take it past. Tildes bracket a subtitle only in Japanese;
// the rules either side already frame it.
const Edition editions[] = {
    {"", "大勝利！", "おしまい", "〜 石魔像の道 〜", false, false},
    {"_en", "VICTORY!", "The End", "The Golem’s Road", true, true},
};

static std::string fileName(const char* stem, const Edition& e) {
    return std::string("/") + stem + e.suffix + ".png";
}

const int winCell = 100;  // pixels, each victory character's picture is square
const int victorySize = 80;        // pixels per em
const int victoryBaseline = 80;    // row of the shared baseline in every picture
const int stripMargin = 6;         // pixels of the strip left clear at either end

// The UTF-8 character starting at `text`, as a string of its own.
static std::string firstCharacter(const char* text) {
    int bytes = 1;
    while ((text[bytes] & 0xC0) == 0x80) ++bytes;
    return std::string(text, bytes);
}

// One character per picture, each centred in its square.
static bool writeVictoryCells(Lettering& font, const Edition& e, const std::string& filesDir) {
    bool ok = true;
    const char* next = e.victory;
    for (int i = 0; i < 4; ++i) {
        const std::string character = firstCharacter(next);
        next += character.size();
        Canvas c = makeCanvas(winCell, winCell, rgba(pal::clear));
        Mask m = renderText(font, character.c_str(), victorySize, 1.5f, 8);
        paintWord(c, m, (winCell - m.width) / 2, victoryBaseline - m.baseline, victoryStyle);
        char stem[16];
        std::snprintf(stem, sizeof stem, "text_win_%d", i + 1);
        ok = saveCanvas(c, filesDir + fileName(stem, e)) && ok;
    }
    return ok;
}

// The whole word across the four cells, as large as fits the strip, on the
// same baseline: cut apart, its pieces fly off as the four characters do.
static bool writeVictoryStrip(Lettering& font, const Edition& e, const std::string& filesDir) {
    const int reach = int(victoryStyle.rimWidth + victoryStyle.outlineWidth + 1.f);  // the outline past the mask
    const int room = 4 * winCell - 2 * stripMargin - 2 * reach - victoryStyle.shadowX;
    const int pad = 8;  // clear pixels around the ink, room for the outline
    Mask m;
    for (int size = victorySize; size >= 40; size -= 2) {
        m = renderText(font, e.victory, size, 1.5f, pad);
        if (m.width - 2 * pad <= room) break;
    }
    if (m.width == 0 || m.width - 2 * pad > room) {
        std::fprintf(stderr, "gen_art: the word %s does not fit its strip\n", e.victory);
        return false;
    }
    Canvas strip = makeCanvas(4 * winCell, winCell, rgba(pal::clear));
    paintWord(strip, m, (4 * winCell - m.width - victoryStyle.shadowX) / 2, victoryBaseline - m.baseline, victoryStyle);
    return saveCanvas(strip, filesDir + fileName("text_win", e));
}

const int endW = 340;  // pixels
const int endH = 120;  // pixels

static bool writeEndWord(Lettering& font, const Edition& e, const std::string& filesDir) {
    Canvas c = makeCanvas(endW, endH, rgba(pal::clear));
    Mask m = renderText(font, e.end, 66, 1.5f, 8);
    // The twinkles reach 17 pixels out from the word's mask.
    if (m.width == 0 || m.width + 2 * 17 > endW) {
        std::fprintf(stderr, "gen_art: the word %s does not fit its picture\n", e.end);
        return false;
    }
    int ox = (endW - m.width) / 2, oy = (endH - m.height) / 2 - 4;
    paintWord(c, m, ox, oy, endStyle);
    // Twinkles at either end of the word.
    paintTwinkle(c, ox - 6.f, 36.f, 11.f, rgba(pal::outline));
    paintTwinkle(c, ox - 6.f, 36.f, 8.f, rgba(pal::halo));
    paintTwinkle(c, endW - ox + 6.f, 78.f, 11.f, rgba(pal::outline));
    paintTwinkle(c, endW - ox + 6.f, 78.f, 8.f, rgba(pal::halo));
    return saveCanvas(c, filesDir + fileName("text_end", e));
}

const int logoW = 420;  // pixels, drawn at (110, 0) over the title painting
const int logoH = 190;  // pixels
const float ruleGap = 2.f;    // pixels between the subtitle's mask and a rule
const float ruleLength = 46.f;
const float studReach = 6.f;  // pixels a stud's outline reaches past the rule's end

// The title is the same mark in every edition, in the game's face; the subtitle is in `words`.
static bool writeLogo(Lettering& font, Lettering& words, const Edition& e, const std::string& filesDir) {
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

    // Likewise the subtitle, with its rules and studs either side, keeping the
    // title's margin so the studs' soft edges stay on the picture.
    const float ruleSpan = ruleGap + ruleLength + studReach;
    Mask sub;
    for (int size = 28; size >= 16; --size) {
        sub = renderText(words, e.subtitle, size, 0.8f, 6);
        if (sub.width + 2 * ruleSpan <= logoW - 8)
            break;
    }
    if (sub.width == 0 || sub.width + 2 * ruleSpan > logoW - 8) {
        std::fprintf(stderr, "gen_art: the logo's subtitle %s does not fit the logo\n", e.subtitle);
        return false;
    }
    int sx = (logoW - sub.width) / 2, sy = ty + title.height + 4;
    paintWord(c, sub, sx, sy, subtitleStyle);
    // Gold rules either side of the subtitle, ending in studs.
    float ry = sy + sub.height * 0.5f;
    for (float side : {-1.f, 1.f}) {
        float inner = side < 0 ? sx - ruleGap : sx + sub.width + ruleGap;
        float outer = inner + side * ruleLength;
        paintStroke(c, {{inner, ry}, {outer, ry}}, 4.f, rgba(pal::outline));
        paintStroke(c, {{inner, ry}, {outer, ry}}, 1.6f, rgba(pal::uiGold));
        std::vector<Point> stud = {{outer, ry - 5}, {outer + 5, ry}, {outer, ry + 5}, {outer - 5, ry}};
        paintSolid(c, [stud](float x, float y) { return sdPolygon(x, y, stud) - 1.f; }, rgba(pal::outline));
        paintSolid(c, [stud](float x, float y) { return sdPolygon(x, y, stud) + 0.5f; }, rgba(pal::uiGold));
    }
    paintTwinkle(c, tx + title.width - 20.f, ty + 16.f, 12.f, rgba(pal::white, 0.9f));
    return saveCanvas(c, filesDir + fileName("logo", e));
}

bool writeWords(const std::string& filesDir, const char* fontPath, const char* englishFontPath) {
    Lettering font, english;
    if (!openLettering(font, fontPath) || !openLettering(english, englishFontPath)) {
        std::fprintf(stderr, "gen_art: could not open the fonts %s and %s\n", fontPath, englishFontPath);
        closeLettering(font);
        return false;
    }
    bool ok = true;
    for (const Edition& e : editions) {
        Lettering& words = e.proportional ? english : font;
        ok = (e.victoryStrip ? writeVictoryStrip(words, e, filesDir) : writeVictoryCells(words, e, filesDir)) && ok;
        ok = writeEndWord(words, e, filesDir) && ok;
        ok = writeLogo(font, words, e, filesDir) && ok;
    }
    closeLettering(font);
    closeLettering(english);
    if (!ok)
        std::fprintf(stderr, "gen_art: could not write the lettering into %s\n", filesDir.c_str());
    return ok;
}
