// The message window: a message line's text in the talk window, opened and
// closed over six frames, with the speaker's portrait growing and shrinking.
#include "script/message_window.h"

#include <cstdio>
#include <cstring>

#include "base/frame_state.h"
#include "base/text.h"
#include "audio/sound.h"
#include "resources/sprites.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/portraits.h"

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

void startMessage(const std::string& line)
{
    char speaker[scriptTextBytes] = {};
    for (char* text : eventScript.messageText) text[0] = '\0';
    std::sscanf(line.c_str(), ">%99s >%99s >%99s >%99s >%99s", speaker, eventScript.messageText[0],
                eventScript.messageText[1], eventScript.messageText[2], eventScript.messageText[3]);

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
            std::sscanf(nextLine.c_str(), ">%99s", nextSpeaker);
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
    sprWindowTalk.setTextureRect(sf::IntRect(0, frameTop[eventScript.speakerKind], 480, 160));
    sprWindowTalk.setPosition(80, 280);
    screen->draw(sprWindowTalk);
    sf::Uint8 alpha = (sf::Uint8)(eventScript.messageAlpha & 0xFF);
    sf::Color color = eventScript.speakerKind == speakerSystem ? sf::Color(200, 255, 180, alpha)
                                                               : sf::Color(255, 255, 255, alpha);
    for (int i = 0; i < 4; i++) {
        if (eventScript.messageText[i][0] == '\0') continue;
        sf::String text = wideFromSjis(eventScript.messageText[i]);
        if (text.getSize() > 200) text = text.substring(0, 200);
        sf::Text line(text, *gameFont, 21);
        line.setFillColor(color);
        line.setPosition(128, (float)(314 + 28 * i + eventScript.messageTextOffset));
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
            playSound(sjis("操作").c_str());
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
