// make balance: the bot plays whole games with a person's lateness and aim at
// several levels, in shares run side by side, and the shares' lines are summed
// into a table of win rates, times to win and the steps that failed.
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
#include "support/game_dir.h"
#include "support/test_support.h"

struct Level {
    int late;  // frames
    int off;   // pixels
};
static const Level levels[] = {{0, 0}, {15, 8}, {30, 12}, {45, 16}};
static const int levelCount = int(sizeof levels / sizeof levels[0]);
static const int mainLevel = 2;  // the level the last line reports

struct Job {
    int plan;
    int level;
    unsigned seed;
};

// Every game of a run, in the order the shares deal them out. The seed names
// the game: plan, level and number, so any game can be played again alone.
static std::vector<Job> jobsFor(int games)
{
    std::vector<Job> jobs;
    for (int g = 0; g < games; g++) {
        for (int level = 0; level < levelCount; level++) {
            jobs.push_back({planGood, level, unsigned(100000 * planGood + 1000 * level + g + 1)});
            jobs.push_back({planCareless, level, unsigned(100000 * planCareless + 1000 * level + g + 1)});
            jobs.push_back({planWandering, level, unsigned(100000 * planWandering + 1000 * level + g + 1)});
        }
        jobs.push_back({planFiresFirst, mainLevel, unsigned(100000 * planFiresFirst + 1000 * mainLevel + g + 1)});
        jobs.push_back({planNoFreeze, mainLevel, unsigned(100000 * planNoFreeze + 1000 * mainLevel + g + 1)});
    }
    return jobs;
}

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
    std::vector<Job> jobs = jobsFor(games);
    for (size_t i = share; i < jobs.size(); i += shares) {
        const Job& job = jobs[i];
        const Level& level = levels[job.level];
        std::clock_t cpuStart = std::clock();  // the process's processor time, the rasteriser's threads included
        BalanceResult r = playBalanceGame(job.plan, level.late, level.off, job.seed, false);
        double ms = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        std::printf("%s %d %d %u %d %d %d %.0f %d %.0f %d %s\n", planName(job.plan), level.late, level.off, job.seed,
                    r.won ? 1 : 0, r.winFrame, r.frames, ms, r.retries, r.lookMs, r.looks,
                    r.miss.empty() ? "-" : r.miss.c_str());
        std::fflush(stdout);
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
    std::printf("%s J=%d P=%d seed %u: %s", planText.c_str(), late, off, seed, r.won ? "won" : "lost");
    if (r.won) std::printf(" in %.1f s", r.winFrame / 60.0);
    std::printf("%s%s; %d retries; looking %.0f ms in %d looks\n", r.miss.empty() ? "" : "; first miss: ", r.miss.c_str(),
                r.retries, r.lookMs, r.looks);
    for (const std::string& miss : r.misses) std::printf("  missed: %s\n", miss.c_str());
    return 0;
}

struct Row {
    int games = 0, wins = 0, retries = 0;
    double lookMs = 0;
    int looks = 0;
    std::vector<int> winFrames;
    std::map<std::string, int> misses;  // among lost games
    std::map<std::string, int> missesInWins;
    std::vector<unsigned> lostSeeds;
    std::vector<std::string> lostMisses;  // the first miss of each lost game, by lostSeeds
    double ms = 0;
};

// Every cause with its count, the most frequent first; equal counts keep every name.
static std::string everyCause(const std::map<std::string, int>& counts)
{
    std::vector<std::pair<int, std::string>> byCount;
    for (const auto& c : counts) byCount.push_back({-c.second, c.first});
    std::sort(byCount.begin(), byCount.end());
    std::string all;
    for (const auto& c : byCount) all += (all.empty() ? "" : "; ") + c.second + " (" + std::to_string(-c.first) + ")";
    return all.empty() ? "-" : all;
}

// report FILE...: the table and the last line.
static int report(int argc, char** argv)
{
    std::map<std::pair<std::string, int>, Row> rows;  // (plan, level)
    double allMs = 0;
    int allGames = 0;
    for (int a = 0; a < argc; a++) {
        std::ifstream in(argv[a]);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string plan, miss;
            int late, off, won, winFrame, frames, retries, looks;
            unsigned seed;
            double ms, lookMs;
            if (!(fields >> plan >> late >> off >> seed >> won >> winFrame >> frames >> ms >> retries >> lookMs >> looks))
                continue;
            std::getline(fields, miss);
            if (!miss.empty() && miss[0] == ' ') miss.erase(0, 1);
            int level = -1;
            for (int l = 0; l < levelCount; l++)
                if (levels[l].late == late && levels[l].off == off) level = l;
            if (level < 0) continue;
            Row& row = rows[{plan, level}];
            row.games++;
            row.ms += ms;
            row.retries += retries;
            row.lookMs += lookMs;
            row.looks += looks;
            allMs += ms;
            allGames++;
            if (won) {
                row.wins++;
                row.winFrames.push_back(winFrame);
                if (miss != "-") row.missesInWins[miss]++;
            } else {
                row.misses[miss]++;
                row.lostSeeds.push_back(seed);
                row.lostMisses.push_back(miss);
            }
        }
    }
    std::printf("%-12s %3s %3s %7s %8s %8s %7s %7s %8s  %s\n", "plan", "J", "P", "won", "median", "worst", "cpu s",
                "retries", "look ms", "first miss of each lost game, by cause");
    for (auto& entry : rows) {
        Row& row = entry.second;
        const Level& level = levels[entry.first.second];
        std::sort(row.winFrames.begin(), row.winFrames.end());
        char median[16] = "-", worst[16] = "-";
        if (!row.winFrames.empty()) {
            std::snprintf(median, sizeof median, "%.1f s", row.winFrames[row.winFrames.size() / 2] / 60.0);
            std::snprintf(worst, sizeof worst, "%.1f s", row.winFrames.back() / 60.0);
        }
        std::printf("%-12s %3d %3d %3d/%-3d %8s %8s %7.2f %7d %8.3f  %s\n", entry.first.first.c_str(), level.late,
                    level.off, row.wins, row.games, median, worst, row.ms / 1000.0 / row.games, row.retries,
                    row.looks > 0 ? row.lookMs / row.looks : 0.0, everyCause(row.misses).c_str());
        if (!row.missesInWins.empty())
            std::printf("%-12s %3s %3s %7s %8s %8s %7s %7s %8s  (won despite: %s)\n", "", "", "", "", "", "", "", "", "",
                        everyCause(row.missesInWins).c_str());
        if (!row.lostSeeds.empty() && entry.first.first != "careless" && entry.first.first != "wandering") {
            std::printf("%-12s lost games (hollowbalance replay %s %d %d SEED):\n", "", entry.first.first.c_str(),
                        level.late, level.off);
            for (size_t i = 0; i < row.lostSeeds.size(); i++)
                std::printf("%-12s   %u  %s\n", "", row.lostSeeds[i], row.lostMisses[i].c_str());
        }
    }
    if (allGames > 0)
        std::printf("%d games, %.2f s of processor time per game; look ms: wall time per look at the frame\n", allGames,
                    allMs / 1000.0 / allGames);
    const Row& good = rows[{"good", mainLevel}];
    int carelessLost = 0, carelessGames = 0;
    for (int l = 0; l < levelCount; l++)
        for (const char* plan : {"careless", "wandering"}) {
            const Row& careless = rows[{plan, l}];
            carelessGames += careless.games;
            carelessLost += careless.games - careless.wins;
        }
    std::printf("balance: won %d of %d at J=%d P=%d; careless lost %d of %d\n", good.wins, good.games,
                levels[mainLevel].late, levels[mainLevel].off, carelessLost, carelessGames);
    return 0;
}

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "play" && argc == 5) return play(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "replay" && (argc == 6 || argc == 7))
        return replay(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), unsigned(std::strtoul(argv[5], nullptr, 10)),
                      argc == 7 && std::string(argv[6]) == "draw");
    if (mode == "report") return report(argc - 2, argv + 2);
    std::fprintf(stderr,
                 "usage: hollowbalance play SHARE SHARES GAMES\n"
                 "       hollowbalance replay PLAN LATE OFF SEED [draw]\n"
                 "       hollowbalance report FILE...\n");
    return 2;
}
