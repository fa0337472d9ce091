// One whole game by the bot with a person's hand, from the start of play to
// the title again, for the balance runs and their short form in the tests.
#pragma once
#include <string>

enum BalancePlan { planGood, planFiresFirst, planCareless, planCount };

const char* planName(int plan);  // "good", "fires-first", "careless"
int planByName(const std::string& name);  // -1 when unknown

struct BalanceResult {
    bool won = false;
    int winFrame = -1;     // frames from the start of play until the golem began to fade
    int frames = 0;        // frames the bot played
    std::string miss;      // the first step whose outcome did not show, "" none
};

// The window shrinks to a single pixel from now on: every draw call still
// runs, with the animation and effects it advances, but the rasteriser has
// next to nothing to fill. The frame limit goes off too.
void drawIntoOnePixel();

// Plays one game of `plan` with the hand's lateness, aim and `seed`, then
// plays on until the title is back. The game must be loaded; `log` prints the
// bot's progress.
BalanceResult playBalanceGame(int plan, int lateFrames, int offPixels, unsigned seed, bool log);
