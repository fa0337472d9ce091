// Keyword tables of the script: keywords written in UTF-8, matched against
// the Shift-JIS words of script lines.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "base/text.h"

// Every row's `keyword` in Shift-JIS, in row order. Call it once per table,
// into a static beside the lookup, so no line converts a keyword again.
template <typename Row, std::size_t N>
std::vector<std::string> keywordKeys(const Row (&rows)[N])
{
    std::vector<std::string> keys;
    for (const Row& row : rows) keys.push_back(sjis(row.keyword));
    return keys;
}

// The index of the key equal to `word` byte for byte; -1 when none is.
int keywordIndex(const std::vector<std::string>& keys, const char* word);
