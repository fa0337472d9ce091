// The event script store: stored lines, events, the label index; which event runs.
#pragma once
#include <map>
#include <string>

#include <SFML/System/String.hpp>

#include "script/event_start.h"

constexpr int scriptLineCapacity  = 350;  // stored lines, label lines included
constexpr int scriptEventCapacity = 30;
constexpr int messageLineCount    = 4;    // text lines of one message
constexpr int scriptTextBytes     = 100;  // a message text or an argument: 99 bytes and the NUL

// The script's store; lives for the run. Filled once at loading stage 12
// (clearScriptStore, then addScriptLine) and read-only afterwards. What runs
// from it keeps its own records: runningEvent (interpreter.h), messageWindow,
// portraits and portraitAnimation, screenEffects.
struct EventScript {
    sf::String lines[scriptLineCapacity];    // in text order, converted from Shift-JIS
    int eventLength[scriptEventCapacity];    // lines of each event, its label not counted
    int eventStart[scriptEventCapacity];     // slot of each event's first line (after its label)
    int eventCount;
    std::map<std::string, int> labels;       // Shift-JIS label name to event index
};
extern EventScript eventScript;

// Storage state while the text is stored; reset by clearScriptStore.
extern int scriptFillIndex;   // slot the next stored line goes to
extern bool scriptInEvent;    // a label has been stored
extern bool scriptRefusing;   // a line was refused for lack of room; the rest of the text is too

// The event waiting for the running one (currentEvent, event_start.h) to end,
// -1 when none.
extern int queuedEvent;

// Per game: no event runs and none waits. startPlay calls it.
void resetEventScript();

// Empties the store: no lines, no events, no labels.
void clearScriptStore();

// Stores one Shift-JIS line (no line end). Separators ("-…") are dropped; lines
// before the first label all go to slot 0 and are lost. Returns false when the
// line was refused: no slot left, a 31st event, or a label with no slot left
// for a line of its own. After one refusal every later line is refused, so a
// refused event's lines never land in the event before it.
bool addScriptLine(const char* text);

// The stored line at `slot` as Shift-JIS bytes, the form every parse works on.
std::string scriptLineBytes(int slot);

// Event index of a label (Shift-JIS, without the star); -1 when the index lacks it.
// Unlike labels[...], never adds an entry.
int eventIndexOf(const std::string& label);
