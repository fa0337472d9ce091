// The built-in script: its events in the store, its message lines, its commands,
// and whether every dialogue text fits the talk window.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/loading.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "script/builtin_script.h"
#include "script/event_script.h"
#include "script/message_window.h"
#include "base/language.h"
#include "support/test_support.h"

namespace {

// The faces the game draws each language in: font.ttf and font-en.ttf.
const char* const fontPath = "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf";
// The fit test measures each edition in its own face, so these two paths must stay paired with the
// languages. Both are absolute, and opening either one is an ASSERT there: a machine without the
// VL Gothic fonts fails that test instead of passing it over.
const char* const englishFontPath = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
// penWidth sets its text at this size, and talkTextWidth is compared with the result, so the two
// numbers belong together: a change of one alone makes the fit test measure something the window
// does not show.
const int talkTextSize = 21;
const int talkTextWidth = 420;  // pixels between the text's left edge and the frame

// The source text split at its line ends, as UTF-8.
std::vector<std::string> sourceLines(const std::string& text = builtInScriptText)
{
    // The pieces are what lies between line ends, so "a\nb" gives two lines and "a\nb\n" gives
    // three, the last one empty. The count of 236 therefore holds only while the script ends
    // without a final line end.
    std::vector<std::string> lines;
    size_t begin = 0;
    while (true) {
        size_t end = text.find('\n', begin);
        lines.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return lines;
        // begin may now equal the text's length. find then reports npos and substr returns an
        // empty string, which is how the empty piece after a closing line end comes out.
        begin = end + 1;
    }
}

// Cuts only at the whole separator: with " : ", "WAIT : 1 : 0" gives three fields, while
// "WAIT:1:0" stays one. Two separators in a row give an empty field between them. The separator
// must not be empty, since begin would then never move on and the loop would not end.
std::vector<std::string> split(const std::string& text, const std::string& separator)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    while (true) {
        size_t end = text.find(separator, begin);
        parts.push_back(text.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
        if (end == std::string::npos) return parts;
        begin = end + separator.size();
    }
}

// A message line as the game reads it (Shift-JIS): speaker and texts.
struct Message {
    std::string speaker;
    std::vector<std::string> texts;
};

// Expects Shift-JIS, so callers convert the UTF-8 source line with sjis() first. The speaker and
// texts come back in Shift-JIS too and must be compared with converted strings.
Message readMessage(const std::string& sjisLine)
{
    char speaker[scriptTextBytes];
    char texts[messageLineCount][scriptTextBytes];
    readMessageFields(sjisLine, speaker, texts);
    Message m;
    m.speaker = speaker;
    // Reading stops at the first empty text, so an empty field in the middle hides the ones behind
    // it: "a", "", "c" gives one text. The tests that rebuild the line from speaker and texts
    // notice this, because the rebuilt line is then shorter than the source.
    for (int i = 0; i < messageLineCount && texts[i][0] != '\0'; i++) m.texts.push_back(texts[i]);
    return m;
}

// The label is UTF-8 without its leading '*'. start is the store slot of the event's first line,
// counted from 0, and the label itself sits one slot before it; length counts the lines after the
// label.
struct EventRow {
    const char* label;
    int start;
    int length;
};

// The row number is the event's number, so the order matters. Labels take a slot and separators
// none, so each start is the previous start + length + 1: 1 + 5 + 1 = 7, then 7 + 6 + 1 = 14. The
// last row ends at 171 + 48 = 219, the number of filled slots. A line added to one event moves the
// start of all events below it.
const EventRow eventTable[] = {
    {"スライム離脱",             1,  5},
    {"弾力マグマ離脱",           7,  6},
    {"フレイム離脱",            14,  6},
    {"エンゼルアイ離脱A",       21,  4},
    {"エンゼルアイ離脱B",       26, 43},
    {"冷凍プリン離脱A",         70,  6},
    {"冷凍プリン離脱B",         77,  6},
    {"結晶魔族離脱",            84, 10},
    {"弾力マグマの木消し",      95,  3},
    {"フレイムの木消し",        99,  3},
    {"スライムがランクアップ", 103, 11},
    {"弾力マグマがランクアップ", 115, 11},
    {"冷凍プリンがランクアップ", 127, 11},
    {"エンゼルアイと石像",     139,  2},
    {"フレイムと石像",         142,  2},
    {"オープニング",           145, 23},
    {"オープニングB",          169,  1},
    {"エンディング",           171, 48},
};

// The numbers here and in the store tests hang together: 236 source lines less 17 separators leave
// the 219 stored ones, and 17 is one fewer than the 18 events because separators stand only
// between them.
TEST(BuiltinScript, TextHas236LinesOf18EventsWithSeparatorsBetween)
{
    std::vector<std::string> lines = sourceLines();
    ASSERT_EQ(lines.size(), 236u);
    int separators = 0;
    int labels = 0;
    for (const std::string& line : lines) {
        // On an empty line line[0] reads the string's terminating zero, so such a line counts as
        // neither separator nor label.
        if (line[0] == '-') {
            EXPECT_EQ(line, "----------------------");
            separators++;
        }
        if (line[0] == '*') labels++;
    }
    EXPECT_EQ(separators, 17);
    EXPECT_EQ(labels, 18);
}

std::string scriptIn(GameLanguage language)
{
    return builtInScriptFor(language);
}

// Loads the script of `language` and puts Japanese back at the end.
struct LoadedIn {
    // The language is set before the load because the loader takes no argument and goes by the
    // global. The store is emptied first, so that the slots checked afterwards come from this load
    // alone.
    explicit LoadedIn(GameLanguage language)
    {
        gameLanguage = language;
        clearScriptStore();
        loadBuiltInScript();
    }
    // Runs also when an ASSERT leaves the test early, so a failure in English does not carry over
    // into later tests. Only the language is put back: the store keeps the lines last loaded.
    ~LoadedIn() { gameLanguage = languageJapanese; }
};

// One table serves both languages, since translating a message changes its words but neither the
// number of lines nor a label.
TEST(BuiltinScript, StoresTheEventTableIn219Lines)
{
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        SCOPED_TRACE(language == languageEnglish ? "English" : "Japanese");
        LoadedIn loaded(language);
        EXPECT_EQ(scriptFillIndex, 219);
        ASSERT_EQ(eventScript.eventCount, 18);
        EXPECT_EQ(eventScript.labels.size(), 18u);
        EXPECT_FALSE(scriptRefusing);
        for (int e = 0; e < 18; e++) {
            const EventRow& row = eventTable[e];
            // Looked up in Shift-JIS, the form the store keeps its labels in; the table's UTF-8
            // spelling would not match.
            EXPECT_EQ(eventIndexOf(sjis(row.label)), e) << row.label;
            EXPECT_EQ(eventScript.eventStart[e], row.start) << row.label;
            EXPECT_EQ(eventScript.eventLength[e], row.length) << row.label;
            EXPECT_EQ(scriptLineBytes(row.start - 1), sjis((std::string("*") + row.label).c_str())) << row.label;
        }
        // The remaining slots must be empty as well. ASSERT ends the test at the first one that is
        // not, instead of reporting each slot up to the capacity.
        for (int slot = 219; slot < scriptLineCapacity; slot++) ASSERT_TRUE(eventScript.lines[slot].isEmpty()) << slot;
    }
}

TEST(BuiltinScript, StoredLinesAreTheSourceLinesInShiftJis)
{
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        SCOPED_TRACE(language == languageEnglish ? "English" : "Japanese");
        LoadedIn loaded(language);
        int slot = 0;
        for (const std::string& line : sourceLines(scriptIn(language))) {
            // Separators are not stored, so slot stays where it is while the source moves on. From
            // the first separator on, the slot and the source line number drift apart by one more
            // for each event.
            if (line[0] == '-') continue;
            ASSERT_LT(slot, scriptLineCapacity);
            EXPECT_EQ(scriptLineBytes(slot), sjis(line.c_str())) << "slot " << slot;
            // The comparison above converts the source itself, so a character lost in the
            // conversion would be lost on both sides and still match. Going back to UTF-8 and
            // comparing with the source shows the loss.
            EXPECT_EQ(utf8FromSjis(scriptLineBytes(slot)), line) << "slot " << slot << ": a character without a CP932 form";
            slot++;
        }
        EXPECT_EQ(slot, 219);
    }
}

// The English script is the Japanese one line for line: every command and
// label the same bytes, every message by the same speaker with 1 to 4 texts,
// and each English row in its message line, in order, none left over.
TEST(BuiltinScript, TheEnglishScriptDiffersOnlyInTheWordsOfItsMessages)
{
    std::vector<std::string> japanese = sourceLines(), english = sourceLines(builtInScriptFor(languageEnglish));
    // Everything below uses one index for both scripts, so unequal lengths have to end the test
    // here, before english is read past its end.
    ASSERT_EQ(english.size(), japanese.size());
    int messages = 0;
    for (size_t i = 0; i < japanese.size(); i++)
        if (japanese[i][0] == '>') {
            // Checked before the row is read: a Japanese message line beyond the last English row
            // would otherwise index past the array. The opposite case, rows left over, is caught
            // by the count after the loop.
            ASSERT_LT(messages, builtInScriptMessageCountEnglish) << "line " << i + 1 << " has no English row";
            EXPECT_EQ(english[i], builtInScriptMessagesEnglish[messages]) << "line " << i + 1;
            messages++;
        }
    EXPECT_EQ(messages, builtInScriptMessageCountEnglish) << "English rows without a message line";
    for (size_t i = 0; i < japanese.size(); i++) {
        const std::string& ja = japanese[i];
        const std::string& en = english[i];
        if (ja[0] != '>') {
            EXPECT_EQ(en, ja) << "line " << i + 1;
            continue;
        }
        ASSERT_FALSE(en.empty()) << "line " << i + 1;
        ASSERT_EQ(en[0], '>') << "line " << i + 1 << ": " << en;
        Message m = readMessage(sjis(en.c_str())), original = readMessage(sjis(ja.c_str()));
        EXPECT_EQ(m.speaker, original.speaker) << "line " << i + 1;
        EXPECT_GE(m.texts.size(), 1u) << "line " << i + 1;
        // Read back as the game reads it, the line rebuilds exactly: one space
        // before each '>', no blank at a text's ends, no fifth text.
        std::string rebuilt = ">" + m.speaker;
        for (const std::string& t : m.texts) rebuilt += " >" + t;
        EXPECT_EQ(rebuilt, sjis(en.c_str())) << "line " << i + 1;
        for (const std::string& t : m.texts) {
            // The byte is taken as unsigned char on purpose. Where plain char is signed, a
            // Shift-JIS byte such as 0x82 would be negative and pass as smaller than 0x80.
            for (unsigned char c : t) EXPECT_LT(c, 0x80) << "line " << i + 1 << ": " << en << ": English in plain letters";
            EXPECT_EQ(t.find("  "), std::string::npos) << "line " << i + 1;
        }
        // This speaker has a single text of dots in both editions; the Japanese counterpart is
        // checked with the message table below.
        if (original.speaker == sjis("結晶魔族")) {
            EXPECT_EQ(m.texts, std::vector<std::string>{"..."}) << "line " << i + 1;
        }
    }
}

// Every message line of the text, by its line number (from 1), with its speaker
// and number of text lines.
struct MessageRow {
    int textLine;
    const char* speaker;
    int texts;
};

const MessageRow messageTable[] = {
    {4, "スライム", 2},     {11, "弾力マグマ", 2},  {19, "フレイム", 2},     {27, "エンゼルアイ", 1},
    {33, "エンゼルアイ", 2}, {44, "スライム", 2},    {51, "弾力マグマ", 2},  {58, "フレイム", 2},
    {65, "冷凍プリン", 2},  {72, "結晶魔族", 1},    {78, "冷凍プリン", 2},  {86, "冷凍プリン", 1},
    {87, "冷凍プリン", 2},  {94, "結晶魔族", 1},    {105, "弾力マグマ", 2}, {110, "フレイム", 3},
    {115, "スライム", 1},   {116, "スライム", 1},   {124, "結晶魔族", 1},   {128, "弾力マグマ", 1},
    {129, "弾力マグマ", 1}, {137, "結晶魔族", 1},   {141, "冷凍プリン", 1}, {142, "冷凍プリン", 1},
    {150, "結晶魔族", 1},   {154, "エンゼルアイ", 2}, {158, "フレイム", 1},   {166, "冷凍プリン", 1},
    {167, "弾力マグマ", 1}, {168, "フレイム", 2},   {169, "エンゼルアイ", 1}, {170, "スライム", 2},
    {171, "弾力マグマ", 2}, {172, "冷凍プリン", 2}, {173, "フレイム", 2},   {174, "エンゼルアイ", 2},
    {175, "弾力マグマ", 1}, {176, "スライム", 3},   {177, "冷凍プリン", 1}, {178, "冷凍プリン", 2},
    {179, "弾力マグマ", 3}, {180, "冷凍プリン", 1}, {181, "フレイム", 2},   {182, "スライム", 2},
    {215, "スライム", 2},   {216, "フレイム", 2},   {217, "弾力マグマ", 3}, {218, "エンゼルアイ", 2},
    {219, "スライム", 1},   {220, "冷凍プリン", 3}, {221, "弾力マグマ", 2}, {222, "フレイム", 2},
    {223, "冷凍プリン", 2}, {224, "スライム", 3},
};

TEST(BuiltinScript, MessageLinesHaveTheirSpeakerAndNumberOfTexts)
{
    std::vector<std::string> lines = sourceLines();
    std::vector<int> messageLines;
    for (size_t i = 0; i < lines.size(); i++)
        if (lines[i][0] == '>') messageLines.push_back((int)i + 1);
    const size_t rows = sizeof messageTable / sizeof messageTable[0];
    // The loop below reads messageLines by the table's row number, so the counts must agree first.
    // Comparing line numbers row by row then shows which message was moved, added or dropped.
    ASSERT_EQ(messageLines.size(), rows);

    for (size_t r = 0; r < rows; r++) {
        const MessageRow& row = messageTable[r];
        EXPECT_EQ(messageLines[r], row.textLine);
        const std::string line = sjis(lines[row.textLine - 1].c_str());
        Message m = readMessage(line);
        EXPECT_EQ(m.speaker, sjis(row.speaker)) << "line " << row.textLine;
        EXPECT_EQ((int)m.texts.size(), row.texts) << "line " << row.textLine;
        // Read back as the game reads it, the line must rebuild exactly: one
        // space before each '>', no spaces inside a text, no stray field.
        std::string rebuilt = ">" + m.speaker;
        for (const std::string& t : m.texts) rebuilt += " >" + t;
        EXPECT_EQ(rebuilt, line) << "line " << row.textLine;
        if (m.speaker == sjis("結晶魔族")) {
            EXPECT_EQ(m.texts, std::vector<std::string>{sjis("……。")}) << "line " << row.textLine;
        }
    }
}

// Works on the UTF-8 source, not on the store, and on the Japanese text alone: the English
// edition's command lines are tested to be the same. The accepted words are those listed here,
// fewer than the interpreter takes. FADEOUT, for one, would be refused, so a script that begins to
// use a new name or command needs it added here.
TEST(BuiltinScript, CommandLinesNameThingsTheGameKnows)
{
    const std::set<std::string> characters = {"スライム", "弾力マグマ", "フレイム", "エンゼルアイ", "冷凍プリン", "結晶魔族"};
    const std::set<std::string> places = {"右外", "右中", "左外", "左中", "右外サブ", "右中サブ",
                                          "左外サブ", "左中サブ", "右中サブB", "左中サブB"};
    const std::set<std::string> systems = {"仲間離脱", "仲間復活", "離脱番号記憶", "ボス炎上", "ボス凍結",
                                           "木消去", "石像消去", "ランクアップ", "タイトル画面", "BGMフェードアウト"};
    const std::set<std::string> effects = {"画面赤", "画面白", "画面通常色", "エンディング", "光パーティクル",
                                           "結晶魔族パーティクル"};
    const std::set<std::string> pictures = {"text_win_1", "text_win_2", "text_win_3", "text_win_4", "text_end"};
    const std::set<std::string> directions = {"U", "D", "L", "R"};
    // An optional minus and then at least one digit. For "-" alone, from is 1 and the size is 1
    // too, so it fails, as do "" and "+5". The size of the number is not looked at.
    auto isNumber = [](const std::string& s) {
        size_t from = !s.empty() && s[0] == '-' ? 1 : 0;
        return s.size() > from && s.find_first_not_of("0123456789", from) == std::string::npos;
    };
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    // "NPC/フレイム" leaves "フレイム" after the four bytes are cut off, and that must be a known
    // character.
    auto isActor = [&](const std::string& s) { return s.rfind("NPC/", 0) == 0 && characters.count(s.substr(4)); };

    for (const std::string& line : sourceLines()) {
        if (line[0] == '-' || line[0] == '*' || line[0] == '>') continue;
        std::vector<std::string> f = split(line, " : ");
        const std::string& k = f[0];
        bool ok;
        // Each branch fixes the number of fields before it reads them by index, so a short line is
        // refused without touching a missing field. SYSTEM takes a third field exactly for 離脱番号記憶
        // and ランクアップ: it fails both when they lack one and when another operation has one. An
        // empty source line reaches the last branch and fails as an unknown command.
        if (k == "WAIT")            ok = f.size() == 3 && isNumber(f[1]) && isNumber(f[2]);
        else if (k == "SETFACE" || k == "MOVEFACE") ok = f.size() == 3 && characters.count(f[1]) && places.count(f[2]);
        else if (k == "DELFACE")    ok = f.size() == 2 && (characters.count(f[1]) || f[1] == "ALL");
        else if (k == "SYSTEM")     ok = (f.size() == 2 || (f.size() == 3 && isNumber(f[2]))) && systems.count(f[1]) &&
                                         (f.size() == 3) == (f[1] == "離脱番号記憶" || f[1] == "ランクアップ");
        else if (k == "EFFECT")     ok = f.size() == 2 && effects.count(f[1]);
        else if (k == "IFNUM")      ok = f.size() == 3 && f[1] == "LAST_DIE" && isNumber(f[2]);
        else if (k == "POS")        ok = f.size() == 3 && isActor(f[1]) && !f[2].empty();
        else if (k == "DIR")        ok = f.size() == 3 && isActor(f[1]) && directions.count(f[2]);
        else if (k == "IMGSET")     ok = f.size() == 4 && pictures.count(f[1]) && isNumber(f[2]) && isNumber(f[3]);
        else if (k == "IMGMOVE")    ok = f.size() == 5 && pictures.count(f[1]) && isNumber(f[2]) && isNumber(f[3]) && isNumber(f[4]);
        else if (k == "IMGDEL")     ok = f.size() == 2 && pictures.count(f[1]);
        else if (k == "PLAYSE" || k == "PLAYBGM") ok = f.size() == 2 && !f[1].empty() && f[1].find(' ') == std::string::npos;
        else                        ok = f.size() == 1 && (k == "ENDIF" || k == "RESETNPC");
        EXPECT_TRUE(ok) << line;
    }
}

// Where the pen stands after the last character: advances and kerning summed,
// so a trailing full-width mark counts in full.
float penWidth(const sf::Font& font, const std::string& sjisText)
{
    sf::Text text = makeText(font, wideFromSjis(sjisText), talkTextSize);
    float pen = penAfterText(text);
    const sf::FloatRect bounds = text.getLocalBounds();
    // The right edge of the drawn glyphs: the bounds need not begin at 0, so the left offset is
    // added to the width. The larger of this and the pen counts, as a glyph may reach past its
    // advance and an advance may reach past the ink.
    float ink = rectPosition(bounds).x + rectSize(bounds).x;
    return pen > ink ? pen : ink;
}

TEST(BuiltinScript, EveryDialogueTextFitsTheTalkWindow)
{
    sf::Font japaneseFont, englishFont;
    ASSERT_TRUE(openFont(japaneseFont, fontPath));
    ASSERT_TRUE(openFont(englishFont, englishFontPath));
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        const sf::Font& font = language == languageEnglish ? englishFont : japaneseFont;
        int texts = 0;
        float widest = 0;
        std::string widestText;
        for (const std::string& line : sourceLines(scriptIn(language))) {
            if (line[0] != '>') continue;
            Message m = readMessage(sjis(line.c_str()));
            for (const std::string& t : m.texts) {
                texts++;
                // Counted in Shift-JIS bytes, not characters: 49 full-width characters make 98
                // bytes and fit, 50 make 100 and do not.
                EXPECT_LE(t.size(), 99u) << utf8FromSjis(t);
                // Japanese needs no space (a blank there is a typing slip) and no
                // '?' (what a character without a CP932 form becomes).
                if (language == languageJapanese) {
                    EXPECT_EQ(t.find_first_of(" \t"), std::string::npos) << utf8FromSjis(t);
                    EXPECT_EQ(t.find('?'), std::string::npos) << utf8FromSjis(t) << ": no CP932 form";
                }
                float width = penWidth(font, t);
                EXPECT_LE(width, talkTextWidth) << utf8FromSjis(t);
                if (width > widest) {
                    widest = width;
                    widestText = utf8FromSjis(t);
                }
            }
        }
        // There are 54 message lines with at least one text each, and several have more, so a sum
        // of 54 or less means that lines or texts were not read and the width checks saw too
        // little.
        EXPECT_GT(texts, 54);
        std::printf("widest dialogue text: %.0f px, %s\n", widest, widestText.c_str());
    }
}

// As the game stores them, the two editions hold the same label and command
// lines, in the same slots: only the message lines differ.
TEST(BuiltinScript, BothEditionsStoreTheSameCommandLines)
{
    // Indexed by the language's own value, so the two languages must be 0 and 1.
    std::vector<std::string> stored[2];
    for (GameLanguage language : {languageJapanese, languageEnglish}) {
        LoadedIn loaded(language);
        for (int slot = 0; slot < scriptFillIndex; slot++) {
            std::string line = scriptLineBytes(slot);
            // A message line is reduced to its '>' but keeps its place, so a message standing in a
            // different slot in one edition still shows as a difference.
            stored[language].push_back(!line.empty() && line[0] == '>' ? ">" : line);
        }
    }
    // Two empty stores would be equal as well; the size makes sure there was something to compare.
    ASSERT_EQ(stored[languageEnglish].size(), 219u);
    EXPECT_EQ(stored[languageEnglish], stored[languageJapanese]);
}

TEST(BuiltinScript, LoadingStageTwelveReplacesWhatTheStoreHeld)
{
    ScratchDir dir;
    GameWindow game;
    writeGameFiles();
    clearScriptStore();
    // An old event with its own label and line, put in before the loading runs. If the loading
    // only added to the store, the event count would be 19, the fill index 221, and the ending
    // would no longer be event 17.
    addScriptLine(sjis("*古い").c_str());
    addScriptLine("ENDIF");
    // Frames are run until the stage has passed 12. The limit of 100 turns a loading that gets
    // stuck into a failed ASSERT instead of an endless loop.
    for (int frame = 0; frame < 100 && loadStage <= 12; frame++) runFrameWith({});
    ASSERT_GT(loadStage, 12);
    EXPECT_EQ(eventIndexOf(sjis("古い")), -1);
    EXPECT_EQ(eventScript.eventCount, 18);
    EXPECT_EQ(scriptFillIndex, 219);
    EXPECT_EQ(eventIndexOf(sjis("エンディング")), 17);
}

}  // namespace
