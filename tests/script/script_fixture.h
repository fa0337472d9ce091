// A small event script run through the play scene's real frame.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "battle/battle_flow.h"
#include "field/field_draw.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/portraits.h"
#include "support/test_support.h"

class ScriptFixture : public ::testing::Test {
protected:
    ScratchDir dir;
    GameWindow game;

    void SetUp() override
    {
        scene = scenePlay;
        openingCountdown = -1;
        defeatCounter = -1;
        currentEvent = -1;
        queuedEvent = -1;
        scriptStepPending = false;
        ifSkipping = false;
        buildPortraitPositions();
        clearAllPortraits();
    }

    // Stores UTF-8 script text, one line per line.
    static void loadScript(const std::string& utf8)
    {
        clearScriptStore();
        std::istringstream lines(utf8);
        std::string line;
        while (std::getline(lines, line)) addScriptLine(sjis(line.c_str()).c_str());
    }

    static bool start(const char* label) { return startEvent(sjis(label)); }

    // One play-scene frame; `click` presses the left button in it.
    static void frame(bool click = false)
    {
        runFrameWith(click ? std::vector<InputEvent>{pressEvent(320, 240), releaseEvent(320, 240)}
                           : std::vector<InputEvent>{});
    }

    // Frames until no event runs (at most `limit`); -1 when it still runs.
    static int framesUntilIdle(int limit = 400)
    {
        for (int n = 1; n <= limit; n++) {
            frame();
            if (currentEvent < 0) return n;
        }
        return -1;
    }
};
