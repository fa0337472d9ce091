// The balance table from the shares' lines: a run that lost games, or whose
// lines cannot be read, must fail and say where; a win that came only after
// the plan ended, or with a step missed, is not a clean win.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/balance_report.h"
#include "support/test_support.h"

namespace {

// What one report printed and returned.
struct Printed {
    int status;
    std::string out, err;
};

Printed runReport(int games, int shares, const std::vector<std::string>& files)
{
    char* outText = nullptr;
    char* errText = nullptr;
    size_t outSize = 0, errSize = 0;
    FILE* out = open_memstream(&outText, &outSize);
    FILE* err = open_memstream(&errText, &errSize);
    Printed p;
    p.status = balanceReport(games, shares, files, out, err);
    std::fclose(out);
    std::fclose(err);
    p.out = outText;
    p.err = errText;
    std::free(outText);
    std::free(errText);
    return p;
}

// A game won with every step seen, well within the plan.
BalanceResult cleanWin()
{
    BalanceResult r;
    r.won = true;
    r.winFrame = 7000;
    r.planEndFrame = 7200;
    r.frames = 9000;
    return r;
}

// Each share's file with every game it was dealt, each with the result `resultFor` gives it.
std::vector<std::string> writeShares(int games, int shares, BalanceResult (*resultFor)(const BalanceJob&))
{
    std::vector<BalanceJob> jobs = balanceJobs(games);
    std::vector<std::string> files;
    for (int share = 0; share < shares; share++) {
        std::string name = "share-" + std::to_string(share) + ".txt";
        FILE* f = std::fopen(name.c_str(), "w");
        for (size_t i = share; i < jobs.size(); i += shares) printBalanceLine(f, jobs[i], resultFor(jobs[i]), 1000.0);
        std::fclose(f);
        files.push_back(name);
    }
    return files;
}

std::string textOf(const std::string& path)
{
    std::vector<char> bytes = readFile(path);
    return std::string(bytes.begin(), bytes.end());
}

void rewrite(const std::string& path, const std::string& text)
{
    writeFile(path, bytesOf(text));
}

// The file's text without its last `n` lines.
std::string withoutLastLines(const std::string& text, int n)
{
    size_t end = text.size();
    for (int i = 0; i <= n && end > 0; i++) end = text.rfind('\n', end - 1);
    return text.substr(0, end + 1);
}

TEST(BalanceReportTest, AWholeRunReportsEveryGame)
{
    ScratchDir dir;
    std::vector<std::string> files = writeShares(2, 2, [](const BalanceJob&) { return cleanWin(); });
    Printed p = runReport(2, 2, files);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(p.err, "");
    EXPECT_NE(p.out.find("28 games of 28 asked"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("balance: won 2 of 2 cleanly at J=30 P=12; careless lost 0 of 16"), std::string::npos) << p.out;
}

TEST(BalanceReportTest, BrokenRunsFailNamingWhere)
{
    struct Case {
        const char* name;
        void (*spoil)(std::vector<std::string>& files);
        const char* said;  // in what the report says on its error stream
    };
    const Case cases[] = {
        {"a share that died after its fifth game",
         [](std::vector<std::string>& f) { rewrite(f[1], withoutLastLines(textOf(f[1]), 9)); },
         "share 1 stopped after seed 3001, before seed 403001 (9 of its games missing)"},
        {"a share that died before its first game", [](std::vector<std::string>& f) { rewrite(f[0], ""); },
         "share 0 stopped after seed none, before seed 1 (14 of its games missing)"},
        {"a line cut off part-way",
         [](std::vector<std::string>& f) {
             std::string text = textOf(f[0]);
             rewrite(f[0], text.substr(0, text.size() - 30));
         },
         "share-0.txt:14: cannot read"},
        {"a game out of its share's order",
         [](std::vector<std::string>& f) {
             std::string a = textOf(f[0]), b = textOf(f[1]);
             rewrite(f[0], b.substr(0, b.find('\n') + 1) + a.substr(a.find('\n') + 1));
         },
         "share-0.txt:1: seed 300001 is not the game this share was dealt next"},
        {"a share's file missing", [](std::vector<std::string>& f) { f[1] = "gone.txt"; }, "share 1: cannot read gone.txt"},
        {"one share's file for two shares", [](std::vector<std::string>& f) { f.pop_back(); }, "expected 2 share files, got 1"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        std::vector<std::string> files = writeShares(2, 2, [](const BalanceJob&) { return cleanWin(); });
        c.spoil(files);
        Printed p = runReport(2, 2, files);
        EXPECT_EQ(p.status, 1) << c.name;
        EXPECT_NE(p.err.find(c.said), std::string::npos) << c.name << ": " << p.err;
        EXPECT_NE(p.out.find("balance: "), std::string::npos) << c.name << ": the table still shows what there is";
    }
}

TEST(BalanceReportTest, OnlyCleanWinsInPlayCountAsWon)
{
    ScratchDir dir;
    // Game 1 of each good row is won with a miss, game 2 is won only after the
    // plan ended; the careless ones lose, save game 2's late fall.
    std::vector<std::string> files = writeShares(2, 2, [](const BalanceJob& job) {
        BalanceResult r = cleanWin();
        bool first = job.seed % 1000 == 1;
        if (job.plan == planGood && first) r.miss = "the burn did not wear the gauge down";
        if (job.plan == planCareless || job.plan == planWandering || !first) {
            r.won = false;
            r.miss = "every companion fell";
        }
        if (!first && job.plan != planWandering) {
            r.wonLate = true;
            r.winFrame = r.planEndFrame + planGraceFrames + 1;
            r.miss = "the golem fell only after the plan ended";
        }
        return r;
    });
    Printed p = runReport(2, 2, files);
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_NE(p.out.find("balance: won 0 of 2 cleanly at J=30 P=12; careless lost 16 of 16"), std::string::npos) << p.out;
    // good at J=30: no clean win, one with a miss, one late.
    EXPECT_NE(p.out.find("good          30  12     0      1    1     2"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("(won despite: the burn did not wear the gauge down (1))"), std::string::npos) << p.out;
    EXPECT_NE(p.out.find("2002  the golem fell only after the plan ended"), std::string::npos) << p.out;
}

}  // namespace
