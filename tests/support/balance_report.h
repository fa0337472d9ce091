// The balance runs' table: the games a run deals out to its shares, and the
// report summed from the lines the shares printed, one game a line.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "support/balance_game.h"

// A person's hand: how late (frames) and how far off (pixels) it is.
struct BalanceLevel {
    int late;
    int off;
};
extern const BalanceLevel balanceLevels[];
extern const int balanceLevelCount;
constexpr int balanceMainLevel = 2;  // the level the last line reports

struct BalanceJob {
    int plan;
    int level;
    unsigned seed;  // names the game: plan, level and number, so any game can be played again alone
};

// Every game of a run of `games` per row, in the order the shares deal them
// out: share k of n plays jobs k, k + n, k + 2n and so on.
std::vector<BalanceJob> balanceJobs(int games);

// One game's line, as a share prints it: `ms` is the processor time it took.
void printBalanceLine(FILE* out, const BalanceJob& job, const BalanceResult& r, double ms);

// The table and the last line to `out`, from the shares' files in share order.
// Every game asked for must be there, in the order its share was dealt it: a
// share that stopped early (named with the last seed it finished), a line that
// cannot be read or a game out of place goes to `err`, and the result is 1;
// otherwise 0.
int balanceReport(int games, int shares, const std::vector<std::string>& files, FILE* out, FILE* err);
