// The built-in event script of the road map.
#pragma once

// The whole script as UTF-8 text, one line per script line, no line end after the last.
extern const char* const builtInScriptText;

// Stores every line of the built-in script in order (loading stage 12, after clearScriptStore).
void loadBuiltInScript();
