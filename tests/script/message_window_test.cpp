// The message window: opening and closing sequences, the click, the
// same-speaker rule, the frame by side and the system message's colour.
#include <algorithm>
#include <cstring>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/loading.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "resources/sprites.h"
#include "script/message_window.h"
#include "script/script_fixture.h"

namespace {

class MessageWindowTest : public ScriptFixture {
protected:
    // Runs the script up to the frame in which its message line runs.
    void startAt(const char* body, int framesBefore)
    {
        loadScript(std::string("*E\n") + body);
        ASSERT_TRUE(start("E"));
        for (int n = 0; n < framesBefore; n++) frame();
    }
    int slimeEmphasis() { return portraits[findPortrait(sjis("スライム").c_str())].emphasis; }
};

TEST_F(MessageWindowTest, OpensWaitsForOneClickAndCloses)
{
    startAt("SETFACE : スライム : 左中\n>スライム >やあ", 1);
    const int openAlpha[6] = {42, 85, 127, 170, 212, 255};
    for (int n = 0; n < 6; n++) {
        frame(true);  // clicks while the window opens are not seen
        EXPECT_EQ(messageWindow.messageAlpha, openAlpha[n]) << n;
        EXPECT_EQ(messageWindow.messageTextOffset, n - 5) << n;
        EXPECT_EQ(slimeEmphasis(), n + 1) << n;
    }
    EXPECT_EQ(messageWindow.messagePhase, 1);
    for (int n = 0; n < 3; n++) frame();
    EXPECT_EQ(messageWindow.messagePhase, 1);
    frame(true);
    EXPECT_EQ(messageWindow.messagePhase, 2);
    const int closeAlpha[6] = {234, 213, 192, 170, 149, 128};
    for (int n = 0; n < 6; n++) {
        frame(true);  // nor while it closes
        EXPECT_EQ(messageWindow.messageAlpha, closeAlpha[n]) << n;
        EXPECT_EQ(messageWindow.messageTextOffset, n + 1) << n;
        if (n < 5) {
            EXPECT_EQ(slimeEmphasis(), 5 - n) << n;
            EXPECT_EQ(currentEvent, 0) << n;
        }
    }
    EXPECT_EQ(messageWindow.messagePhase, -1);
    EXPECT_EQ(currentEvent, -1);  // it was the last line: the event ended with it
}

TEST_F(MessageWindowTest, TheSameSpeakerStaysEmphasizedBetweenItsMessages)
{
    startAt("SETFACE : スライム : 左中\n>スライム >一つ目\n>スライム >二つ目\n>システム >三つ目", 1);
    for (int n = 0; n < 6; n++) frame();
    frame(true);
    for (int n = 0; n < 6; n++) frame();
    EXPECT_TRUE(messageWindow.nextSameSpeaker);
    EXPECT_EQ(slimeEmphasis(), 6);
    frame();  // the second message opens
    EXPECT_EQ(slimeEmphasis(), 6);
    for (int n = 0; n < 5; n++) frame();
    frame(true);
    for (int n = 0; n < 6; n++) frame();
    EXPECT_FALSE(messageWindow.nextSameSpeaker);  // the next speaker is the system
    EXPECT_EQ(slimeEmphasis(), 0);
}

TEST_F(MessageWindowTest, FrameFollowsTheSpeakersSide)
{
    struct Case {
        const char* position;
        const char* speaker;
        int top;
    };
    const Case cases[] = {{"左中", "スライム", 0},       {"左中サブB", "スライム", 0}, {"右中", "スライム", 160},
                          {"右中サブ", "スライム", 160}, {"左中", "システム", 320}, {"左中", "フレイム", 160}};
    for (const Case& c : cases) {
        startAt((std::string("SETFACE : スライム : ") + c.position + "\n>" + c.speaker + " >テスト").c_str(), 2);
        ASSERT_TRUE(sprWindowTalk.has_value());
        EXPECT_EQ(rectPosition(sprWindowTalk->getTextureRect()).y, c.top) << c.position << " " << c.speaker;
        EXPECT_EQ(sprWindowTalk->getPosition(), sf::Vector2f(80, 280));
        currentEvent = -1;
    }
}

// Text pixels in rows [top, top + 28) of the text area.
struct Ink {
    int count = 0;
    int greenish = 0;  // clearly greener than red
};

Ink inkIn(const sf::Image& shot, int top)
{
    Ink ink;
    for (int y = top; y < top + 28; y++) {
        for (int x = 128; x < 560; x++) {
            sf::Color c = pixelAt(shot, x, y);
            if (c.g < 120) continue;
            ink.count++;
            if (c.g > c.r + 30) ink.greenish++;
        }
    }
    return ink;
}

TEST_F(MessageWindowTest, DrawsOnlyTheLinesItHasInTheirColour)
{
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    loadFont();
    struct Case {
        const char* line;
        int linesDrawn;
        bool green;
    };
    const Case cases[] = {{">システム >お知らせ", 1, true},
                          {">スライム >一行目 >二行目", 2, false},
                          {">スライム >一 >二 >三 >四", 4, false}};
    for (const Case& c : cases) {
        startAt((std::string("SETFACE : スライム : 左中\n") + c.line).c_str(), 1);
        for (int n = 0; n < 5; n++) frame();
        sf::Image shot;
        runFrameWith({}, true, &shot);  // fully open: alpha 255, offset 0
        for (int i = 0; i < 4; i++) {
            Ink ink = inkIn(shot, 314 + 28 * i);
            EXPECT_EQ(ink.count > 20, i < c.linesDrawn) << c.line << " line " << i;
            if (i < c.linesDrawn) {
                EXPECT_EQ(ink.greenish > ink.count / 2, c.green) << c.line;
            }
        }
        currentEvent = -1;
    }
}

// The full-width space after a mid-line ！ or ？ leaves its cell empty (SFML
// would put a dot of its underline's white there), and the text after it stands
// where it stands after any other full-width character.
TEST_F(MessageWindowTest, AFullWidthSpaceLeavesItsCellEmpty)
{
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    loadFont();
    auto shotOf = [&](const char* text) {
        startAt((std::string("SETFACE : スライム : 左中\n>スライム >") + text).c_str(), 1);
        for (int n = 0; n < 5; n++) frame();
        sf::Image shot;
        runFrameWith({}, true, &shot);
        currentEvent = -1;
        return shot;
    };
    // VL Gothic gives every full-width character one 21-pixel cell from x = 128.
    const sf::Image spaced = shotOf("あれ？　なんだ？　いや"), filled = shotOf("あれ？口なんだ？口いや");
    for (int cell : {3, 8}) {
        int ink = 0;
        for (int y = 300; y < 342; y++)
            for (int x = 128 + 21 * cell; x < 128 + 21 * (cell + 1); x++)
                if (pixelAt(spaced, x, y) != pixelAt(spaced, 128 + 21 * cell, 340)) ink++;
        EXPECT_EQ(ink, 0) << "cell " << cell;
    }
    int differing = 0;
    for (int y = 300; y < 342; y++)
        for (int x = 128; x < 560; x++) {
            const int cell = (x - 128) / 21;
            if (cell != 3 && cell != 8 && pixelAt(spaced, x, y) != pixelAt(filled, x, y)) differing++;
        }
    EXPECT_EQ(differing, 0) << "the characters around the spaces";
}

bool rowHasInk(const sf::Image& shot, int y)
{
    for (int x = 128; x < 560; x++)
        if (pixelAt(shot, x, y).g >= 120) return true;
    return false;
}

// Four lines of the same glyph, which has ink in every row it spans: each
// line's ink starts 28 rows below the line above's.
TEST_F(MessageWindowTest, LinesStandTwentyEightPixelsApart)
{
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    loadFont();
    startAt("SETFACE : スライム : 左中\n>スライム >田田田 >田田田 >田田田 >田田田", 1);
    for (int n = 0; n < 5; n++) frame();
    sf::Image shot;
    runFrameWith({}, true, &shot);  // fully open: offset 0
    std::vector<int> starts;  // first ink row of each run of inked rows
    for (int y = 300; y < 440; y++)
        if (rowHasInk(shot, y) && !rowHasInk(shot, y - 1)) starts.push_back(y);
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_GE(starts[0], 314);
    for (int i = 1; i < 4; i++) EXPECT_EQ(starts[i] - starts[i - 1], 28) << "line " << i;
    currentEvent = -1;
}

// English lines are drawn in the proportional face: ten i's take far less
// room than ten W's, where the Japanese face gives every letter one cell.
TEST_F(MessageWindowTest, EnglishLinesAreDrawnInTheProportionalFace)
{
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    writeFile("font-en.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        gameLanguage = language;
        loadFont();
        startAt("SETFACE : スライム : 左中\n>スライム >iiiiiiiiii >WWWWWWWWWW", 1);
        for (int n = 0; n < 5; n++) frame();
        sf::Image shot;
        runFrameWith({}, true, &shot);
        int width[2];
        for (int i = 0; i < 2; i++) {
            int left = 640, right = -1;
            for (int y = 314 + 28 * i; y < 342 + 28 * i; y++)
                for (int x = 128; x < 560; x++)
                    if (pixelAt(shot, x, y).g >= 120) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            width[i] = right - left;
        }
        // About 1:3 in the proportional face (1:2.9 with SFML 2.6), about 1:1 in the even one.
        if (language == languageEnglish) EXPECT_LT(width[0] * 2, width[1]) << width[0] << " and " << width[1];
        else EXPECT_GT(width[0] * 2, width[1]) << width[0] << " and " << width[1];
        currentEvent = -1;
    }
    gameLanguage = languageJapanese;
}

}  // namespace

namespace {

TEST(MessageFieldsTest, FieldsRunToTheNextBlankBeforeAMark)
{
    const std::string longWord(120, 'a');
    const std::string longKana = sjis("あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわをんがぎぐげござ");
    struct Case {
        std::string line;
        const char* speaker;
        std::vector<std::string> texts;
    } cases[] = {
        {sjis(">スライム >うわっ、オイラ >くっそ～"), "スライム", {sjis("うわっ、オイラ"), sjis("くっそ～")}},
        {">Slime >Whoa! I didn't even get to >do anything...", "Slime", {"Whoa! I didn't even get to", "do anything..."}},
        {">  A   >  spaced   out  >next", "A", {"spaced   out", "next"}},
        {">A >x>y >z", "A", {"x>y", "z"}},                    // a mark needs a blank before it
        {">A >1 >2 >3 >4 >5", "A", {"1", "2", "3", "4"}},    // a fifth line is dropped
        {">A", "A", {}},
        {"", "", {}},
        {">A >" + longWord, "A", {longWord.substr(0, 99)}},
        // 50 two-byte characters: the 99-byte field ends after the 49th, never inside the 50th.
        {">A >" + longKana, "A", {longKana.substr(0, 98)}},
        // ソ ends in the byte '\', 表 in '\' too: neither is a blank or a mark.
        {sjis(">A >ソ表 >ソ"), "A", {sjis("ソ表"), sjis("ソ")}},
    };
    for (const Case& c : cases) {
        char speaker[scriptTextBytes];
        char texts[messageLineCount][scriptTextBytes];
        std::memset(texts, 'x', sizeof texts);
        readMessageFields(c.line, speaker, texts);
        std::string label = utf8FromSjis(c.line).substr(0, 40);
        EXPECT_EQ(std::string(speaker), sjis(c.speaker)) << label;
        for (int i = 0; i < messageLineCount; i++) {
            std::string expected = i < (int)c.texts.size() ? c.texts[i] : "";
            EXPECT_EQ(std::string(texts[i]), expected) << label << " line " << i;
        }
    }
}

}  // namespace
