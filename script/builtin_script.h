// The built-in event script of the road map.
#pragma once

// The whole script as UTF-8 text, one line per script line, no line end after the last.
extern const char* const builtInScriptText;
// The same events with English words (UTF-8 here too).
extern const char* const builtInScriptTextEnglish;

// Stores every line of the built-in script in the game's language, in order
// (loading stage 12, after clearScriptStore).
void loadBuiltInScript();
