// make balance: the bot plays whole games with a person's lateness and aim at
// several levels, in shares run side by side, and the shares' lines are summed
// into a table of win rates, times to win and the steps that failed. A game
// counts as won only when the golem fell while the bot still played.
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/balance_game.h"
#include "support/balance_report.h"
#include "support/game_dir.h"
#include "support/test_support.h"

static void loadGame()
{
    loadTheGame();
}

// play SHARE SHARES GAMES: plays every SHARES-th game from SHARE on, one line each.
static int play(int share, int shares, int games)
{
    GameDir dir;
    GameWindow game;
    loadGame();
    prepareBotWindow();
    std::vector<BalanceJob> jobs = balanceJobs(games);
    for (size_t i = share; i < jobs.size(); i += shares) {
        const BalanceJob& job = jobs[i];
        const BalanceLevel& level = balanceLevels[job.level];
        std::clock_t cpuStart = std::clock();  // the process's processor time, the rasteriser's threads included
        BalanceResult r = playBalanceGame(job.plan, level.late, level.off, job.seed, false);
        double ms = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        printBalanceLine(stdout, job, r, ms);
    }
    return 0;
}

// replay PLAN LATE OFF SEED [draw]: one game again, with the bot's log.
static int replay(const std::string& planText, int late, int off, unsigned seed, bool draw)
{
    int plan = planByName(planText);
    if (plan < 0) {
        std::fprintf(stderr, "hollowbalance: no plan named %s\n", planText.c_str());
        return 2;
    }
    GameDir dir;
    GameWindow game;
    loadGame();
    prepareBotWindow();
    BalanceResult r = playBalanceGame(plan, late, off, seed, true, !draw);
    std::printf("%s J=%d P=%d seed %u: %s", planText.c_str(), late, off, seed,
                r.won ? "won" : r.wonLate ? "lost (the golem fell after the plan ended)" : "lost");
    if (r.winFrame >= 0) std::printf(" in %.1f s, the plan ended at %.1f s", r.winFrame / 60.0, r.planEndFrame / 60.0);
    std::printf("%s%s; %d retries, %d presses again, %d aims again; looking %.0f ms in %d looks\n",
                r.miss.empty() ? "" : "; first miss: ", r.miss.c_str(), r.retries, r.represses, r.reaims, r.lookMs, r.looks);
    for (const std::string& miss : r.misses) std::printf("  missed: %s\n", miss.c_str());
    return 0;
}

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "play" && argc == 5) return play(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "replay" && (argc == 6 || argc == 7))
        return replay(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), unsigned(std::strtoul(argv[5], nullptr, 10)),
                      argc == 7 && std::string(argv[6]) == "draw");
    if (mode == "report" && argc >= 4 && std::atoi(argv[2]) > 0 && std::atoi(argv[3]) > 0)
        return balanceReport(std::atoi(argv[2]), std::atoi(argv[3]), std::vector<std::string>(argv + 4, argv + argc), stdout,
                             stderr);
    std::fprintf(stderr,
                 "usage: hollowbalance play SHARE SHARES GAMES\n"
                 "       hollowbalance replay PLAN LATE OFF SEED [draw]\n"
                 "       hollowbalance report GAMES SHARES FILE...   (a share's file each, in share order)\n");
    return 2;
}
