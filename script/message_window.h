// The message window: a message line's text in the talk window, opened and
// closed over six frames, with the speaker's portrait growing and shrinking.
#pragma once
#include <string>

// Splits a message line into its speaker and up to four text lines. A field
// runs from its '>' to the next blank that comes before a '>', so a line of
// English keeps its spaces; blanks around a field are dropped, and a field is
// cut at a character's end to fit its 99 bytes. Missing fields are empty.
void readMessageFields(const std::string& line, char speaker[100], char texts[4][100]);

// Executes a message line (Shift-JIS, ">speaker >text >text ...").
void startMessage(const std::string& line);

// One update of the message in progress, including its drawing. True in the
// update in which the closing animation ends.
bool stepMessage();
