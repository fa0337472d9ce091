// The message window: a message line's text in the talk window, opened and
// closed over six frames, with the speaker's portrait growing and shrinking.
#pragma once
#include <string>

// Executes a message line (Shift-JIS, ">speaker >text >text ...").
void startMessage(const std::string& line);

// One update of the message in progress, including its drawing. True in the
// update in which the closing animation ends.
bool stepMessage();
