// The event script store: stored lines, events, the label index, running-event state.
#pragma once
#include <map>
#include <string>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/String.hpp>

constexpr int scriptLineCapacity  = 350;  // stored lines, label lines included
constexpr int scriptEventCapacity = 30;
constexpr int messageLineCount    = 4;    // text lines of one message
constexpr int scriptTextBytes     = 100;  // a message text or an argument: 99 bytes and the NUL

// The one script record; lives for the whole run. The store is filled at
// loading stage 12 and read-only afterwards; the rest is the state of the
// event that runs, rewritten by each event's commands.
struct EventScript {
    // The store.
    sf::String lines[scriptLineCapacity];    // in text order, converted from Shift-JIS
    int eventLength[scriptEventCapacity];    // lines of each event, its label not counted
    int eventStart[scriptEventCapacity];     // slot of each event's first line (after its label)
    int eventCount;
    std::map<std::string, int> labels;       // Shift-JIS label name to event index

    // The interpreter.
    int curLine;                             // slot of the line being executed
    int commandState;                        // kind of the command in progress
    int commandCounter;                      // frames left of WAIT; EDITFACE's portrait slot
    char subcommand[scriptTextBytes];        // last EDITFACE, SYSTEM or EFFECT keyword, Shift-JIS

    // The message window.
    char messageText[messageLineCount][scriptTextBytes];  // Shift-JIS; empty when the message lacks it
    int messagePhase;                        // 0 opening, 1 waiting, 2 closing, -1 done
    int messageFrame;                        // frame of the opening, closing or EDITFACE animation
    int messageAlpha;                        // 0…255
    int messageTextOffset;                   // pixels, vertical
    bool nextSameSpeaker;
    int speakerKind;                         // 0 system, 1 portrait on the left, 2 on the right
    int speakerSlot;                         // portrait slot of the speaker

    // Portraits and screen effects.
    int portraitSpeed;                       // pixels per frame of the current slide
    int effectFrame;                         // frames into the EFFECT in progress
    sf::Color tintColor;                     // full-screen tint; opaque black at program start

    int selectValue;                         // script variable SELECT
};
extern EventScript eventScript;

// Storage state while the text is stored; reset by clearScriptStore.
extern int scriptFillIndex;   // slot the next stored line goes to
extern bool scriptInEvent;    // a label has been stored
extern bool scriptRefusing;   // a line was refused for lack of room; the rest of the text is too

// The running event; startPlay sets both to -1 at every game start.
extern int currentEvent;      // event being executed, -1 when none
extern int queuedEvent;       // event waiting for the running one to end, -1 when none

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

// Starts the event at once when none runs (its first line executes now), else
// queues it in place of any waiting one. A label not in the index starts and
// queues nothing and returns false.
bool startEvent(const std::string& label);
