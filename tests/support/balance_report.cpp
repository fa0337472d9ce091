// The balance runs' table: the games a run deals out, and the report summed
// from the shares' lines.
#include "support/balance_report.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

// Deals out the games of a balance run in a fixed order, writes each finished game as one line of
// text, and sums those lines into a table. The writer and the reader must agree on both the order
// of the jobs and the order of the fields. With n shares, share s plays jobs s, s + n, s + 2n and
// so on, and the report rebuilds the same list to check that every line is the game that was due.
// Accepted lines are added to one row per plan and level, then printed with the totals.
const BalanceLevel balanceLevels[] = {{0, 0}, {15, 8}, {30, 12}, {45, 16}};
const int balanceLevelCount = int(sizeof balanceLevels / sizeof balanceLevels[0]);

// Each round adds 14 jobs: three plans at each of the four levels, and two more at the main level
// only. The list depends on nothing but the number of games, so a share and the report get the
// same one.
std::vector<BalanceJob> balanceJobs(int games)
{
    std::vector<BalanceJob> jobs;
    for (int g = 0; g < games; g++) {
        for (int level = 0; level < balanceLevelCount; level++) {
            // Plan, level and round are packed into the seed: careless (3) at level 2 in round 0
            // gives 302001. Seeds stay distinct up to 1000 rounds and are never 0, which the
            // report uses for "no game yet".
            jobs.push_back({planGood, level, unsigned(100000 * planGood + 1000 * level + g + 1)});
            jobs.push_back({planCareless, level, unsigned(100000 * planCareless + 1000 * level + g + 1)});
            jobs.push_back({planWandering, level, unsigned(100000 * planWandering + 1000 * level + g + 1)});
        }
        jobs.push_back({planFiresFirst, balanceMainLevel, unsigned(100000 * planFiresFirst + 1000 * balanceMainLevel + g + 1)});
        jobs.push_back({planNoFreeze, balanceMainLevel, unsigned(100000 * planNoFreeze + 1000 * balanceMainLevel + g + 1)});
    }
    return jobs;
}

void printBalanceLine(FILE* out, const BalanceJob& job, const BalanceResult& r, double ms)
{
    const BalanceLevel& level = balanceLevels[job.level];
    // The miss goes last because it may contain blanks, and an empty one is written as "-" so that
    // the field is always there. parseLine reads the fields in this same order.
    std::fprintf(out, "%s %d %d %u %d %d %d %d %d %.0f %d %d %d %.0f %d %s\n", planName(job.plan), level.late, level.off,
                 job.seed, r.won ? 1 : 0, r.wonLate ? 1 : 0, r.winFrame, r.planEndFrame, r.frames, ms, r.retries,
                 r.represses, r.reaims, r.lookMs, r.looks, r.miss.empty() ? "-" : r.miss.c_str());
    // Flushed after each game, so the games already finished are in the file even if the share
    // stops early.
    std::fflush(out);
}

// Sums for one plan at one level. Clean wins, wins with a miss and losses add up to games; late
// counts a part of the losses. The seed list also takes wins with a miss, so it can be longer than
// the number of losses.
struct Row {
    int games = 0;
    int clean = 0;         // won with every step of the plan seen
    int wonMissing = 0;    // won, with a step whose outcome did not show
    int late = 0;          // the golem fell only after the plan ended: lost
    int retries = 0, represses = 0, reaims = 0;
    double lookMs = 0;
    int looks = 0;
    std::vector<int> winFrames;
    std::map<std::string, int> misses;  // among games not won
    std::map<std::string, int> missesInWins;
    std::vector<unsigned> lostSeeds;
    std::vector<std::string> lostMisses;  // the first miss of each game not won cleanly, by lostSeeds
    double ms = 0;
};

// Every cause with its count, the most frequent first; equal counts keep every name.
static std::string everyCause(const std::map<std::string, int>& counts)
{
    std::vector<std::pair<int, std::string>> byCount;
    // Counts are negated so that a plain ascending sort puts the largest first and breaks ties by
    // name: a 1, b 3, c 1 becomes "b (3); a (1); c (1)".
    for (const auto& c : counts) byCount.push_back({-c.second, c.first});
    std::sort(byCount.begin(), byCount.end());
    std::string all;
    for (const auto& c : byCount) all += (all.empty() ? "" : "; ") + c.second + " (" + std::to_string(-c.first) + ")";
    return all.empty() ? "-" : all;
}

// One game's line as a share printed it.
struct GameLine {
    std::string plan, miss;
    int late, off, won, wonLate, winFrame, planEnd, frames, retries, represses, reaims, looks;
    unsigned seed;
    double ms, lookMs;
};

// Returns false for a line with a missing or malformed field; g may then be partly filled and must
// not be used.
static bool parseLine(const std::string& line, GameLine& g)
{
    std::istringstream fields(line);
    if (!(fields >> g.plan >> g.late >> g.off >> g.seed >> g.won >> g.wonLate >> g.winFrame >> g.planEnd >> g.frames >>
          g.ms >> g.retries >> g.represses >> g.reaims >> g.lookMs >> g.looks))
        return false;
    // The rest of the line is the miss, blanks included, with the one separating blank still in
    // front. A line cut off before it leaves the miss empty and is rejected below.
    std::getline(fields, g.miss);
    if (!g.miss.empty() && g.miss[0] == ' ') g.miss.erase(0, 1);
    return !g.miss.empty() && (g.won == 0 || g.won == 1) && (g.wonLate == 0 || g.wonLate == 1);
}

static void addGame(Row& row, const GameLine& g)
{
    row.games++;
    row.ms += g.ms;
    row.retries += g.retries;
    row.represses += g.represses;
    row.reaims += g.reaims;
    row.lookMs += g.lookMs;
    row.looks += g.looks;
    if (g.won) {
        row.winFrames.push_back(g.winFrame);
        if (g.miss == "-") {
            row.clean++;
            // A clean win leaves here, so its seed is not listed for replay.
            return;
        }
        row.wonMissing++;
        row.missesInWins[g.miss]++;
    } else {
        row.late += g.wonLate;
        row.misses[g.miss]++;
    }
    row.lostSeeds.push_back(g.seed);
    row.lostMisses.push_back(g.miss);
}

// Prints the table from whatever could be read and returns 0 only when no fault was found. Faults
// are gathered on the way and written to err at the end, so one bad share does not hide the
// others.
int balanceReport(int games, int shares, const std::vector<std::string>& files, FILE* out, FILE* err)
{
    const int fileCount = (int)files.size();
    const std::vector<BalanceJob> jobs = balanceJobs(games);
    std::map<std::pair<std::string, int>, Row> rows;  // (plan, level)
    double allMs = 0;
    int allGames = 0;
    std::vector<std::string> faults;
    if (fileCount != shares) faults.push_back("expected " + std::to_string(shares) + " share files, got " + std::to_string(fileCount));
    for (int share = 0; share < fileCount && share < shares; share++) {
        std::ifstream in(files[share]);
        if (!in) {
            faults.push_back("share " + std::to_string(share) + ": cannot read " + files[share]);
            continue;
        }
        std::string line;
        // With four shares, share 1 expects jobs 1, 5, 9 and 13.
        size_t next = share;  // the job this share's next line must be
        unsigned lastSeed = 0;
        int lineNumber = 0;
        while (std::getline(in, line)) {
            lineNumber++;
            GameLine g;
            if (!parseLine(line, g)) {
                faults.push_back(files[share] + ":" + std::to_string(lineNumber) + ": cannot read \"" + line + "\"");
                continue;
            }
            // The bound is tested first, which keeps the index valid and also catches lines beyond
            // the share's last game. An unknown plan name gives -1 and matches no job.
            if (next >= jobs.size() || jobs[next].seed != g.seed || planByName(g.plan) != jobs[next].plan ||
                balanceLevels[jobs[next].level].late != g.late || balanceLevels[jobs[next].level].off != g.off) {
                faults.push_back(files[share] + ":" + std::to_string(lineNumber) + ": seed " +
                                 std::to_string(g.seed) + " is not the game this share was dealt next");
                // The line has used up its turn, so the following one is held against the share's
                // next job.
                next += shares;
                continue;
            }
            // The line carries only the lateness and aim, so the level comes from the job it was
            // matched with. The row is created at its first game.
            Row& row = rows[{g.plan, jobs[next].level}];
            addGame(row, g);
            allMs += g.ms;
            allGames++;
            lastSeed = g.seed;
            next += shares;
        }
        // The missing games are rounded up: with 14 jobs and four shares, share 1 stopping at job
        // 9 gives (14 - 9 + 3) / 4 = 2, which are jobs 9 and 13.
        if (next < jobs.size())
            faults.push_back("share " + std::to_string(share) + " stopped after seed " +
                             (lastSeed != 0 ? std::to_string(lastSeed) : std::string("none")) + ", before seed " +
                             std::to_string(jobs[next].seed) + " (" + std::to_string((jobs.size() - next + shares - 1) / shares) +
                             " of its games missing)");
    }
    std::fprintf(out, "%-12s %3s %3s %5s %6s %4s %5s %8s %8s %6s %5s %5s %5s %7s  %s\n", "plan", "J", "P", "clean", "+miss",
                "late", "games", "median", "worst", "cpu s", "retry", "press", "aim", "look ms",
                "first miss of each game not won, by cause");
    // Rows come out by plan name, then level. Each one here holds at least one game, so the
    // division by games below is sound.
    for (auto& entry : rows) {
        Row& row = entry.second;
        const BalanceLevel& level = balanceLevels[entry.first.second];
        std::sort(row.winFrames.begin(), row.winFrames.end());
        char median[16] = "-", worst[16] = "-";
        if (!row.winFrames.empty()) {
            // Frames become seconds at 60 a second, so 1800 prints as 30.0 s. With an even number
            // of wins the upper middle one is taken: the third of four.
            std::snprintf(median, sizeof median, "%.1f s", row.winFrames[row.winFrames.size() / 2] / 60.0);
            std::snprintf(worst, sizeof worst, "%.1f s", row.winFrames.back() / 60.0);
        }
        std::fprintf(out, "%-12s %3d %3d %5d %6d %4d %5d %8s %8s %6.2f %5d %5d %5d %7.3f  %s\n", entry.first.first.c_str(),
                    level.late, level.off, row.clean, row.wonMissing, row.late, row.games, median, worst,
                    row.ms / 1000.0 / row.games, row.retries, row.represses, row.reaims,
                    row.looks > 0 ? row.lookMs / row.looks : 0.0, everyCause(row.misses).c_str());
        if (!row.missesInWins.empty())
            std::fprintf(out, "%-12s %3s %3s %5s %6s %4s %5s %8s %8s %6s %5s %5s %5s %7s  (won despite: %s)\n", "", "", "", "", "",
                        "", "", "", "", "", "", "", "", "", everyCause(row.missesInWins).c_str());
        // Seeds are listed for the other three plans only; with lateness and aim they are the
        // arguments a replay needs.
        if (!row.lostSeeds.empty() && entry.first.first != "careless" && entry.first.first != "wandering") {
            std::fprintf(out, "%-12s not won cleanly (hollowbalance replay %s %d %d SEED):\n", "", entry.first.first.c_str(),
                        level.late, level.off);
            for (size_t i = 0; i < row.lostSeeds.size(); i++)
                std::fprintf(out, "%-12s   %u  %s\n", "", row.lostSeeds[i], row.lostMisses[i].c_str());
        }
    }
    std::fprintf(out, "%d games of %zu asked, %.2f s of processor time per game; clean: won with every step seen; +miss: won "
                "with a step missed; late: the golem fell after the plan ended (lost); retry, press, aim: moves tried "
                "again, presses made again, drags aimed again; look ms: wall time per look at the frame\n",
                allGames, jobs.size(), allGames > 0 ? allMs / 1000.0 / allGames : 0.0);
    // This lookup and the one below add an empty row when none exists, so they must come after the
    // table is printed. Adding to a std::map leaves the reference to this row valid.
    const Row& good = rows[{"good", balanceMainLevel}];
    int carelessLost = 0, carelessGames = 0;
    for (int l = 0; l < balanceLevelCount; l++)
        for (const char* plan : {"careless", "wandering"}) {
            const Row& careless = rows[{plan, l}];
            carelessGames += careless.games;
            // Whatever was not won, cleanly or with a miss, counts as lost, late falls included.
            carelessLost += careless.games - careless.clean - careless.wonMissing;
        }
    std::fprintf(out, "balance: won %d of %d cleanly at J=%d P=%d; careless lost %d of %d\n", good.clean, good.games,
                balanceLevels[balanceMainLevel].late, balanceLevels[balanceMainLevel].off, carelessLost, carelessGames);
    for (const std::string& fault : faults) std::fprintf(err, "hollowbalance report: %s\n", fault.c_str());
    return faults.empty() ? 0 : 1;
}

