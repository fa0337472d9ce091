// One whole game by the bot with a person's hand, for the balance runs.
#include "support/balance_game.h"

#include "app/frame.h"
#include "base/frame_state.h"
#include "battle/battle_flow.h"
#include "support/bot.h"
#include "ui/start_play.h"

static const char* const planNames[planCount] = {"good", "fires-first", "careless"};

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

void drawIntoOnePixel()
{
    window->setFramerateLimit(0);
    // A one-pixel window: its picture costs nothing to fill or to hand over to
    // the display server each frame, and the view still maps the whole field.
    window->setSize(sf::Vector2u(1, 1));
    window->setView(window->getDefaultView());
}

BalanceResult playBalanceGame(int plan, int lateFrames, int offPixels, unsigned seed, bool log)
{
    // Every game opens as a fresh program's first game does, whatever the last
    // game's outcome, so a game played again alone is the same game.
    retryMode = false;
    startPlay();
    Bot bot;
    bot.log = log;
    botSetHand(bot, lateFrames, offPixels, seed);
    switch (plan) {
    case planGood: playGoodGame(bot); break;
    case planFiresFirst: playFiresFirstGame(bot); break;
    case planCareless: playCarelessGame(bot); break;
    default: break;  // an unknown plan plays nothing and is lost
    }
    BalanceResult result;
    result.won = bot.wonAtFrame >= 0;
    result.winFrame = bot.wonAtFrame;
    result.miss = bot.firstMiss;
    if (!result.won && result.miss.empty()) result.miss = defeatCounter >= 0 ? "every companion fell" : "the plan stalled";
    // The ending or the defeat runs out to the title, clicked through as a player would.
    bot.log = false;
    botWaitUntil(bot, [] { return scene == 1; }, 6000);
    result.frames = bot.frames;
    return result;
}
