// The command line: the option table, --help, --version and usage errors,
// in-process and through the built game without a display.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/test_support.h"

namespace {

std::string contentsOf(FILE* file)
{
    std::string text;
    std::rewind(file);
    for (int c; (c = std::fgetc(file)) != EOF;) text += (char)c;
    return text;
}

// Runs handleCommandLine on `args` (after the program name) and collects its output.
struct Handled {
    int status;
    std::string out, err;
};

Handled handle(std::vector<std::string> args)
{
    args.insert(args.begin(), "hollowmarch");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(&arg[0]);
    FILE* out = std::tmpfile();
    FILE* err = std::tmpfile();
    CommandLine line;
    Handled handled;
    handled.status = handleCommandLine((int)argv.size(), argv.data(), line, out, err);
    handled.out = contentsOf(out);
    handled.err = contentsOf(err);
    std::fclose(out);
    std::fclose(err);
    return handled;
}

TEST(CommandLineTest, EachArgumentListEndsAsItShould)
{
    const std::string version = std::string("hollowmarch ") + HOLLOW_VERSION + "\n";
    struct Case {
        std::vector<std::string> args;
        int status;          // -1: the game starts
        const char* inOut;   // a text stdout holds ("" when it must be empty)
        const char* inErr;   // a text stderr holds ("" when it must be empty)
    } cases[] = {
        {{},                          -1, "",                         ""},
        {{"--help"},                   0, "usage: hollowmarch",       ""},
        {{"--version", "--help"},      0, "usage: hollowmarch",       ""},
        {{"--version"},                0, version.c_str(),            ""},
        {{"--bogus"},                  2, "",                         "unknown option '--bogus'"},
        {{"--bogus=3"},                2, "",                         "unknown option '--bogus'"},
        {{"--help", "--bogus"},        2, "",                         "usage: hollowmarch"},
        {{"-h"},                       2, "",                         "unexpected argument '-h'"},
        {{"save.sav"},                 2, "",                         "unexpected argument 'save.sav'"},
        {{"--"},                       2, "",                         "unexpected argument '--'"},
        {{"--version=2"},              2, "",                         "takes no value"},
        {{"--scale", "2"},            -1, "",                         ""},
        {{"--scale=3", "--window"},   -1, "",                         ""},
        {{"--fullscreen"},            -1, "",                         ""},
        {{"--scale", "9"},             2, "",                         "does not take '9'"},
        {{"--scale", "two"},           2, "",                         "does not take 'two'"},
        {{"--scale"},                  2, "",                         "needs a value (N)"},
        {{"--fullscreen=1"},           2, "",                         "takes no value"},
        {{"--data", "/usr/share"},    -1, "",                         ""},  // checked when the game starts
        {{"--data"},                   2, "",                         "needs a value (DIR)"},
        {{"--data="},                  2, "",                         "does not take ''"},
    };
    for (const Case& c : cases) {
        std::string label = c.args.empty() ? "(none)" : c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
        Handled handled = handle(c.args);
        EXPECT_EQ(handled.status, c.status) << label;
        if (c.inOut[0] == '\0') {
            EXPECT_EQ(handled.out, "") << label;
        } else {
            EXPECT_NE(handled.out.find(c.inOut), std::string::npos) << label << ": " << handled.out;
        }
        if (c.inErr[0] == '\0') {
            EXPECT_EQ(handled.err, "") << label;
        } else {
            EXPECT_NE(handled.err.find(c.inErr), std::string::npos) << label << ": " << handled.err;
        }
        if (c.status == 2) {
            EXPECT_NE(handled.err.find("usage: hollowmarch"), std::string::npos) << label;
        }
    }
    EXPECT_EQ(handle({"--version"}).out, version) << "exactly one line";
}

TEST(CommandLineTest, HelpListsEveryOptionOfTheTable)
{
    std::string help = handle({"--help"}).out;
    for (int i = 0; i < commandLineOptionCount; i++) {
        EXPECT_NE(help.find(commandLineOptions[i].name), std::string::npos) << commandLineOptions[i].name;
        EXPECT_NE(help.find(commandLineOptions[i].help), std::string::npos) << commandLineOptions[i].name;
    }
}

// A row that takes a value, as options with a number will.
std::string levelGiven;
bool applyLevel(CommandLine&, const char* value)
{
    levelGiven = value;
    return std::string(value) != "bad";
}

TEST(CommandLineTest, ARowWithAnArgumentTakesTheNextWordOrWhatFollowsTheEqualsSign)
{
    const CommandLineOption table[] = {{"--level", "N", "start at level N", applyLevel}};
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        const char* level;  // what the row was given
    } cases[] = {
        {{"--level", "3"},   true,  "3"},
        {{"--level=4"},      true,  "4"},
        {{"--level="},       true,  ""},
        {{"--level"},        false, "(none)"},
        {{"--level", "bad"}, false, "bad"},
        {{"--level", "3", "4"}, false, "3"},  // 4 is a stray argument
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "hollowmarch");
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(&arg[0]);
        levelGiven = "(none)";
        CommandLine line;
        char problem[100];
        bool accepted = parseCommandLineWith(table, 1, (int)argv.size(), argv.data(), line, problem, sizeof problem);
        EXPECT_EQ(accepted, c.accepted) << args[1] << " " << problem;
        EXPECT_EQ(levelGiven, c.level) << args[1];
        EXPECT_EQ(line.action, commandRunGame) << args[1];
    }
}

int entriesIn(const char* folder)
{
    int count = 0;
    DIR* dir = opendir(folder);
    if (dir == nullptr) return -1;
    while (dirent* entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) count++;
    closedir(dir);
    return count;
}

// The built game, without a display: --help and --version answer before the
// display check and touch no file, anything else still stops at it or at the usage.
TEST(CommandLineTest, TheGameAnswersWithoutADisplay)
{
    ScratchDir scratch;
    struct Case {
        const char* args;
        int status;
        const char* inOut;
        const char* inErr;
    } cases[] = {
        {"--version",  0, "hollowmarch " HOLLOW_VERSION, ""},
        {"--help",     0, "--version",                   ""},
        {"--fly",      2, "",                            "usage: hollowmarch"},
        {"",           1, "",                            "DISPLAY is not set"},
        {"--data /no/such/folder", 2, "",                "--data: /no/such/folder is not a folder"},
    };
    ASSERT_EQ(mkdir("home", 0755), 0);
    for (const Case& c : cases) {
        std::string command = std::string("env -u DISPLAY -u XDG_DATA_HOME HOME=\"$PWD/home\" '" HOLLOW_GAME_DIR
                                          "/hollowmarch' ") + c.args + " > out.txt 2> err.txt";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.args;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.args;
        std::vector<char> out = readFile("out.txt"), err = readFile("err.txt");
        EXPECT_NE(std::string(out.begin(), out.end()).find(c.inOut), std::string::npos) << c.args;
        EXPECT_NE(std::string(err.begin(), err.end()).find(c.inErr), std::string::npos) << c.args;
        EXPECT_EQ(entriesIn("home"), 0) << c.args << ": nothing made in the player's home";
        EXPECT_EQ(entriesIn("."), 3) << c.args << ": nothing beside home, out.txt and err.txt";
    }
}

}  // namespace
