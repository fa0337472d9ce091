// What the battle uses of the script: whether an event runs, and starting one
// by its label.
#pragma once
#include <string>

// Event being executed, -1 when none; resetEventScript (event_script.h) sets it to -1 at each game start.
extern int currentEvent;

// Starts the event at once when none runs (its first line executes now), else
// queues it in place of any waiting one. A label not in the index starts and
// queues nothing and returns false.
bool startEvent(const std::string& label);
