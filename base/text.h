// Text encodings: game texts are Shift-JIS (code page 932) bytes; these are the
// only conversions, UTF-8 source literals in and wide strings out for drawing.
#pragma once
#include <string>
#include <vector>

#include <SFML/System/String.hpp>

// A UTF-8 literal as Shift-JIS bytes. Characters CP932 lacks become '?'.
std::string sjis(const char* utf8);

// Shift-JIS bytes as a string SFML can draw. Bytes that do not decode become '?'.
sf::String wideFromSjis(const char* text);
sf::String wideFromSjis(const std::string& text);

// Shift-JIS bytes as UTF-8, for messages and tests.
std::string utf8FromSjis(const std::string& text);

// Bytes taken by the character that starts with `lead` (1 or 2). Walk Shift-JIS
// text with this: a trail byte can look like '\\' or a letter.
int sjisCharBytes(unsigned char lead);

// A table of names the code hands to Shift-JIS-keyed lookups, written in UTF-8
// and converted once, the first time one is asked for, so that a frame only
// compares bytes.
struct SjisNames {
    const char* const* utf8;  // `count` names; a null one converts to ""
    int count;
    std::vector<std::string> keys;  // empty until the first sjisName
};

// The Shift-JIS copy of name `index`; "" outside the table.
const std::string& sjisName(SjisNames& names, int index);
