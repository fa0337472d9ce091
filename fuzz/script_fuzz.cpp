// Fuzz target: an event made of the input's lines (Shift-JIS, one per '\n'),
// run through the play scene's real frames for a bounded number of updates,
// with clicks to page its messages. Needs a display (run under xvfb-run).
#include <string>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "battle/battle_flow.h"
#include "field/field_draw.h"
#include "field/map.h"
#include "fuzz_support.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "field/map_points.h"
#include "script/portraits.h"
#include "script/wait.h"
#include "ui/start_play.h"

static const int frameLimit = 90;  // updates per input
static const int clickEvery = 7;   // frames between clicks

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enterFuzzScratchDir();
    static RenderObjects objects;
    startGame(objects);
    buildPortraitPositions();
    // Points a line can name, far off the map among them.
    mapPoints["a"] = MapPoint{2, 2, 4, 4};
    mapPoints["b"] = MapPoint{12, 7, 12, 7};
    mapPoints["far"] = MapPoint{3e9f, -3e9f, 3e9f, -3e9f};
    mapPoints["huge"] = MapPoint{1e38f, 1e38f, -1e38f, -1e38f};
    mapPoints["edge"] = MapPoint{2147483520.0f, 29.9f, 0, 0};
    mapWidth = 30;
    mapHeight = 30;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (window == nullptr) LLVMFuzzerInitialize(nullptr, nullptr);
    clearScriptStore();
    addScriptLine("*F");
    std::string text((const char*)data, size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        addScriptLine(line.c_str());  // a NUL ends the line, as it would in a C string
        start = end + 1;
    }

    startPlay();
    clearAllPortraits();
    openingCountdown = -1;
    scriptStepPending = false;
    ifSkipping = false;
    startEvent("F");
    for (int f = 0; f < frameLimit && currentEvent >= 0; f++) {
        FrameInput input{};
        input.focused = true;
        if (f % clickEvery == clickEvery - 1) {
            input.events[0].kind = inputMouseButtonPressed;
            input.events[0].button = sf::Mouse::Button::Left;
            input.events[0].position = {320, 240};
            input.events[1].kind = inputMouseButtonReleased;
            input.events[1].button = sf::Mouse::Button::Left;
            input.events[1].position = {320, 240};
            input.count = 2;
        }
        if (!drawFrame(input)) break;
        // Each frame's caption change queues an X event; unread, they pile up for the whole run.
        InputEvent discarded;
        while (pollInput(*window, discarded)) {
        }
    }
    if (runningEvent.commandState == commandWait &&
        (runningEvent.waitFrames < -1 || runningEvent.waitFrames > waitFramesMax))
        fuzzFail("a WAIT countdown outside its range");
    return 0;
}
