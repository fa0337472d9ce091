// The message window: a message line's text in the talk window, opened and
// closed over six frames, with the speaker's portrait growing and shrinking.
#pragma once
#include <string>

#include "script/event_script.h"

// The message in progress; each message line's start sets what its step reads.
struct MessageWindow {
    char messageText[messageLineCount][scriptTextBytes];  // Shift-JIS; empty when the message lacks it
    int messagePhase;        // 0 opening, 1 waiting, 2 closing, -1 done
    int messageFrame;        // frame of the opening or the closing, 1..6
    int messageAlpha;        // 0…255
    int messageTextOffset;   // pixels, vertical
    bool nextSameSpeaker;    // the event's next line is a message by the same portrait
    int speakerKind;         // 0 system, 1 portrait on the left, 2 on the right
    int speakerSlot;         // portrait slot of the speaker; kept by a speaker already at full size
};
extern MessageWindow messageWindow;

// Splits a message line into its speaker and up to four text lines. A field
// runs from its '>' to the next blank that comes before a '>', so a line of
// English keeps its spaces; blanks around a field are dropped, and a field is
// cut at a character's end to fit its 99 bytes. Missing fields are empty.
void readMessageFields(const std::string& line, char speaker[scriptTextBytes],
                       char texts[messageLineCount][scriptTextBytes]);

// Executes a message line (Shift-JIS, ">speaker >text >text ...").
void startMessage(const std::string& line);

// One update of the message in progress, including its drawing. True in the
// update in which the closing animation ends.
bool stepMessage();
