// hollowpack from the command line: round trips, refusals, safe extraction, verify.
#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

struct ToolRun {
    int status;
    std::string output;
};

ToolRun hollowpack(const std::string& arguments)
{
    std::string command = std::string(HOLLOW_TOOLS_DIR) + "/hollowpack " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (pipe == nullptr) return run;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HollowpackTest : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override
    {
        mkdir("in", 0755);
        mkdir("out", 0755);
        writeFile("in/a.png", bytesOf("alpha"));
        writeFile("in/b.ogg", std::vector<char>(70000, '\x5C'));
        writeFile("in/empty.bin", {});
    }
};

TEST_F(HollowpackTest, PackListExtractRoundTripByteForByte)
{
    ToolRun pack = hollowpack("pack x.dat in/a.png in/b.ogg in/empty.bin");
    ASSERT_EQ(pack.status, 0) << pack.output;
    ToolRun list = hollowpack("list x.dat");
    EXPECT_EQ(list.status, 0);
    EXPECT_NE(list.output.find("0  a.png"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("70000"), std::string::npos);
    EXPECT_NE(list.output.find("123"), std::string::npos);  // b.ogg's offset: 4 + 3 × 38 + 5
    ToolRun extract = hollowpack("extract x.dat out");
    ASSERT_EQ(extract.status, 0) << extract.output;
    for (const char* name : {"a.png", "b.ogg", "empty.bin"})
        EXPECT_EQ(readFile(std::string("out/") + name), readFile(std::string("in/") + name)) << name;
    EXPECT_EQ(hollowpack("verify x.dat").status, 0);
}

TEST_F(HollowpackTest, ExtractsOnlyTheNamedEntries)
{
    hollowpack("pack x.dat in/a.png in/b.ogg");
    EXPECT_EQ(hollowpack("extract x.dat out b.ogg").status, 0);
    EXPECT_EQ(readFile("out/b.ogg").size(), 70000u);
    EXPECT_TRUE(readFile("out/a.png").empty());
    EXPECT_EQ(hollowpack("extract x.dat out missing.png").status, 1);
}

TEST_F(HollowpackTest, PackRefusesWhatTheGameCannotRead)
{
    std::string longName = "in/" + std::string(30, 'l');
    writeFile(longName, bytesOf("1"));
    mkdir("in/sub", 0755);
    writeFile("in/sub/a.png", bytesOf("2"));
    std::string thirtyOne;
    for (int i = 0; i < 31; i++) {
        std::string f = "in/f" + std::to_string(i);
        writeFile(f, bytesOf("z"));
        thirtyOne += " " + f;
    }
    struct Case {
        const char* what;
        std::string arguments;
    };
    const Case cases[] = {
        {"name over 29 bytes", "pack r.dat " + longName},
        {"31 entries", "pack r.dat" + thirtyOne},
        {"duplicate base names", "pack r.dat in/a.png in/sub/a.png"},
        {"unreadable file", "pack r.dat in/nothing"},
    };
    for (const Case& c : cases) {
        ToolRun run = hollowpack(c.arguments);
        EXPECT_NE(run.status, 0) << c.what;
        EXPECT_FALSE(run.output.empty()) << c.what;
        EXPECT_TRUE(readFile("r.dat").empty()) << c.what;
    }
}

TEST_F(HollowpackTest, ExtractNeverWritesOutsideItsDirectory)
{
    packArchive("evil.dat", {{"../escape.txt", bytesOf("x")}, {"/tmp/abs.txt", bytesOf("y")},
                             {"back\\slash", bytesOf("z")}, {"fine.txt", bytesOf("ok")}});
    ToolRun run = hollowpack("extract evil.dat out");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("refusing"), std::string::npos);
    EXPECT_TRUE(readFile("escape.txt").empty());
    EXPECT_EQ(readFile("out/fine.txt"), bytesOf("ok"));
    EXPECT_EQ(hollowpack("extract evil.dat out ../escape.txt").status, 1);
    EXPECT_TRUE(readFile("escape.txt").empty());
}

TEST_F(HollowpackTest, VerifyCatchesATruncatedArchive)
{
    hollowpack("pack x.dat in/a.png in/b.ogg");
    std::vector<char> bytes = readFile("x.dat");
    bytes.resize(bytes.size() - 100);
    writeFile("cut.dat", bytes);
    ToolRun run = hollowpack("verify cut.dat");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("b.ogg"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("past the end"), std::string::npos) << run.output;
}

TEST_F(HollowpackTest, EveryCommandHasHelp)
{
    for (const char* command : {"pack", "list", "extract", "verify"}) {
        ToolRun run = hollowpack(std::string(command) + " --help");
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_NE(run.output.find(std::string("hollowpack ") + command), std::string::npos) << command;
    }
    EXPECT_NE(hollowpack("").status, 0);
    EXPECT_NE(hollowpack("bogus").status, 0);
}

}  // namespace
