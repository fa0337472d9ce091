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

// The Shift-JIS copies of one UTF-8 column of a table (`count` rows; a null
// entry gives ""), for a function-local static that converts a table's names
// once, at first use, so that a frame only compares bytes.
template <class Row>
std::vector<std::string> sjisColumn(const Row* rows, int count, const char* const Row::*column)
{
    std::vector<std::string> keys;
    for (int i = 0; i < count; i++) keys.push_back(sjis(rows[i].*column));
    return keys;
}
