// The built-in event script of the road map.
#pragma once
#include <string>

#include "base/language.h"

// The whole script as UTF-8 text, one line per script line, no line end after the last.
extern const char* const builtInScriptText;
// The English edition's words: one row per message line ('>') of the script
// above, in its order, each a whole message line (UTF-8 here too).
extern const char* const builtInScriptMessagesEnglish[];
extern const int builtInScriptMessageCountEnglish;

// The script of `language` as UTF-8 text: the one above, in English with each
// message line replaced by its row.
std::string builtInScriptFor(GameLanguage language);

// Stores every line of the built-in script in the game's language, in order
// (loading stage 12, after clearScriptStore).
void loadBuiltInScript();
