// One whole game by the bot with a person's hand, for the balance runs.
#include "support/balance_game.h"

#include <cstdlib>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Vector2.hpp>

#include "app/display.h"
#include "app/frame.h"
#include "base/frame_state.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "base/text.h"
#include "field/actors.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "script/message_window.h"
#include "support/test_support.h"
#include "support/bot.h"
#include "ui/start_play.h"

static const char* const planNames[planCount] = {"good", "fires-first", "no-freeze", "careless", "wandering"};

const char* planName(int plan)
{
    return plan >= 0 && plan < planCount ? planNames[plan] : "?";
}

int planByName(const std::string& name)
{
    for (int plan = 0; plan < planCount; plan++)
        if (name == planNames[plan]) return plan;
    return -1;
}

void prepareBotWindow()
{
    window->setFramerateLimit(0);
    window->setSize(sf::Vector2u(screenWidth, screenHeight));
    applyDisplayLayout();
}

BalanceResult playBalanceGame(int plan, int lateFrames, int offPixels, unsigned seed, bool log, bool blink)
{
    // Every game opens as a fresh program's first game does, whatever the last
    // game's outcome, so a game played again alone is the same game.
    retryMode = false;
    // Where flames and shards fly comes from the game's rand(), and the bot
    // sees them: the seed fixes those too, so the same seed is the same game.
    std::srand(seed);
    startPlay();
    Bot bot;
    bot.log = log;
    bot.blink = blink;
    botSetHand(bot, lateFrames, offPixels, seed);
    BalanceResult result;
    int lastEvent = -1;
    bot.afterFrame = [&] {
        if (result.winFrame < 0 && boss.vanishCountdown >= 0) result.winFrame = bot.frames;
        // The referee's notes in the log: which event the game started.
        if (log && currentEvent >= 0 && currentEvent != lastEvent)
            for (const auto& label : eventScript.labels)
                if (label.second == currentEvent)
                    std::printf("[game] frame %6d  event %s  (golem hp %d)\n", bot.frames, utf8FromSjis(label.first).c_str(), bossHp);
        lastEvent = currentEvent;
    };
    switch (plan) {
    case planGood: playGoodGame(bot); break;
    case planFiresFirst: playFiresFirstGame(bot); break;
    case planNoFreeze: playNoFreezeGame(bot); break;
    case planCareless: playCarelessGame(bot); break;
    case planWandering: playWanderingGame(bot); break;
    default: break;  // an unknown plan plays nothing and is lost
    }
    result.planEndFrame = bot.frames;
    // The ending or the defeat runs out to the title, each message clicked as
    // it waits; the bot has no more to do, so this is the referee's hand.
    bot.lookEvery = 1 << 30;
    for (int frame = 0; frame < 6000 && scene != sceneTitle; frame++) {
        bool waiting = currentEvent >= 0 && runningEvent.commandState == commandMessage && messageWindow.messagePhase == 1;
        botFrame(bot, waiting ? std::vector<InputEvent>{pressEvent(320, 240), releaseEvent(320, 240)} : std::vector<InputEvent>{});
    }
    result.won = result.winFrame >= 0 && result.winFrame <= result.planEndFrame + planGraceFrames;
    result.wonLate = result.winFrame >= 0 && !result.won;
    result.miss = bot.firstMiss;
    result.misses = bot.misses;
    if (result.wonLate && result.miss.empty()) result.miss = "the golem fell only after the plan ended";
    if (!result.won && result.miss.empty()) result.miss = defeatCounter >= 0 || scene == sceneTitle ? "every companion fell" : "the plan stalled";
    result.frames = bot.frames;
    result.retries = bot.retries;
    result.represses = bot.represses;
    result.reaims = bot.reaims;
    result.lookMs = bot.lookMs;
    result.looks = bot.looks;
    return result;
}
