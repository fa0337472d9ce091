// The message window: a message line's text in the talk window, opened and
// closed over six frames, with the speaker's portrait growing and shrinking.
#include "script/message_window.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include "base/frame_state.h"
#include "base/text.h"
#include "audio/sound.h"
#include "audio/sound_names.h"
#include "resources/sprites.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/portraits.h"
#include "base/sfml_compat.h"

// Runs one message line from parsing to closing. startMessage splits the line, chooses the window
// frame and the speaking portrait, looks one line ahead and sets the opening phase. stepMessage
// then has to be called once per update: it moves through opening, waiting and closing, writes the
// speaker's emphasis into the shared portraits array, and draws the window last. Everything
// carried between updates lives in messageWindow, so startMessage must come before the first step.
MessageWindow messageWindow;

static const int messagePhaseOpening = 0;
static const int messagePhaseWaiting = 1;
static const int messagePhaseClosing = 2;
static const int messagePhaseDone = -1;

// These values also index frameTop, so their order and its rows must change together.
static const int speakerSystem = 0;
static const int speakerLeft = 1;
static const int speakerRight = 2;

// The talk window's three frames, by speakerKind: system, left, right.
static const int frameTop[3] = {320, 0, 160};

// Tests the kind first because a system message leaves speakerSlot at its earlier value; without
// that test an unrelated portrait would grow and shrink. Null also covers slot -1, a speaker with
// no portrait.
static Portrait* speakerPortrait()
{
    if (messageWindow.speakerKind == speakerSystem) return nullptr;
    int slot = messageWindow.speakerSlot;
    return slot >= 0 && slot < portraitCapacity ? &portraits[slot] : nullptr;
}

static bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Neither a blank nor '>' is ever a Shift-JIS trail byte, so looking for them
// while stepping character by character cannot cut a character.
void readMessageFields(const std::string& line, char speaker[scriptTextBytes],
                       char texts[messageLineCount][scriptTextBytes])
{
    char* fields[1 + messageLineCount] = {speaker, texts[0], texts[1], texts[2], texts[3]};
    // Emptied up front, so the early return below leaves the missing fields as empty strings.
    for (char* field : fields) field[0] = '\0';
    size_t at = 0, size = line.size();
    for (char* field : fields) {
        while (at < size && isBlank(line[at])) at++;
        if (at >= size || line[at] != '>') return;
        at++;
        while (at < size && isBlank(line[at])) at++;
        size_t start = at, end = at;  // end: after the field's last non-blank character
        while (at < size) {
            // A run of blanks ends the field only if '>' follows it. In ">A >Hello there >Bye" the
            // blank after "Hello" is followed by 't' and stays inside, while the one after "there"
            // closes the field. Trailing blanks never reach `end`.
            if (isBlank(line[at])) {
                size_t next = at;
                while (next < size && isBlank(line[next])) next++;
                if (next < size && line[next] == '>') break;
                at = next;
                continue;
            }
            at += (size_t)sjisCharBytes((unsigned char)line[at]);
            // A lead byte that ends the line without its trail byte would step past the end.
            if (at > size) at = size;
            end = at;
        }
        // Whole characters only, up to 99 bytes.
        size_t length = 0;
        while (start + length < end) {
            size_t bytes = (size_t)sjisCharBytes((unsigned char)line[start + length]);
            // With 98 bytes copied, a two-byte character would make 100, so the copy stops at 98
            // and leaves room for the terminator. A lone lead byte at the end is dropped by the
            // first test.
            if (start + length + bytes > end || length + bytes > (size_t)scriptTextBytes - 1) break;
            length += bytes;
        }
        std::memcpy(field, line.data() + start, length);
        field[length] = '\0';
    }
}

void startMessage(const std::string& line)
{
    char speaker[scriptTextBytes] = {};
    readMessageFields(line, speaker, messageWindow.messageText);

    static const std::string systemSpeaker = sjis("システム");  // converted once
    if (systemSpeaker == speaker) {
        messageWindow.speakerKind = speakerSystem;
    } else {
        int slot = findPortrait(speaker);
        if (slot >= 0) {
            // A portrait that the previous message left at 6 skips the growth, and speakerSlot
            // already names it; any lower value restarts from 0.
            if (portraits[slot].emphasis <= 5) {
                portraits[slot].emphasis = 0;
                messageWindow.speakerSlot = slot;
            }
            messageWindow.speakerKind = portraits[slot].leftSide ? speakerLeft : speakerRight;
        } else {
            // Nobody to show: the right-hand frame, and no portrait changes.
            messageWindow.speakerKind = speakerRight;
            messageWindow.speakerSlot = -1;
        }
    }

    messageWindow.nextSameSpeaker = false;
    int next = runningEvent.curLine + 1;
    int end = eventScript.eventStart[currentEvent] + eventScript.eventLength[currentEvent];
    if (next < end) {
        std::string nextLine = scriptLineBytes(next);
        if (classifyLine(nextLine) == commandMessage) {
            char nextSpeaker[scriptTextBytes] = {};
            char nextTexts[messageLineCount][scriptTextBytes];
            readMessageFields(nextLine, nextSpeaker, nextTexts);
            int slot = findPortrait(nextSpeaker);
            messageWindow.nextSameSpeaker = slot >= 0 && slot == messageWindow.speakerSlot;
        }
    }
    runningEvent.commandState = commandMessage;
    messageWindow.messagePhase = messagePhaseOpening;
    // stepMessage increments before use, so the first opening frame is 1.
    messageWindow.messageFrame = 0;
}

// Only the text takes messageAlpha and the vertical offset; the window picture is drawn in place
// without them. An empty text line keeps its 28-pixel row blank.
static void drawMessage()
{
    sprWindowTalk->setTextureRect(sf::IntRect({0, frameTop[messageWindow.speakerKind]}, {480, 160}));
    sprWindowTalk->setPosition({80, 280});
    screen->draw(*sprWindowTalk);
    std::uint8_t alpha = (std::uint8_t)(messageWindow.messageAlpha & 0xFF);
    sf::Color color = messageWindow.speakerKind == speakerSystem ? sf::Color(200, 255, 180, alpha)
                                                               : sf::Color(255, 255, 255, alpha);
    for (int i = 0; i < 4; i++) {
        if (messageWindow.messageText[i][0] == '\0') continue;
        sf::String text = wideFromSjis(messageWindow.messageText[i]);
        if (text.getSize() > 200) text = text.substring(0, 200);
        sf::Text line = makeText(languageFont(), text, 21);
        line.setFillColor(color);
        line.setPosition({128, (float)(314 + 28 * i + messageWindow.messageTextOffset)});
        drawGameText(line);
    }
}

bool stepMessage()
{
    bool done = false;
    // Defaults for the waiting phase, which changes neither; opening and closing overwrite them
    // below.
    messageWindow.messageAlpha = 255;
    messageWindow.messageTextOffset = 0;
    Portrait* speaker = speakerPortrait();
    if (messageWindow.messagePhase == messagePhaseOpening) {
        int n = ++messageWindow.messageFrame;
        // Frame 1 gives alpha 42 and offset -5, frame 6 gives 255 and 0, so the text settles
        // downward into place as it appears.
        messageWindow.messageAlpha = n * 255 / 6;
        messageWindow.messageTextOffset = n - 6;
        if (speaker != nullptr && speaker->emphasis <= 5) speaker->emphasis = n;
        if (n >= 6) {
            messageWindow.messagePhase = messagePhaseWaiting;
            // The closing phase counts from this same field, so it must restart at 0 here.
            messageWindow.messageFrame = 0;
        }
    } else if (messageWindow.messagePhase == messagePhaseWaiting) {
        if (mouseClicked) {
            messageWindow.messagePhase = messagePhaseClosing;
            playSound(soundCursor);
        }
    } else if (messageWindow.messagePhase == messagePhaseClosing) {
        int n = ++messageWindow.messageFrame;
        // Dividing by 12 over six frames fades the text only halfway: 234 on frame 1, 128 on frame
        // 6, while it sinks 6 pixels.
        messageWindow.messageAlpha = 255 - n * 255 / 12;
        messageWindow.messageTextOffset = n;
        // Runs 5 down to 0, the normal size. Skipped when the same portrait speaks next, which
        // leaves it at 6 for startMessage to find.
        if (!messageWindow.nextSameSpeaker && speaker != nullptr) speaker->emphasis = 6 - n;
        if (n >= 6) {
            messageWindow.messagePhase = messagePhaseDone;
            done = true;
        }
    }
    drawMessage();
    return done;
}
