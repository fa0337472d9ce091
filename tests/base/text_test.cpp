// Shift-JIS conversions: code page 932 specifics and bytes that do not convert.
#include <cstdint>

#include <gtest/gtest.h>

#include "base/text.h"

namespace {

TEST(Text, LiteralsBecomeCodePage932Bytes)
{
    struct Case {
        const char* utf8;
        std::string sjisBytes;
    };
    const Case cases[] = {
        {"abc", "abc"},
        {"決定", "\x8C\x88\x92\xE8"},
        {"ソ", "\x83\x5C"},          // trail byte is a backslash
        {"〜", "\x81\x60"},          // WAVE DASH: CP932, not plain SHIFT_JIS
        {"－", "\x81\x7C"},          // FULLWIDTH HYPHEN-MINUS
        {"ｱ", "\xB1"},               // half-width katakana is one byte
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(sjis(c.utf8), c.sjisBytes) << c.utf8;
}

TEST(Text, RoundTripsThroughWideStrings)
{
    const char* texts[] = {"読み込み中...", "スライム離脱", "表示～能力", "ABC 123"};
    for (const char* t : texts) {
        std::string bytes = sjis(t);
        EXPECT_EQ(utf8FromSjis(bytes), t);
        EXPECT_EQ(wideFromSjis(bytes), sf::String::fromUtf8(t, t + std::char_traits<char>::length(t)));
    }
}

TEST(Text, WaveDashDrawsAsCodePage932Does)
{
    // 0x8160 is FULLWIDTH TILDE in code page 932, so 〜 comes back as ～.
    const std::uint32_t fullwidthTilde[] = {0xFF5E};
    EXPECT_EQ(wideFromSjis(std::string("\x81\x60")), sf::String::fromUtf32(fullwidthTilde, fullwidthTilde + 1));
    EXPECT_EQ(utf8FromSjis(sjis("〜")), "～");
}

TEST(Text, UnconvertibleInputIsReplacedNeverFatal)
{
    EXPECT_EQ(sjis("a😀b"), "a?b");          // no CP932 form
    EXPECT_EQ(sjis("a\xFF" "b"), "a?b");      // not UTF-8 at all
    EXPECT_EQ(sjis("a\xE3" "b"), "a?b");      // a lead byte cut short
    sf::String lone = wideFromSjis(std::string("a\x81", 2));  // lead byte with no trail
    EXPECT_EQ(lone.getSize(), 2u);
    EXPECT_EQ((std::uint32_t)lone[0], (std::uint32_t)'a');
    EXPECT_EQ((std::uint32_t)lone[1], (std::uint32_t)'?');
    EXPECT_EQ(wideFromSjis(std::string("\xA0z", 2)).getSize(), 2u);
    EXPECT_EQ(wideFromSjis(static_cast<const char*>(nullptr)).getSize(), 0u);
}

TEST(Text, CharacterLengthsNeverSplitATrailByte)
{
    std::string text = sjis("ソa表");  // both kanji have 0x5C trail bytes
    int backslashesOutsideCharacters = 0;
    for (size_t i = 0; i < text.size(); i += sjisCharBytes((unsigned char)text[i]))
        if (text[i] == '\\') backslashesOutsideCharacters++;
    EXPECT_EQ(backslashesOutsideCharacters, 0);
    EXPECT_EQ(sjisCharBytes('a'), 1);
    EXPECT_EQ(sjisCharBytes(0xB1), 1);
    EXPECT_EQ(sjisCharBytes(0x81), 2);
    EXPECT_EQ(sjisCharBytes(0xE0), 2);
}

// Lead bytes of two-byte characters are 0x81-0x9F and 0xE0-0xFC; each range's
// edges and the bytes just outside them (0xA0-0xDF is half-width katakana).
TEST(Text, LeadByteRangesEndExactlyAtTheirEdges)
{
    struct Case {
        unsigned char lead;
        int bytes;
    };
    const Case cases[] = {{0x80, 1}, {0x81, 2}, {0x9F, 2}, {0xA0, 1},
                          {0xDF, 1}, {0xE0, 2}, {0xFC, 2}, {0xFD, 1}};
    for (const Case& c : cases) EXPECT_EQ(sjisCharBytes(c.lead), c.bytes) << std::hex << (int)c.lead;
}

}  // namespace
