// The message window: a message line's text in the talk window, opened and
// closed over six frames, with the speaker's portrait growing and shrinking.
#include "script/message_window.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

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

static const int messagePhaseOpening = 0;
static const int messagePhaseWaiting = 1;
static const int messagePhaseClosing = 2;
static const int messagePhaseDone = -1;

static const int speakerSystem = 0;
static const int speakerLeft = 1;
static const int speakerRight = 2;

// The talk window's three frames, by speakerKind: system, left, right.
static const int frameTop[3] = {320, 0, 160};

static Portrait* speakerPortrait()
{
    if (eventScript.speakerKind == speakerSystem) return nullptr;
    int slot = eventScript.speakerSlot;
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
    for (char* field : fields) field[0] = '\0';
    size_t at = 0, size = line.size();
    for (char* field : fields) {
        while (at < size && isBlank(line[at])) at++;
        if (at >= size || line[at] != '>') return;
        at++;
        while (at < size && isBlank(line[at])) at++;
        size_t start = at, end = at;  // end: after the field's last non-blank character
        while (at < size) {
            if (isBlank(line[at])) {
                size_t next = at;
                while (next < size && isBlank(line[next])) next++;
                if (next < size && line[next] == '>') break;
                at = next;
                continue;
            }
            at += (size_t)sjisCharBytes((unsigned char)line[at]);
            if (at > size) at = size;
            end = at;
        }
        // Whole characters only, up to 99 bytes.
        size_t length = 0;
        while (start + length < end) {
            size_t bytes = (size_t)sjisCharBytes((unsigned char)line[start + length]);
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
    readMessageFields(line, speaker, eventScript.messageText);

    if (sjis("システム") == speaker) {
        eventScript.speakerKind = speakerSystem;
    } else {
        int slot = findPortrait(speaker);
        if (slot >= 0) {
            if (portraits[slot].emphasis <= 5) {
                portraits[slot].emphasis = 0;
                eventScript.speakerSlot = slot;
            }
            eventScript.speakerKind = portraits[slot].leftSide ? speakerLeft : speakerRight;
        } else {
            // Nobody to show: the right-hand frame, and no portrait changes.
            eventScript.speakerKind = speakerRight;
            eventScript.speakerSlot = -1;
        }
    }

    eventScript.nextSameSpeaker = false;
    int next = eventScript.curLine + 1;
    int end = eventScript.eventStart[currentEvent] + eventScript.eventLength[currentEvent];
    if (next < end) {
        std::string nextLine = scriptLineBytes(next);
        if (classifyLine(nextLine) == commandMessage) {
            char nextSpeaker[scriptTextBytes] = {};
            char nextTexts[messageLineCount][scriptTextBytes];
            readMessageFields(nextLine, nextSpeaker, nextTexts);
            int slot = findPortrait(nextSpeaker);
            eventScript.nextSameSpeaker = slot >= 0 && slot == eventScript.speakerSlot;
        }
    }
    eventScript.commandState = commandMessage;
    eventScript.messagePhase = messagePhaseOpening;
    eventScript.messageFrame = 0;
}

static void drawMessage()
{
    sprWindowTalk->setTextureRect(sf::IntRect({0, frameTop[eventScript.speakerKind]}, {480, 160}));
    sprWindowTalk->setPosition({80, 280});
    screen->draw(*sprWindowTalk);
    std::uint8_t alpha = (std::uint8_t)(eventScript.messageAlpha & 0xFF);
    sf::Color color = eventScript.speakerKind == speakerSystem ? sf::Color(200, 255, 180, alpha)
                                                               : sf::Color(255, 255, 255, alpha);
    for (int i = 0; i < 4; i++) {
        if (eventScript.messageText[i][0] == '\0') continue;
        sf::String text = wideFromSjis(eventScript.messageText[i]);
        if (text.getSize() > 200) text = text.substring(0, 200);
        sf::Text line = makeText(languageFont(), text, 21);
        line.setFillColor(color);
        line.setPosition({128, (float)(314 + 28 * i + eventScript.messageTextOffset)});
        drawGameText(line);
    }
}

bool stepMessage()
{
    bool done = false;
    eventScript.messageAlpha = 255;
    eventScript.messageTextOffset = 0;
    Portrait* speaker = speakerPortrait();
    if (eventScript.messagePhase == messagePhaseOpening) {
        int n = ++eventScript.messageFrame;
        eventScript.messageAlpha = n * 255 / 6;
        eventScript.messageTextOffset = n - 6;
        if (speaker != nullptr && speaker->emphasis <= 5) speaker->emphasis = n;
        if (n >= 6) {
            eventScript.messagePhase = messagePhaseWaiting;
            eventScript.messageFrame = 0;
        }
    } else if (eventScript.messagePhase == messagePhaseWaiting) {
        if (mouseClicked) {
            eventScript.messagePhase = messagePhaseClosing;
            playSound(soundCursor);
        }
    } else if (eventScript.messagePhase == messagePhaseClosing) {
        int n = ++eventScript.messageFrame;
        eventScript.messageAlpha = 255 - n * 255 / 12;
        eventScript.messageTextOffset = n;
        if (!eventScript.nextSameSpeaker && speaker != nullptr) speaker->emphasis = 6 - n;
        if (n >= 6) {
            eventScript.messagePhase = messagePhaseDone;
            done = true;
        }
    }
    drawMessage();
    return done;
}
