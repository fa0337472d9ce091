// A long run of random mouse input from program start: presses, drags,
// releases, clicks anywhere, focus lost and back, across the title, play,
// events, defeat and retry. Nothing may fail, the game's state must stay
// inside its tables, and resident memory must stop growing after warm-up.
// HOLLOW_SOAK_FRAMES sets the length (make soak runs the long form).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#ifdef __SANITIZE_ADDRESS__
// The sanitizer runtime's count of live heap bytes (its header is not shipped with gcc).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "app/loading.h"
#include "base/text.h"
#include "audio/options.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/overlays.h"
#include "support/game_dir.h"
#include "support/test_support.h"

namespace {

// Resident memory. Under AddressSanitizer freed blocks sit in its quarantine
// and resident memory grows until that fills, so there the live heap is
// measured instead.
long residentKilobytes()
{
#ifdef __SANITIZE_ADDRESS__
    return (long)(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
#endif
}

// Everything the frame code indexes with stays inside its table.
void expectStateInBounds(int frame)
{
    ASSERT_TRUE(scene == sceneLoading || scene == sceneTitle || scene == scenePlay) << frame;
    ASSERT_GE(currentEvent, -1) << frame;
    ASSERT_LT(currentEvent, eventScript.eventCount) << frame;
    ASSERT_GE(queuedEvent, -1) << frame;
    ASSERT_LT(queuedEvent, eventScript.eventCount) << frame;
    if (currentEvent >= 0) {
        ASSERT_GE(runningEvent.curLine, eventScript.eventStart[currentEvent]) << frame;
        ASSERT_LT(runningEvent.curLine, scriptLineCapacity) << frame;
    }
    ASSERT_LE(partyCount, partyCapacity) << frame;
    ASSERT_LE(triggerAreaCount, triggerAreaCapacity) << frame;
    ASSERT_LE(mapObjectCount, mapObjectCapacity) << frame;
    ASSERT_GE(draggedMember, -1) << frame;
    ASSERT_LT(draggedMember, partyCapacity) << frame;
    ASSERT_GE(burnEmitter, -1) << frame;
    ASSERT_LT(burnEmitter, emitterCapacity) << frame;
    ASSERT_GE(bossWaypoint, 1) << frame;
    ASSERT_LE(bossWaypoint, bossPatrolPoints) << frame;
    ASSERT_GE(defeatCounter, -1) << frame;
    ASSERT_LE(defeatCounter, 224) << frame;
    ASSERT_GE(seLevel, 0) << frame;
    ASSERT_LE(seLevel, 10) << frame;
    ASSERT_GE(bgmLevel, 0) << frame;
    ASSERT_LE(bgmLevel, 10) << frame;
    for (const Emitter& e : emitterPool) {
        ASSERT_GE(e.lastSlot, 0) << frame;
        ASSERT_LT(e.lastSlot, particlesPerEmitter) << frame;
    }
}

TEST(SoakTest, RandomMouseInputFromStartKeepsTheGameWhole)
{
    const char* length = std::getenv("HOLLOW_SOAK_FRAMES");
    const int frames = length != nullptr ? std::atoi(length) : 4000;
    LinkedGameFiles files;
    GameWindow game;
    window->setFramerateLimit(0);
    std::mt19937 random(20261215);
    auto below = [&](int n) { return (int)(random() % (unsigned)n); };

    int x = 320, y = 240;
    bool held = false, focused = true;
    int focusFrames = 0, dragFrames = 0, dragTarget = 0;
    long warmKb = -1, peakAfterWarmKb = 0;
    int scenesSeen[4] = {0, 0, 0, 0}, defeats = 0, wins = 0, eventsStarted = 0;
    bool wasEvent = false;
    bool wasDefeat = false, wasEnding = false;
    // The exit window would end the run; everything else on the title is fair.
    auto onExit = [&](int px, int py) { return scene == sceneTitle && px >= 200 && px <= 540 && py >= 400 && py <= 470; };
    for (int frame = 0; frame < frames && window->isOpen(); frame++) {
        std::vector<InputEvent> events;
        int roll = below(100);
        if (focusFrames > 0) {
            if (--focusFrames == 0) focused = true;
        } else if (dragFrames > 0) {
            // A drag under way: the pointer heads for the golem or a random spot.
            if (--dragFrames == 0 || !held) {
                events.push_back(releaseEvent(x, y));
                held = false;
                dragFrames = 0;
            } else {
                int tx = dragTarget == 0 ? (int)(boss.x * 32) : (dragTarget * 37) % 640;
                int ty = dragTarget == 0 ? (int)(boss.y * 32) : (dragTarget * 53) % 480;
                x += (tx - x) / 8 + below(7) - 3;
                y += (ty - y) / 8 + below(7) - 3;
                events.push_back(moveEvent(x, y));
            }
        } else if (roll < 1 && below(4) == 0) {
            focused = false;  // now and then the player looks at another window for a while
            focusFrames = 1 + below(90);
        } else if (roll < 12 && scene == scenePlay && currentEvent < 0) {
            // Pick up a companion still on the field, as a player would, and drag it.
            int member = -1, first = below(partyCapacity);
            for (int k = 0; k < partyCapacity && member < 0; k++)
                if (party[(first + k) % partyCapacity].active) member = (first + k) % partyCapacity;
            if (member >= 0) {
                x = (int)(party[member].x * 32) + below(9) - 4;
                y = (int)(party[member].y * 32) + below(9) - 4;
                events.push_back(moveEvent(x, y));
                events.push_back(pressEvent(x, y));
                held = true;
                // Mostly at the golem while it walks near the party, where it can be reached.
                dragTarget = boss.y >= 5.0f && below(4) != 0 ? 0 : 1 + below(100);
                dragFrames = dragTarget == 0 ? 60 + below(300) : 20 + below(120);
            }
        } else if (roll < 30) {
            int nx = below(700) - 30, ny = below(540) - 30;
            if (!onExit(nx, ny)) {
                x = nx;
                y = ny;
                events.push_back(moveEvent(x, y));
                if (below(3) == 0) {  // a click there
                    events.push_back(pressEvent(x, y));
                    events.push_back(releaseEvent(x, y));
                }
            }
        } else if (roll < 32) {
            events.push_back(plainEvent(inputMouseLeft));
            held = false;
        } else if (roll < 33) {
            events.push_back(pressEvent(x, y, sf::Mouse::Button::Right));
        }
        ASSERT_TRUE(runFrameWith(events, focused)) << frame;
        expectStateInBounds(frame);
        if (scene >= 0 && scene < 4) scenesSeen[scene]++;
        if (currentEvent >= 0 && !wasEvent) eventsStarted++;
        wasEvent = currentEvent >= 0;
        if (defeatCounter >= 0 && !wasDefeat) defeats++;
        wasDefeat = defeatCounter >= 0;
        bool ending = currentEvent >= 0 && currentEvent == eventIndexOf(sjis("エンディング"));
        if (ending && !wasEnding) wins++;
        wasEnding = ending;
        if (frame % (frames / 10 > 0 ? frames / 10 : 1) == 0)
            std::printf("[soak] frame %6d  scene %d  memory %ld kB\n", frame, scene, residentKilobytes());
        if (frame == frames / 5) warmKb = residentKilobytes();
        if (frame > frames / 5) peakAfterWarmKb = std::max(peakAfterWarmKb, residentKilobytes());
    }
    long endKb = residentKilobytes();
    std::printf("[soak] %d frames: title %d, play %d; %d events, %d defeats, %d wins; memory %ld kB after "
                "warm-up, %ld kB at most since, %ld kB at the end\n",
                frames, scenesSeen[1], scenesSeen[3], eventsStarted, defeats, wins, warmKb, peakAfterWarmKb, endKb);
    EXPECT_TRUE(window->isOpen());
    EXPECT_GT(scenesSeen[1], 0);
    EXPECT_GT(scenesSeen[3], 0);
    EXPECT_LE(peakAfterWarmKb - warmKb, 8 * 1024) << "memory keeps growing";
}

}  // namespace
