// The event script store: stored lines, events, the label index, running-event state.
#include "script/event_script.h"

#include "base/text.h"

// Turns script text into numbered events: addScriptLine fills the slots in order and records where
// each label's event begins, eventIndexOf finds an event by name, and scriptLineBytes hands stored
// lines back for parsing. The fill state carries over from call to call, so clearScriptStore must
// run before a text is stored again.
EventScript eventScript;

int scriptFillIndex = 0;
bool scriptInEvent = false;
bool scriptRefusing = false;

int currentEvent = -1;
int queuedEvent = -1;

void resetEventScript()
{
    currentEvent = -1;
    queuedEvent = -1;
}

void clearScriptStore()
{
    scriptFillIndex = 0;
    scriptInEvent = false;
    scriptRefusing = false;
    eventScript.labels.clear();
    // Old eventStart and eventLength values stay; addScriptLine sets both when it opens an event.
    eventScript.eventCount = 0;
    for (sf::String& line : eventScript.lines) line.clear();
}

static bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The first blank-free token after the star. Shift-JIS trail bytes are never
// blanks, so a byte scan cannot cut a character.
static std::string labelName(const char* text)
{
    const char* p = text + 1;
    while (isBlank(*p)) p++;
    const char* end = p;
    while (*end != '\0' && !isBlank(*end)) end++;
    return std::string(p, end);
}

bool addScriptLine(const char* text)
{
    if (text == nullptr) return false;
    // Tested before the refusal check, so a separator returns true even when the store is full.
    if (text[0] == '-') return true;
    bool label = text[0] == '*';
    if (scriptRefusing || scriptFillIndex >= scriptLineCapacity ||
        (label && (eventScript.eventCount >= scriptEventCapacity || scriptFillIndex + 1 >= scriptLineCapacity))) {
        scriptRefusing = true;
        return false;
    }
    eventScript.lines[scriptFillIndex] = wideFromSjis(text);
    if (label) {
        int event = eventScript.eventCount;
        // A repeated label leads to the later event; the earlier one keeps its slots but is no
        // longer found by name.
        eventScript.labels[labelName(text)] = event;
        eventScript.eventLength[event] = 0;
        // With "*A" in slot 0 and two lines after it, event 0 starts at 1 with length 2; a
        // following "*B" takes slot 3 and starts at 4.
        eventScript.eventStart[event] = scriptFillIndex + 1;
        scriptInEvent = true;
        eventScript.eventCount++;
        scriptFillIndex++;
    } else if (scriptInEvent) {
        eventScript.eventLength[eventScript.eventCount - 1]++;
        scriptFillIndex++;
    }
    return true;
}

std::string scriptLineBytes(int slot)
{
    if (slot < 0 || slot >= scriptLineCapacity) return std::string();
    const auto utf8 = eventScript.lines[slot].toUtf8();
    return sjis(std::string(utf8.begin(), utf8.end()).c_str());
}

int eventIndexOf(const std::string& label)
{
    auto found = eventScript.labels.find(label);
    return found == eventScript.labels.end() ? -1 : found->second;
}
