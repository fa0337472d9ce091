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

// Rewinding first is needed because whatever wrote to the file left its position at the end, and C
// requires a repositioning between writing and reading on the same stream. The file stays open, so
// the caller must still close it.
std::string contentsOf(FILE* file)
{
    std::string text;
    std::rewind(file);
    // The character is held in an int so that EOF stays distinct from a byte of value 255, which a
    // char could confuse with it.
    for (int c; (c = std::fgetc(file)) != EOF;) text += (char)c;
    return text;
}

// Runs handleCommandLine on `args` (after the program name) and collects its output.
struct Handled {
    int status;
    std::string out, err;
};

// The arguments are taken by value because the program name is inserted into them. Both streams
// are temporary files, which vanish when closed, so nothing is printed to the test's own output.
Handled handle(std::vector<std::string> args)
{
    // The insertion has to come before any pointer is taken: it shifts the strings, and a short
    // string may keep its characters inside the object itself, so earlier pointers would no longer
    // match.
    args.insert(args.begin(), "hollowmarch");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, which must outlive the call. No closing null
    // pointer is added, so the count passed along is the only end of the list.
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
        {{"--help", "--bogus"},        2, "",                         "unknown option '--bogus'"},
        {{"-h"},                       2, "",                         "unexpected argument '-h'"},
        {{"save.sav"},                 2, "",                         "unexpected argument 'save.sav'"},
        {{"--"},                       2, "",                         "unexpected argument '--'"},
        {{"--version=2"},              2, "",                         "takes no value"},
        {{"--scale", "2"},            -1, "",                         ""},
        {{"--scale=3", "--window"},   -1, "",                         ""},
        {{"--fullscreen"},            -1, "",                         ""},
        {{"--scale", "9"},             2, "",                         "does not take '9' (it takes a whole number from 1 to 8)"},
        {{"--scale", "two"},           2, "",                         "does not take 'two' (it takes a whole number from 1 to 8)"},
        {{"--scale"},                  2, "",                         "needs a value (N)"},
        {{"--fullscreen=1"},           2, "",                         "takes no value"},
        {{"--data", "/usr/share"},    -1, "",                         ""},  // checked when the game starts
        {{"--data"},                   2, "",                         "needs a value (DIR)"},
        {{"--data="},                  2, "",                         "does not take '' (it takes a folder)"},
        {{"--language", "en"},        -1, "",                         ""},
        {{"--language=ja"},           -1, "",                         ""},
        {{"--language", "EN"},         2, "",                         "does not take 'EN' (it takes ja or en)"},
        {{"--language", "en_US"},      2, "",                         "does not take 'en_US'"},
        {{"--language"},               2, "",                         "needs a value (LANG)"},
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
            // The error, then where the options are: never the whole usage.
            size_t firstEnd = handled.err.find('\n');
            ASSERT_NE(firstEnd, std::string::npos) << label;
            EXPECT_EQ(handled.err.compare(0, 13, "hollowmarch: "), 0) << label << ": " << handled.err;
            EXPECT_EQ(handled.err.substr(firstEnd + 1), "Try 'hollowmarch --help' for the options.\n") << label;
        }
    }
    EXPECT_EQ(handle({"--version"}).out, version) << "exactly one line";
}

TEST(CommandLineTest, HelpSaysHowToPlayAndListsEveryOptionOfTheTable)
{
    std::string help = handle({"--help"}).out;
    for (int i = 0; i < commandLineOptionCount; i++) {
        EXPECT_NE(help.find(commandLineOptions[i].name), std::string::npos) << commandLineOptions[i].name;
        EXPECT_NE(help.find(commandLineOptions[i].help), std::string::npos) << commandLineOptions[i].name;
    }
    // The mouse, the keys and how the language is chosen, before the options.
    const char* playing[] = {"left mouse button", "click to go on", "F11", "Alt+Enter", "LANGUAGE", "LANG)",
                             "--language chooses"};
    size_t options = help.find("options:");
    for (const char* words : playing) EXPECT_LT(help.find(words), options) << words;
    // Every line fits a terminal of 80 columns.
    for (size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 80u) << help.substr(start, end - start);
}

// A row that takes a value, as options with a number will.
std::string levelGiven;
// The value is recorded before it is judged, so a refused "bad" can still be seen in levelGiven.
// Returning false is how a row refuses its value. The CommandLine is left alone, which lets the
// test check that its action stays the same.
bool applyLevel(CommandLine&, const char* value)
{
    levelGiven = value;
    return std::string(value) != "bad";
}

TEST(CommandLineTest, ARowWithAnArgumentTakesTheNextWordOrWhatFollowsTheEqualsSign)
{
    const CommandLineOption table[] = {{"--level", "N", "start at level N", applyLevel, nullptr}};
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

TEST(CommandLineTest, TheLanguageIsGivenOnlyWhenAsked)
{
    struct Case {
        std::vector<std::string> args;
        bool given;
        GameLanguage language;
    } cases[] = {
        {{},                                  false, languageJapanese},
        {{"--language", "en"},                true,  languageEnglish},
        {{"--language=ja"},                   true,  languageJapanese},
        {{"--language", "en", "--language=ja"}, true, languageJapanese},  // the last one holds
    };
    for (const Case& c : cases) {
        CommandLine line;
        std::string problem;
        ASSERT_TRUE(parseArguments(c.args, line, problem)) << problem;
        EXPECT_EQ(line.languageGiven, c.given) << c.args.size() << " arguments";
        if (c.given) {
            EXPECT_EQ(line.language, c.language) << c.args.back();
        }
    }
}

// A folder that cannot be opened gives -1 and not 0, so a missing home folder cannot pass for one
// that the game left empty.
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

// No sound device, whichever audio library the game was built on: OpenAL is
// given only a driver that does not exist, and a PulseAudio client a server
// address where nothing listens.
#define NO_SOUND_DEVICE "ALSOFT_DRIVERS=nosuchbackend PULSE_SERVER=unix:/nonexistent/pulse"

// The built game, without a display or a sound device: --help and --version
// answer before either is touched and touch no file; anything else stops at
// the usage, the data folder or the display with one line, never a signal.
TEST(CommandLineTest, TheGameAnswersWithoutADisplayOrSound)
{
    ScratchDir scratch;
    // A display number no server holds here.
    const std::string absent = ":4999";
    ASSERT_NE(std::system("test -e /tmp/.X11-unix/X4999"), 0) << "a server runs on " << absent;
    struct Case {
        const char* environment;  // for env(1)
        const char* args;
        int status;
        const char* out;       // stdout holds it; "" when it must be empty
        const char* err;       // stderr is exactly this
        bool errIsWhole;       // else stderr holds it
    } cases[] = {
        {"-u DISPLAY " NO_SOUND_DEVICE, "--version", 0, "hollowmarch " HOLLOW_VERSION "\n", "", true},
        {"-u DISPLAY " NO_SOUND_DEVICE, "--help",    0, "--version", "", true},
        {"DISPLAY=:4999 " NO_SOUND_DEVICE, "--version", 0, "hollowmarch " HOLLOW_VERSION "\n", "", true},
        {"-u DISPLAY", "--fly", 2, "", "hollowmarch: unknown option '--fly'\nTry 'hollowmarch --help' for the options.\n", true},
        // The one error, from the command line alone.
        {"-u DISPLAY", "--scale 9", 2, "",
         "hollowmarch: option '--scale' does not take '9' (it takes a whole number from 1 to 8)\n"
         "Try 'hollowmarch --help' for the options.\n", true},
        {"-u DISPLAY", "", 1, "", "hollowmarch: no display to open the game window on (DISPLAY is not set)\n", true},
        {"DISPLAY=", "", 1, "", "hollowmarch: no display to open the game window on (DISPLAY is not set)\n", true},
        {"DISPLAY=:4999", "--scale 2", 1, "", "hollowmarch: cannot open the display :4999 for the game window\n", true},
        {"-u DISPLAY", "--data /no/such/folder", 2, "", "hollowmarch: --data: /no/such/folder is not a folder\n", true},
    };
    ASSERT_EQ(mkdir("home", 0755), 0);
    for (const Case& c : cases) {
        std::string label = std::string(c.environment) + " " + c.args;
        std::string command = std::string("env -u XDG_DATA_HOME ") + c.environment + " HOME=\"$PWD/home\" '" HOLLOW_GAME_DIR
                              "/hollowmarch' " + c.args + " > out.txt 2> err.txt";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << label;
        EXPECT_EQ(WEXITSTATUS(status), c.status) << label;
        std::vector<char> outBytes = readFile("out.txt"), errBytes = readFile("err.txt");
        std::string out(outBytes.begin(), outBytes.end()), err(errBytes.begin(), errBytes.end());
        if (c.out[0] == '\0') {
            EXPECT_EQ(out, "") << label;
        } else {
            EXPECT_NE(out.find(c.out), std::string::npos) << label << ": " << out;
        }
        if (c.errIsWhole) {
            EXPECT_EQ(err, c.err) << label;
        } else {
            EXPECT_NE(err.find(c.err), std::string::npos) << label << ": " << err;
        }
        EXPECT_EQ(entriesIn("home"), 0) << label << ": nothing made in the player's home";
        EXPECT_EQ(entriesIn("."), 3) << label << ": nothing beside home, out.txt and err.txt";
    }
}

}  // namespace
