// What the player is told about the game's files: the one place that turns
// noted problems into lines on stderr and into the error page's texts.
#include "app/error_report.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "app/error_texts.h"
#include "base/game_paths.h"

// What the player loses with each file, for the line on stderr.
struct FileEffect {
    const char* file;
    const char* whenMissing;  // the file cannot be opened or read
    const char* whenDamaged;  // it can, but is wrong
};

static const FileEffect fileEffects[] = {
    //  file           without it                                   damaged
    {"Graphic.dat", "the game cannot start",                      "the game cannot start"},
    {"Sound.dat",   "the sound effects are silent",               "some sound effects are silent"},
    {"Music.dat",   "the music is silent",                        "some music is silent"},
    {"Data.dat",    "the game cannot start",                      "the game cannot start"},
    {"font.ttf",    "the game cannot start",                      "the game cannot start"},
    {"font-en.ttf", "English is drawn in VL Gothic",              "English is drawn in VL Gothic"},
    {"option.sav",  "the volumes start at 6",                     "the volumes are not kept for the next game"},
    {"display.cfg", "the game opens in the 640 × 480 window",     "the window's size is not kept for the next game"},
};

static int toldCount = 0;  // dataProblems[0..toldCount) are on stderr

static std::string baseName(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash != std::string::npos ? path.substr(slash + 1) : path;
}

static bool isFile(const std::string& path, const char* name)
{
    return baseName(path) == name;
}

static bool isPlayerFile(const std::string& path)
{
    return isFile(path, "option.sav") || isFile(path, "display.cfg");
}

static bool isFolder(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The path as the player can find it: relative ones from the working folder
// the game started in, which is where it looked, even if that folder is gone since.
static std::string absolutePath(const std::string& path)
{
    if (path[0] == '/') return path;
    if (!gameFolders.working.empty()) return gameFolders.working + path;
    char* folder = getcwd(nullptr, 0);
    if (folder == nullptr) return path;
    std::string whole = std::string(folder) + "/" + path;
    std::free(folder);
    return whole;
}

static std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The nearest folder from `folder` up that exists: the one whose owner matters.
static std::string nearestExisting(std::string folder)
{
    while (folder.size() > 1 && !isFolder(folder)) folder = folderOf(folder);
    return folder;
}

// A text with its two %s filled in, of any length.
static std::string formatted(const char* format, const char* a, const char* b = "")
{
    int length = std::snprintf(nullptr, 0, format, a, b);
    if (length <= 0) return "";
    std::string text((size_t)length + 1, '\0');
    std::snprintf(&text[0], text.size(), format, a, b);
    text.resize((size_t)length);
    return text;
}

static ErrorTextId whatIsWrong(const DataProblem& problem)
{
    switch (problem.kind) {
    case problemMissing:
        return problem.error == ENOENT ? errorMissing : problem.error == EISDIR ? errorFolderInPlace : errorCannotRead;
    case problemMalformed:
        return errorMalformed;
    case problemEmpty:
        return errorEmpty;
    case problemCutShort:
        return errorCutShort;
    case problemNoEntry:
        return errorNoEntry;
    case problemUndecodable:
        return errorUndecodable;
    case problemNotAFont:
        return errorNotAFont;
    case problemUnreadable:
        return problem.error == EISDIR ? errorFolderInPlace : errorCannotRead;
    case problemNotSaved:
        return errorNotSaved;
    case problemNotOwned:
        return errorNotOwned;
    }
    return errorCannotRead;  // every kind is handled above
}

// The fix for how the game was installed, with the command or folder it names.
static void chooseFix(const DataProblem& problem, const std::string& path, ErrorTextId& fix, std::string& command)
{
    fix = errorTextCount;
    if (problem.kind != problemNotOwned && isFolder(path)) {
        fix = errorFixFolder;
        command = path;
        return;
    }
    if (isPlayerFile(problem.path)) {
        if (problem.kind == problemNotSaved) {
            fix = errorFixWritable;
            command = folderOf(path);
        } else if (problem.kind == problemNotOwned) {
            fix = errorFixOwner;
            command = nearestExisting(folderOf(path));
        }
        return;  // an unreadable one is replaced by the next save
    }
    switch (gameFolders.kind) {
    case installPackage: {
        // Both faces are links into fonts-vlgothic.
        const bool font = isFile(problem.path, "font.ttf") || isFile(problem.path, "font-en.ttf");
        fix = font ? errorFixPackageFont : errorFixPackage;
        command = font ? "sudo apt install --reinstall fonts-vlgothic" : "sudo apt install --reinstall hollowmarch";
        return;
    }
    case installSourceTree:
        fix = errorFixSource;
        command = "make build";
        return;
    case installPrefix:
        fix = errorFixPrefix;
        command = "cmake --install build --prefix " + gameFolders.prefix;
        return;
    case installWorkingFolder:
        fix = errorFixCopy;
        command = folderOf(path);
        return;
    }
}

ProblemReport reportFor(const DataProblem& problem)
{
    ProblemReport report;
    report.path = absolutePath(problem.path);
    const ErrorText& what = errorTexts[whatIsWrong(problem)];
    const std::string name = baseName(problem.path);
    report.whatJapanese = formatted(what.japanese, name.c_str(), problem.entry);
    report.whatEnglish = formatted(what.english, name.c_str(), problem.entry);
    ErrorTextId fix;
    chooseFix(problem, report.path, fix, report.command);
    if (fix != errorTextCount) {
        report.fixJapanese = errorTexts[fix].japanese;
        report.fixEnglish = errorTexts[fix].english;
    }
    return report;
}

bool isFatalProblem(const DataProblem& problem)
{
    if (isFile(problem.path, "Graphic.dat") || isFile(problem.path, "font.ttf"))
        return problem.entry[0] == '\0';  // one picture that does not decode leaves the rest playable
    return isFile(problem.path, "Data.dat");  // the map and its points are all it holds
}

// A whole archive already told as broken: its entries say nothing more.
static bool wholeFileBroken(const DataProblem& problem, int before)
{
    for (int i = 0; i < before; i++)
        if (dataProblems[i].entry[0] == '\0' && dataProblems[i].path == problem.path) return true;
    return false;
}

static const FileEffect* effectOf(const std::string& path)
{
    for (const FileEffect& effect : fileEffects)
        if (isFile(path, effect.file)) return &effect;
    return nullptr;
}

void tellDataProblems(FILE* out)
{
    for (; toldCount < dataProblemCount; toldCount++) {
        const DataProblem& problem = dataProblems[toldCount];
        if (problem.entry[0] != '\0' && wholeFileBroken(problem, toldCount)) continue;
        ProblemReport report = reportFor(problem);
        // On stderr the file is named by its whole path.
        const ErrorText& what = errorTexts[whatIsWrong(problem)];
        std::string line = formatted(what.english, report.path.c_str(), problem.entry);
        if (problem.kind == problemCutShort)
            line += " (" + std::to_string(problem.count) + " of " + std::to_string(problem.total) +
                    " entries run past the end of the file)";
        else if (problem.error != 0)
            line += std::string(" (") + std::strerror(problem.error) + ")";
        const FileEffect* effect = effectOf(problem.path);
        if (effect != nullptr)
            line += std::string(": ") +
                    (problem.kind == problemMissing || problem.kind == problemUnreadable ? effect->whenMissing
                                                                                          : effect->whenDamaged);
        if (!report.fixEnglish.empty()) line += ". " + report.fixEnglish + " " + report.command;
        std::fprintf(out, "hollowmarch: %s\n", line.c_str());
    }
    std::fflush(out);
}

bool fatalProblemNoted()
{
    for (int i = 0; i < dataProblemCount; i++)
        if (isFatalProblem(dataProblems[i])) return true;
    return false;
}

std::string errorCaption()
{
    for (int i = 0; i < dataProblemCount; i++) {
        if (!isFatalProblem(dataProblems[i])) continue;
        ProblemReport report = reportFor(dataProblems[i]);
        return "Hollowmarch: " + report.whatJapanese + " / " + report.whatEnglish;
    }
    return "Hollowmarch";
}

void forgetDataErrorReports()
{
    forgetDataProblems();
    toldCount = 0;
}
