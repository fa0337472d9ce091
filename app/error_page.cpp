// The error page: each file the game cannot be played without, what is wrong
// with it and what fixes it, in Japanese and English.
#include "app/error_page.h"

#include <cstdio>
#include <string>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/bitmap_font.h"
#include "app/error_report.h"
#include "app/error_texts.h"
#include "base/frame_state.h"
#include "base/sfml_compat.h"

constexpr int pageProblemsShown = 3;  // at most; stderr names them all

// The texts the page's lines point into, rebuilt at each lay-out.
static std::string pageTexts[pageLineCapacity];

static const sf::Color pageBackground(28, 30, 40);

static int addLine(PageLine* lines, int count, int capacity, const std::string& text, int size, int x, int y,
                   unsigned color, bool english = false)
{
    if (count >= capacity || count >= pageLineCapacity || text.empty()) return count;
    pageTexts[count] = text;
    lines[count] = PageLine{pageTexts[count].c_str(), size, x, y, color, english};
    return count + 1;
}

int layOutErrorPage(PageLine* lines, int capacity)
{
    const unsigned white = 0xffffff, path = 0xffe08a, gray = 0xc8c8d0, command = 0x9ad8ff;
    int count = 0;
    int y = pageMargin;
    count = addLine(lines, count, capacity, errorTexts[errorTitle].japanese, 22, pageMargin, y, white);
    count = addLine(lines, count, capacity, errorTexts[errorTitle].english, 18, pageMargin, y + 28, white, true);
    y += 64;
    const int closingY = 480 - pageMargin - 38, moreHeight = 36;
    int fatal = 0;
    for (int i = 0; i < dataProblemCount; i++)
        if (isFatalProblem(dataProblems[i])) fatal++;
    // A problem is shown only if it ends above the closing lines, leaving room
    // for the "more" lines when others follow it; the rest are counted there.
    int shown = 0;
    for (int i = 0; i < dataProblemCount && shown < pageProblemsShown; i++) {
        if (!isFatalProblem(dataProblems[i])) continue;
        ProblemReport report = reportFor(dataProblems[i]);
        const int height = 72 + (report.fixJapanese.empty() ? 0 : 60);
        if (y + height + (fatal > shown + 1 ? moreHeight : 0) > closingY) break;
        shown++;
        count = addLine(lines, count, capacity, report.path, 14, pageMargin, y, path);
        count = addLine(lines, count, capacity, report.whatJapanese, 16, pageMargin + 12, y + 20, white);
        count = addLine(lines, count, capacity, report.whatEnglish, 16, pageMargin + 12, y + 40, white, true);
        y += 62;
        if (!report.fixJapanese.empty()) {
            count = addLine(lines, count, capacity, report.fixJapanese, 14, pageMargin + 12, y, gray);
            count = addLine(lines, count, capacity, report.fixEnglish, 14, pageMargin + 12, y + 18, gray, true);
            count = addLine(lines, count, capacity, report.command, 16, pageMargin + 24, y + 38, command);
            y += 60;
        }
        y += 10;
    }
    if (fatal > shown) {
        char text[160];
        std::snprintf(text, sizeof text, errorTexts[errorMore].japanese, fatal - shown);
        count = addLine(lines, count, capacity, text, 14, pageMargin, y, gray);
        std::snprintf(text, sizeof text, errorTexts[errorMore].english, fatal - shown);
        count = addLine(lines, count, capacity, text, 14, pageMargin, y + 18, gray, true);
    }
    count = addLine(lines, count, capacity, errorTexts[errorClose].japanese, 14, pageMargin, closingY, gray);
    count = addLine(lines, count, capacity, errorTexts[errorClose].english, 14, pageMargin, closingY + 20, gray, true);
    return count;
}

float inkRight(const sf::Text& text)
{
    const sf::FloatRect bounds = text.getLocalBounds();
    return rectPosition(bounds).x + rectSize(bounds).x;
}

void keepEndWithin(sf::Text& text, float width)
{
    if (inkRight(text) <= width) return;
    const sf::String whole = text.getString();
    // The fewest characters cut that fit: the line narrows as the cut grows.
    size_t low = 1, high = whole.getSize();
    while (low < high) {
        size_t cut = (low + high) / 2;
        text.setString(sf::String("...") + whole.substring(cut));
        if (inkRight(text) <= width) high = cut;
        else low = cut + 1;
    }
    text.setString(sf::String("...") + whole.substring(low));
}

void fitPageText(sf::Text& text, float width)
{
    while (inkRight(text) > width && text.getCharacterSize() > pageSmallestSize)
        text.setCharacterSize(text.getCharacterSize() - 1);
    keepEndWithin(text, width);
}

// A line in font.ttf, or an English one in font-en.ttf, made smaller until it
// fits the window's width, down to pageSmallestSize; then cut from its start.
// Paths and commands keep font.ttf's even letters.
static void drawLineWithFont(const PageLine& line)
{
    const sf::Font& face = line.english && englishFontLoaded ? *englishFont : *gameFont;
    sf::Text text = makeText(face, sf::String::fromUtf8(line.utf8, line.utf8 + std::char_traits<char>::length(line.utf8)),
                             (unsigned)line.size);
    // One pixel short of the margin, for the anti-aliased edge of the last letter.
    fitPageText(text, (float)(640 - pageMargin - line.x - 1));
    text.setPosition({(float)line.x, (float)line.y});
    text.setFillColor(sf::Color((line.color >> 16) & 0xff, (line.color >> 8) & 0xff, line.color & 0xff));
    screen->draw(text);
}

void drawErrorPage()
{
    static PageLine lines[pageLineCapacity];
    int count = layOutErrorPage(lines, pageLineCapacity);
    sf::RectangleShape page(sf::Vector2f(640, 480));
    page.setFillColor(pageBackground);
    screen->draw(page);
    for (int i = 0; i < count; i++) {
        if (gameFontLoaded) drawLineWithFont(lines[i]);
        else drawBitmapLine(lines[i].utf8, lines[i].x, lines[i].y, lines[i].color, 640 - pageMargin);
    }
}
