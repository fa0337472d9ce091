// Keyword tables of the script: looking a Shift-JIS word up.
#include "script/keyword_keys.h"

int keywordIndex(const std::vector<std::string>& keys, const char* word)
{
    for (std::size_t i = 0; i < keys.size(); i++)
        if (keys[i] == word) return (int)i;
    return -1;
}
