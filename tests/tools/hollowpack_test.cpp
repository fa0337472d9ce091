// hollowpack from the command line: round trips, refusals, safe extraction, verify.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace {

// Runs the built hollowpack program through a shell and judges it by its exit status, its printed
// text and the files it leaves. Each test gets a fresh scratch directory with three input files in
// `in` and an empty `out`. Sound archives come from the tool's own pack command; those with names
// it refuses are forged with the game's archive builder, and damaged ones are packed and then cut.
// The tests share no files, so they can run in any order.
struct ToolRun {
    int status;
    std::string output;
};

ToolRun hollowpack(const std::string& arguments)
{
    // The shell splits and unquotes `arguments`, so names with backslashes or control bytes come
    // in single quotes. Error output joins the same pipe, and tests find complaints in `output`
    // too.
    std::string command = std::string(HOLLOW_TOOLS_DIR) + "/hollowpack " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (pipe == nullptr) return run;
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) run.output.append(chunk, n);
    int status = pclose(pipe);
    // A tool killed by a signal gives -1, so a crash cannot pass for a refusal where a test
    // expects exactly 1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HollowpackTest : public ::testing::Test {
protected:
    // Built before SetUp runs, so the relative paths there already fall inside the scratch
    // directory.
    ScratchDir dir;
    void SetUp() override
    {
        mkdir("in", 0755);
        mkdir("out", 0755);
        writeFile("in/a.png", bytesOf("alpha"));
        // Longer than the 65536-byte chunk readFile uses, so comparing it takes more than one
        // read.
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
    // The counterpart of the truncation test: verify has to accept an archive that pack has just
    // made.
    EXPECT_EQ(hollowpack("verify x.dat").status, 0);
}

TEST_F(HollowpackTest, ExtractsOnlyTheNamedEntries)
{
    hollowpack("pack x.dat in/a.png in/b.ogg");
    EXPECT_EQ(hollowpack("extract x.dat out b.ogg").status, 0);
    EXPECT_EQ(readFile("out/b.ogg").size(), 70000u);
    // readFile gives no bytes for a file that is not there, so this shows that a.png was left out.
    EXPECT_TRUE(readFile("out/a.png").empty());
    // A name the archive does not hold is an error, not an empty success.
    EXPECT_EQ(hollowpack("extract x.dat out missing.png").status, 1);
}

TEST_F(HollowpackTest, PackRefusesWhatTheGameCannotRead)
{
    // The base name is 30 bytes, one over the limit; the directory part does not count.
    std::string longName = "in/" + std::string(30, 'l');
    writeFile(longName, bytesOf("1"));
    // Entries are stored by base name, so this file collides with in/a.png although the paths
    // differ.
    mkdir("in/sub", 0755);
    writeFile("in/sub/a.png", bytesOf("2"));
    std::string thirtyOne;
    for (int i = 0; i < 31; i++) {
        std::string f = "in/f" + std::to_string(i);
        writeFile(f, bytesOf("z"));
        thirtyOne += " " + f;
    }
    // Names extract would refuse, on files that exist, so only the name can be the reason.
    for (const char* odd : {"in/bell\x07", "in/esc\x1b[2J", "in/a..b", "in/back\\slash", "in/high\x9b"})
        writeFile(odd, bytesOf("3"));
    struct Case {
        const char* what;
        std::string arguments;
        const char* says;
    };
    const Case cases[] = {
        {"name over 29 bytes", "pack r.dat " + longName, "too long"},
        {"31 entries", "pack r.dat" + thirtyOne, "too many"},
        {"duplicate base names", "pack r.dat in/a.png in/sub/a.png", "duplicate"},
        {"unreadable file", "pack r.dat in/nothing", "cannot read"},
        {"a control byte", "pack r.dat in/a.png 'in/bell\x07'", "extract would refuse: bell\\x07"},
        {"an escape sequence", "pack r.dat 'in/esc\x1b[2J'", "extract would refuse: esc\\x1B[2J"},
        {"two dots", "pack r.dat in/a..b", "extract would refuse: a..b"},
        {"a backslash", "pack r.dat 'in/back\\slash'", "extract would refuse: back\\x5Cslash"},
        {"a byte above ASCII", "pack r.dat 'in/high\x9b'", "extract would refuse: high\\x9B"},
    };
    for (const Case& c : cases) {
        ToolRun run = hollowpack(c.arguments);
        EXPECT_NE(run.status, 0) << c.what;
        // The text is checked as well as the status, so a case cannot pass by failing for another
        // reason.
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
        // A refused pack leaves no archive behind, even when, as with the control byte, an earlier
        // argument was fine. No case deletes r.dat, so one written by mistake would fail the later
        // cases too.
        EXPECT_TRUE(readFile("r.dat").empty()) << c.what;
    }
}

// Names straight from an archive never reach the terminal or the file system raw.
TEST_F(HollowpackTest, NamesWithControlBytesArePrintedEscapedAndNeverExtracted)
{
    forgeArchive("odd.dat", {{"\x1b[2Jclear", bytesOf("1")}, {"line\nbreak", bytesOf("2")}, {"bell\x07", bytesOf("3")},
                             {"\x9bhigh", bytesOf("4")},     {"fine.txt", bytesOf("ok")}});
    ToolRun list = hollowpack("list odd.dat");
    EXPECT_EQ(list.status, 0) << list.output;
    for (const char* shown : {"\\x1B[2Jclear", "line\\x0Abreak", "bell\\x07", "\\x9Bhigh", "fine.txt"})
        EXPECT_NE(list.output.find(shown), std::string::npos) << shown << " in\n" << list.output;
    // The newline is not in this list because it ends every line; the count below covers it.
    for (char raw : {'\x1b', '\x07', '\x9b'}) EXPECT_EQ(list.output.find(raw), std::string::npos) << (int)raw;
    // One header and five entries make 6. A raw newline in the second name would make 7.
    EXPECT_EQ(std::count(list.output.begin(), list.output.end(), '\n'), 6) << "a header and one line per entry";

    ToolRun extract = hollowpack("extract odd.dat out");
    // One refused name is enough for status 1, yet the good entry is still written, as the checks
    // below show.
    EXPECT_EQ(extract.status, 1);
    EXPECT_EQ(extract.output.find('\x1b'), std::string::npos) << "complaints are escaped too";
    EXPECT_NE(extract.output.find("line\\x0Abreak"), std::string::npos) << extract.output;
    EXPECT_EQ(readFile("out/fine.txt"), bytesOf("ok"));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("out")) {
        files++;
        EXPECT_EQ(entry.path().filename(), "fine.txt");
    }
    EXPECT_EQ(files, 1);
    // Asking for the entry by its exact name does not get past the refusal.
    EXPECT_EQ(hollowpack("extract odd.dat out 'bell\x07'").status, 1);

    ToolRun verify = hollowpack("verify odd.dat");
    EXPECT_EQ(verify.output.find('\x1b'), std::string::npos) << verify.output;
}

// The game's reader keeps an entry the file cuts short as 0 bytes; list and
// extract must not pass that off as a real, empty entry.
TEST_F(HollowpackTest, ListAndExtractReportAnEntryTheFileCutsShort)
{
    ASSERT_EQ(hollowpack("pack x.dat in/a.png in/b.ogg").status, 0);
    std::vector<char> bytes = readFile("x.dat");
    // b.ogg is stored last, so the cut leaves 69900 of its 70000 bytes and a.png whole.
    bytes.resize(bytes.size() - 100);
    writeFile("cut.dat", bytes);

    ToolRun list = hollowpack("list cut.dat");
    EXPECT_EQ(list.status, 1);
    EXPECT_NE(list.output.find("70000"), std::string::npos) << "the size the directory declares\n" << list.output;
    EXPECT_NE(list.output.find("cut short"), std::string::npos) << list.output;
    size_t aLine = list.output.find("a.png");
    ASSERT_NE(aLine, std::string::npos);
    // Looks from a.png to the end of its own line, so the mark on b.ogg's line is not counted.
    EXPECT_EQ(list.output.substr(aLine, list.output.find('\n', aLine) - aLine).find("cut"), std::string::npos)
        << "only the cut entry is marked\n" << list.output;

    struct Case {
        const char* arguments;
    };
    // The cut entry must be reported both when everything is extracted and when it is named.
    const Case cases[] = {{"extract cut.dat out"}, {"extract cut.dat out b.ogg"}};
    for (const Case& c : cases) {
        ToolRun run = hollowpack(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_NE(run.output.find("b.ogg: cut short"), std::string::npos) << run.output;
        struct stat st;
        // stat is used because readFile returns the same for a missing file and an empty one.
        EXPECT_NE(stat("out/b.ogg", &st), 0) << c.arguments << ": no file, not an empty one";
    }
    EXPECT_EQ(readFile("out/a.png"), bytesOf("alpha")) << "the whole entries are still written";
}

TEST_F(HollowpackTest, ExtractNeverWritesOutsideItsDirectory)
{
    // Three ways out of the target directory, by parent step, absolute path and backslash, then a
    // plain name that must still be written.
    forgeArchive("evil.dat", {{"../escape.txt", bytesOf("x")}, {"/tmp/abs.txt", bytesOf("y")},
                              {"back\\slash", bytesOf("z")}, {"fine.txt", bytesOf("ok")}});
    ToolRun run = hollowpack("extract evil.dat out");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("refusing"), std::string::npos);
    // `out` lies directly in the scratch directory, so a followed `../` would put the file here.
    EXPECT_TRUE(readFile("escape.txt").empty());
    EXPECT_EQ(readFile("out/fine.txt"), bytesOf("ok"));
    // Naming the entry on the command line is refused like extracting everything.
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
    // The report has to name the damaged entry, not just fail for the archive as a whole.
    EXPECT_NE(run.output.find("b.ogg"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("past the end"), std::string::npos) << run.output;
}

TEST_F(HollowpackTest, EveryCommandHasHelp)
{
    for (const char* command : {"pack", "list", "extract", "verify"}) {
        ToolRun run = hollowpack(std::string(command) + " --help");
        EXPECT_EQ(run.status, 0) << command;
        // The usage text must repeat the command, so a general help page without it would not
        // pass.
        EXPECT_NE(run.output.find(std::string("hollowpack ") + command), std::string::npos) << command;
    }
    // No command and an unknown one both have to fail, so a script notices a mistyped call.
    EXPECT_NE(hollowpack("").status, 0);
    EXPECT_NE(hollowpack("bogus").status, 0);
}

}  // namespace
