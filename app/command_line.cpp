// The command line: a table of options, --help and --version, usage errors.
#include "app/command_line.h"

#include <cstring>

// The fuzz build compiles this file without the CMake project's version.
#ifndef HOLLOW_VERSION
#define HOLLOW_VERSION "unknown"
#endif

// Turns argv into a filled CommandLine and a decision to exit or start the game. The parser resets
// the record, looks each word up in a table of options and calls the row's apply function, which
// writes its own fields or returns false to refuse the value. The usage text is printed from the
// same table, so a new row is both parsed and listed. handleCommandLine looks at the chosen action
// only after the whole line has parsed.
static bool applyHelp(CommandLine& line, const char*)
{
    line.action = commandShowHelp;
    return true;
}

static bool applyVersion(CommandLine& line, const char*)
{
    // Replaces only the default action, while applyHelp overwrites whatever is there, so the two
    // options give the same result in either order.
    if (line.action == commandRunGame) line.action = commandShowVersion;  // --help wins
    return true;
}

static bool applyScale(CommandLine& line, const char* value)
{
    if (!windowScaleFrom(value, line.display.scale)) return false;
    // Set only once the value was accepted; it tells a scale of 1 that was asked for from no scale
    // given.
    line.display.scaleGiven = true;
    return true;
}

static bool applyFullscreen(CommandLine& line, const char*)
{
    line.display.modeGiven = true;
    line.display.fullscreen = true;
    return true;
}

// Writes the same two fields as applyFullscreen, so the later of the two options decides.
// modeGiven is needed because fullscreen = false alone could also mean that neither was given.
static bool applyWindow(CommandLine& line, const char*)
{
    line.display.modeGiven = true;
    line.display.fullscreen = false;
    return true;
}

// Checked when the game starts, so --help and --version touch no file.
static bool applyData(CommandLine& line, const char* value)
{
    if (value == nullptr || value[0] == '\0') return false;
    // Keeps the pointer without copying: the text belongs to argv, which must outlive `line`.
    line.dataFolder = value;
    return true;
}

static bool applyLanguage(CommandLine& line, const char* value)
{
    if (!languageFromCode(value, line.language)) return false;
    line.languageGiven = true;
    return true;
}

// The argument column steers the parser: where it is null, apply gets a null value and `=VALUE` is
// an error; otherwise apply gets a string, possibly empty.
const CommandLineOption commandLineOptions[] = {
    //  name          argument  help                                                  apply            accepts
    {"--help",       nullptr, "print this help and exit",                            applyHelp,       nullptr},
    {"--version",    nullptr, "print the version and exit",                          applyVersion,    nullptr},
    {"--scale",      "N",     "open the window N times as large (1 to 8)",           applyScale,      "a whole number from 1 to 8"},
    {"--fullscreen", nullptr, "cover the monitor, at the largest whole scale that fits", applyFullscreen, nullptr},
    {"--window",     nullptr, "play in a window, whatever was chosen last",          applyWindow,     nullptr},
    {"--data",       "DIR",   "read the game's data from DIR",                       applyData,       "a folder"},
    {"--language",   "LANG",  "play in Japanese (ja) or English (en)",               applyLanguage,   "ja or en"},
};
const int commandLineOptionCount = (int)(sizeof commandLineOptions / sizeof commandLineOptions[0]);

const char* gameVersion()
{
    return HOLLOW_VERSION;
}

// `name` may run on into `=VALUE`, so the length is compared too: `--scale=3` is looked up with
// length 7, and a shortened `--sc` matches no row.
static const CommandLineOption* findOption(const CommandLineOption* options, int optionCount, const char* name,
                                           size_t length)
{
    for (int i = 0; i < optionCount; i++)
        if (std::strlen(options[i].name) == length && std::strncmp(options[i].name, name, length) == 0)
            return &options[i];
    return nullptr;
}

bool parseCommandLine(int argc, char** argv, CommandLine& line, char* problem, int problemBytes)
{
    return parseCommandLineWith(commandLineOptions, commandLineOptionCount, argc, argv, line, problem, problemBytes);
}

bool parseCommandLineWith(const CommandLineOption* options, int optionCount, int argc, char** argv,
                          CommandLine& line, char* problem, int problemBytes)
{
    // Starts from the defaults on every call, so nothing is left from an earlier parse. After a
    // failure `line` still holds what the options before the bad one set.
    line = CommandLine{commandRunGame, nullptr, false, languageJapanese, DisplayOptions{false, 1, false, false}};
    problem[0] = '\0';
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        // A bare `--`, a single-dash word and a plain word all end here; there are no positional
        // arguments.
        if (std::strncmp(word, "--", 2) != 0 || word[2] == '\0') {
            std::snprintf(problem, (size_t)problemBytes, "unexpected argument '%s'", word);
            return false;
        }
        // Splits at the first '=', so a value may contain more of them: `--data=a=b` names the
        // folder `a=b`.
        const char* equals = std::strchr(word, '=');
        size_t nameLength = equals != nullptr ? (size_t)(equals - word) : std::strlen(word);
        const CommandLineOption* option = findOption(options, optionCount, word, nameLength);
        if (option == nullptr) {
            std::snprintf(problem, (size_t)problemBytes, "unknown option '%.*s'", (int)nameLength, word);
            return false;
        }
        const char* value = nullptr;
        if (option->argument == nullptr && equals != nullptr) {
            std::snprintf(problem, (size_t)problemBytes, "option '%s' takes no value", option->name);
            return false;
        }
        if (option->argument != nullptr) {
            // An attached value wins even when empty. Otherwise the next word is consumed whatever
            // it looks like, and ++i keeps the loop from reading it again as an option.
            if (equals != nullptr) value = equals + 1;
            else if (i + 1 < argc) value = argv[++i];
            else {
                std::snprintf(problem, (size_t)problemBytes, "option '%s' needs a value (%s)", option->name,
                              option->argument);
                return false;
            }
        }
        if (!option->apply(line, value)) {
            // The last three strings form an optional ending: a refused 9 for --scale gives
            // "option '--scale' does not take '9' (it takes a whole number from 1 to 8)".
            std::snprintf(problem, (size_t)problemBytes, "option '%s' does not take '%s'%s%s%s", option->name,
                          value != nullptr ? value : "", option->accepts != nullptr ? " (it takes " : "",
                          option->accepts != nullptr ? option->accepts : "", option->accepts != nullptr ? ")" : "");
            return false;
        }
    }
    return true;
}

void printUsage(FILE* out)
{
    std::fputs("usage: hollowmarch [OPTION]...\n", out);
    std::fputs("Leads five monster companions against a patrolling stone golem.\n\n", out);
    std::fputs("Drag a companion along the road with the left mouse button; click to go on\n"
               "through a talk. F11 or Alt+Enter switches between fullscreen and the window.\n"
               "The game speaks the desktop's language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG):\n"
               "Japanese for ja and for the C locale, English for any other; --language chooses.\n\n"
               "options:\n",
               out);
    for (int i = 0; i < commandLineOptionCount; i++) {
        const CommandLineOption& option = commandLineOptions[i];
        char left[40];
        // Name and placeholder are joined first so that the pair is padded as one column; help
        // texts line up while it stays within 20 characters, as `--language LANG` does with 15.
        if (option.argument != nullptr) std::snprintf(left, sizeof left, "%s %s", option.name, option.argument);
        else std::snprintf(left, sizeof left, "%s", option.name);
        std::fprintf(out, "  %-20s %s\n", left, option.help);
    }
}

int handleCommandLine(int argc, char** argv, CommandLine& line, FILE* out, FILE* err)
{
    char problem[200];
    // A usage error comes before any action: `--help` followed by an unknown option prints no help
    // and returns 2. A message too long for the buffer is cut short by snprintf.
    if (!parseCommandLine(argc, argv, line, problem, (int)sizeof problem)) {
        std::fprintf(err, "hollowmarch: %s\n", problem);
        std::fputs("Try 'hollowmarch --help' for the options.\n", err);
        return 2;
    }
    switch (line.action) {
    case commandShowHelp:
        printUsage(out);
        return 0;
    case commandShowVersion:
        std::fprintf(out, "hollowmarch %s\n", gameVersion());
        return 0;
    case commandRunGame:
        return -1;
    }
    return -1;  // every action is handled above
}
