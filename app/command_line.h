// The command line: a table of options, --help and --version, usage errors.
#pragma once
#include <cstdio>

#include "app/display.h"
#include "base/language.h"

// What the program does after reading its arguments.
enum CommandLineAction {
    commandRunGame,     // start the game
    commandShowHelp,    // print the usage and the options, exit 0
    commandShowVersion  // print "hollowmarch <version>", exit 0
};

// Everything the arguments asked for; options that set something add a field here.
struct CommandLine {
    CommandLineAction action;
    const char* dataFolder;  // --data DIR: the folder of the game's data, null when not given
    bool languageGiven;      // --language ja|en; otherwise the environment decides
    GameLanguage language;
    DisplayOptions display;  // --scale, --fullscreen, --window
};

// One row per option. A row with an `argument` takes a value, given as
// `--name VALUE` or `--name=VALUE`; `apply` returns false when it refuses it,
// and the error then says what the option takes.
struct CommandLineOption {
    const char* name;      // "--help"
    const char* argument;  // placeholder in the usage ("N"), nullptr for a flag
    const char* help;      // one line for --help
    bool (*apply)(CommandLine& line, const char* value);
    const char* accepts;   // what a refused value is told the option takes ("1 to 8"), nullptr for a flag
};

extern const CommandLineOption commandLineOptions[];
extern const int commandLineOptionCount;

// The version the build was made from ("1.0.1").
const char* gameVersion();

// Reads argv[1..argc-1] into `line`. False, with a one-line reason in
// `problem` (capacity `problemBytes`), for an unknown option, a missing or
// refused value, a value given to a flag, or a stray argument.
bool parseCommandLine(int argc, char** argv, CommandLine& line, char* problem, int problemBytes);

// The same against another table of `optionCount` rows.
bool parseCommandLineWith(const CommandLineOption* options, int optionCount, int argc, char** argv,
                          CommandLine& line, char* problem, int problemBytes);

// "usage: hollowmarch [OPTION]...", how to play and how the language is
// chosen, then one line per option.
void printUsage(FILE* out);

// Parses into `line` and acts: prints help or version to `out`; a usage error
// to `err` as two lines, the error and where the options are listed. Returns
// the exit status when the program should end now (0, or 2 for a usage
// error), or -1 when the game should start as `line` says.
int handleCommandLine(int argc, char** argv, CommandLine& line, FILE* out, FILE* err);
