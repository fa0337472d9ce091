// One whole game by the bot with a person's hand, from the start of play to
// the title again, for the balance runs and their short form in the tests.
// This is the referee: it may read the outcome, and gives the bot nothing
// but the picture.
#pragma once
#include <string>
#include <vector>

enum BalancePlan { planGood, planFiresFirst, planNoFreeze, planCareless, planWandering, planCount };

const char* planName(int plan);  // "good", "fires-first", "no-freeze", "careless", "wandering"
int planByName(const std::string& name);  // -1 when unknown

// A game counts as won only when the golem falls while the player plays:
// before the plan ends, or within this grace after it for what the plan's
// last move set going (the crystal's drain runs 160 frames after its talk
// closes; a burn left going takes 300 hit points in it, not a golem's worth).
constexpr int planGraceFrames = 300;

struct BalanceResult {
    bool won = false;      // the golem fell while the player played
    bool wonLate = false;  // it fell only after the plan and its grace were over: not a win
    int winFrame = -1;     // frames from the start of play until the golem began to fade, -1 never
    int planEndFrame = 0;  // the frame the plan ended on
    int frames = 0;        // frames the bot played
    int retries = 0;       // moves the bot tried again
    int represses = 0;     // presses it made again
    int reaims = 0;        // drags it aimed again
    std::string miss;      // the first step whose outcome did not show, "" none
    std::vector<std::string> misses;  // every such step
    double lookMs = 0;     // machine time the bot spent looking
    int looks = 0;
};

// The window as the bot reads it: the 640 × 480 frame at scale 1, no frame limit.
void prepareBotWindow();

// Plays one game of `plan` with the hand's lateness, aim and `seed`, then
// plays on until the title is back. The game must be loaded; `log` prints the
// bot's progress; `blink` false draws and shows every frame in full (slower,
// the same game).
BalanceResult playBalanceGame(int plan, int lateFrames, int offPixels, unsigned seed, bool log, bool blink = true);
