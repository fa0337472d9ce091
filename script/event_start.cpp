// Starting an event by its label, at once or queued behind the running one.
#include "script/event_start.h"

#include "script/event_script.h"
#include "script/interpreter.h"

bool startEvent(const std::string& label)
{
    int event = eventIndexOf(label);
    if (event < 0) return false;
    if (currentEvent == -1) {
        beginEvent(event);
    } else {
        queuedEvent = event;
    }
    return true;
}
