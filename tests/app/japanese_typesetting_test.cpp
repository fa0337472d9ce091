// The Japanese edition's typesetting, as far as a rule can check it, in every
// Japanese text a player reads: the script's message lines, the error page's
// texts and the desktop entry's. Each text is taken as the game takes it
// (Shift-JIS through the text module, a message line split into its fields as
// the message window splits it) and checked character by character.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/error_texts.h"
#include "base/text.h"
#include "script/builtin_script.h"
#include "script/event_script.h"
#include "script/message_window.h"

namespace {

struct JapaneseText {
    std::string utf8;          // to name it in a failure
    std::vector<unsigned> at;  // its characters, as drawn
};

JapaneseText fromSjis(const std::string& sjisText)
{
    JapaneseText text{utf8FromSjis(sjisText), {}};
    const sf::String wide = wideFromSjis(sjisText);
    for (std::size_t i = 0; i < wide.getSize(); i++) text.at.push_back((unsigned)wide[i]);
    return text;
}

// Each text line of each message of the built-in Japanese script.
std::vector<JapaneseText> scriptTexts(const char* script = builtInScriptText)
{
    std::vector<JapaneseText> texts;
    const std::string source = script;
    for (std::size_t begin = 0; begin < source.size();) {
        std::size_t end = source.find('\n', begin);
        if (end == std::string::npos) end = source.size();
        const std::string line = source.substr(begin, end - begin);
        begin = end + 1;
        if (line.empty() || line[0] != '>') continue;
        char speaker[scriptTextBytes];
        char fields[messageLineCount][scriptTextBytes];
        readMessageFields(sjis(line.c_str()), speaker, fields);
        for (const char* field : fields)
            if (field[0] != '\0') texts.push_back(fromSjis(field));
    }
    return texts;
}

// A UTF-8 text as the game draws it, after checking that no character is lost
// on the way through Shift-JIS.
JapaneseText fromUtf8(const std::string& utf8)
{
    EXPECT_EQ(utf8FromSjis(sjis(utf8.c_str())), utf8) << "a character without a CP932 form";
    return fromSjis(sjis(utf8.c_str()));
}

std::vector<JapaneseText> errorTextsInJapanese()
{
    std::vector<JapaneseText> texts;
    for (const ErrorText& text : errorTexts) texts.push_back(fromUtf8(text.japanese));
    return texts;
}

// The values of the desktop entry's keys in Japanese ("Name[ja]=..." and so on).
std::vector<JapaneseText> desktopEntryTexts()
{
    std::vector<JapaneseText> texts;
    std::ifstream file(HOLLOW_SOURCE_DIR "/tools/install/org.hollowmarch.Hollowmarch.desktop");
    EXPECT_TRUE(file.good());
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t key = line.find("[ja]=");
        if (key != std::string::npos) texts.push_back(fromUtf8(line.substr(key + 5)));
    }
    EXPECT_GE(texts.size(), 3u);
    return texts;
}

const unsigned fullWidthSpace = 0x3000, exclamation = 0xFF01, question = 0xFF1F, ellipsis = 0x2026,
               fullStop = 0x3002;

bool isJapanese(unsigned c)
{
    return c >= 0x3000;  // punctuation, kana, kanji and the full-width forms
}

// What is wrong with `text` by one rule, or "" when nothing is.
using Rule = std::string (*)(const std::vector<unsigned>& text);

// A ！ or ？ inside a line is followed by a full-width space, as in
// "あれ？　なんだろう", unless another mark or a closing bracket follows it.
std::string spaceAfterMidLineMark(const std::vector<unsigned>& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] != exclamation && text[i] != question) continue;
        const unsigned next = text[i + 1];
        if (next != fullWidthSpace && next != exclamation && next != question && next != 0xFF09 && next != 0x300D &&
            next != 0x300F)
            return "no full-width space after the mark at character " + std::to_string(i + 1);
    }
    return "";
}

// After a Japanese character, marks are full-width: "：" and "（", not ":" and "(".
std::string fullWidthMarksAfterJapanese(const std::vector<unsigned>& text)
{
    for (std::size_t i = 1; i < text.size(); i++)
        if (isJapanese(text[i - 1]) && text[i] < 0x80 && std::string(":;,.!?()").find((char)text[i]) != std::string::npos)
            return std::string("half-width '") + (char)text[i] + "' after Japanese at character " + std::to_string(i + 1);
    return "";
}

// One spelling for the loanwords that end in a long vowel: フォルダー, ユーザー.
std::string longVowelOfLoanwords(const std::vector<unsigned>& text)
{
    const std::vector<std::vector<unsigned>> stems = {{0x30D5, 0x30A9, 0x30EB, 0x30C0},   // フォルダ
                                                      {0x30E6, 0x30FC, 0x30B6}};          // ユーザ
    for (const std::vector<unsigned>& stem : stems)
        for (std::size_t i = 0; i + stem.size() <= text.size(); i++)
            if (std::equal(stem.begin(), stem.end(), text.begin() + (long)i) &&
                (i + stem.size() == text.size() || text[i + stem.size()] != 0x30FC))
                return "a loanword without its long vowel at character " + std::to_string(i + 1);
    return "";
}

// Ellipses come in pairs, "……", and a line that trails off ends "……。" (or
// with a ？ or ！), never on the bare pair.
std::string pairedEllipsesWithAnEnd(const std::vector<unsigned>& text)
{
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] != ellipsis) {
            i++;
            continue;
        }
        std::size_t run = 0;
        while (i + run < text.size() && text[i + run] == ellipsis) run++;
        if (run != 2) return "an ellipsis of " + std::to_string(run) + " at character " + std::to_string(i + 1);
        i += run;
        if (i == text.size()) return "a line that ends on a bare ……";
    }
    for (std::size_t i = 0; i + 2 < text.size(); i++)
        if (text[i] == '.' && text[i + 1] == '.' && text[i + 2] == '.') return "\"...\" for an ellipsis";
    return "";
}

// The error texts are phrases, as a desktop program's messages are: none ends in "。".
std::string noFullStopAtTheEnd(const std::vector<unsigned>& text)
{
    return !text.empty() && text.back() == fullStop ? "ends in 。" : "";
}

struct RuleCase {
    const char* name;
    Rule rule;
    bool script, errors, desktop;  // which texts it holds for
};

const RuleCase ruleCases[] = {
    {"a full-width space after a mid-line ！ or ？", spaceAfterMidLineMark, true, true, true},
    {"full-width marks after Japanese", fullWidthMarksAfterJapanese, true, true, true},
    {"フォルダー and ユーザー", longVowelOfLoanwords, true, true, true},
    {"ellipses in pairs, ending in a mark", pairedEllipsesWithAnEnd, true, true, true},
    {"no 。 at an error text's end", noFullStopAtTheEnd, false, true, false},
};

TEST(JapaneseTypesetting, EveryJapaneseTextKeepsTheRules)
{
    const std::vector<JapaneseText> script = scriptTexts(), errors = errorTextsInJapanese(),
                                    desktop = desktopEntryTexts();
    ASSERT_GT(script.size(), 90u);
    ASSERT_EQ(errors.size(), (size_t)errorTextCount);
    for (const RuleCase& c : ruleCases) {
        SCOPED_TRACE(c.name);
        for (const std::vector<JapaneseText>* texts : {&script, &errors, &desktop}) {
            if ((texts == &script && !c.script) || (texts == &errors && !c.errors) || (texts == &desktop && !c.desktop))
                continue;
            for (const JapaneseText& text : *texts) EXPECT_EQ(c.rule(text.at), "") << text.utf8;
        }
    }
}

// Each rule tells a text that breaks it from one that keeps it.
TEST(JapaneseTypesetting, EachRuleCatchesWhatItIsFor)
{
    struct Example {
        Rule rule;
        const char* broken;
        const char* kept;
    };
    const Example examples[] = {
        {spaceAfterMidLineMark, "あれ？なんだろう", "あれ？　なんだろう"},
        {spaceAfterMidLineMark, "やったー！勝った", "ヘンだよ！？"},
        {fullWidthMarksAfterJapanese, "入れ直してください:", "再インストールしてください："},
        {fullWidthMarksAfterJapanese, "壊れています(目次)", "%s が破損しています"},
        {longVowelOfLoanwords, "このフォルダを削除", "このフォルダーを削除"},
        {longVowelOfLoanwords, "ほかのユーザ", "ほかのユーザーのもの"},
        {pairedEllipsesWithAnEnd, "なにもできなかった……", "なにもできなかった……。"},
        {pairedEllipsesWithAnEnd, "ぐうっ…オレの負けか。", "ぐうっ……オレの負けか。"},
        {noFullStopAtTheEnd, "閉じると終わります。", "閉じると終了します"},
    };
    for (const Example& e : examples) {
        EXPECT_NE(e.rule(fromUtf8(e.broken).at), "") << e.broken;
        EXPECT_EQ(e.rule(fromUtf8(e.kept).at), "") << e.kept;
    }
}

}  // namespace
