// Naming broken data: one line on stderr per missing, unreadable or damaged file.
//
// The game still goes on exactly as it would without these lines; they only
// tell the player why a window stays black or silent. Each file (or archive
// entry) is named at most once per run, however often it is looked up.
#include "resources/data_errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "resources/archive.h"

struct DataFileEffect {
    const char* file;
    const char* whenMissing;  // what the player sees without the file
    const char* whenDamaged;  // what the player sees with a damaged one
};

static const DataFileEffect dataFileEffects[] = {
    //  file           without it                                   damaged
    {"Graphic.dat", "the game cannot get past loading",           "some pictures stay blank"},
    {"Sound.dat",   "the sound effects are silent",               "some sound effects are silent"},
    {"Music.dat",   "the music is silent",                        "some music is silent"},
    {"Data.dat",    "the title and the road have no map",         "the map is missing or incomplete"},
    {"font.ttf",    "every text is invisible",                    "every text is invisible"},
};

static const char* const fixMissing = "reinstall, or run it from the folder that holds its data";
static const char* const fixDamaged = "reinstall to replace the damaged file";

// What has been named this run: file names, and "archive/entry" for entries.
constexpr int reportedCapacity = 64;
constexpr int reportedKeyBytes = 64;
static char reported[reportedCapacity][reportedKeyBytes];
static int reportedCount = 0;

// True the first time `key` is seen; false after that, and once the table is
// full (a run that breaks that many things has said enough).
static bool firstReport(const char* key)
{
    for (int i = 0; i < reportedCount; i++)
        if (std::strncmp(reported[i], key, reportedKeyBytes - 1) == 0) return false;
    if (reportedCount >= reportedCapacity) return false;
    std::snprintf(reported[reportedCount++], reportedKeyBytes, "%s", key);
    return true;
}

static const DataFileEffect& effectOf(const char* file)
{
    for (const DataFileEffect& effect : dataFileEffects)
        if (std::strcmp(effect.file, file) == 0) return effect;
    static const DataFileEffect unknown = {"", "some of the game is missing", "some of the game is wrong"};
    return unknown;
}

static void reportMissing(const char* file, int error)
{
    if (!firstReport(file)) return;
    std::fprintf(stderr, "hollowmarch: %s cannot be opened (%s): %s; %s\n", file, std::strerror(error),
                 effectOf(file).whenMissing, fixMissing);
}

static void reportDamaged(const char* file, const char* problem)
{
    if (!firstReport(file)) return;
    std::fprintf(stderr, "hollowmarch: %s %s: %s; %s\n", file, problem, effectOf(file).whenDamaged, fixDamaged);
}

// Opens `path` and reads its first byte, so that a folder in the file's place
// counts as unopenable too. Null, with errno set, when either fails.
static FILE* openReadable(const char* path)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return nullptr;
    std::fgetc(file);
    if (std::ferror(file)) {
        int error = errno;
        std::fclose(file);
        errno = error;
        return nullptr;
    }
    std::rewind(file);
    return file;
}

void checkArchiveFile(const char* path)
{
    FILE* file = openReadable(path);
    if (file == nullptr) {
        reportMissing(path, errno);
        return;
    }
    static PackedArchive scratch;  // a few kilobytes: not on the stack
    int entriesCut = 0;
    bool wellFormed = readArchiveDirectoryFrom(file, scratch, &entriesCut);
    std::fclose(file);
    char problem[120];
    if (!wellFormed) {
        reportDamaged(path, "has a malformed directory");
    } else if (entriesCut > 0) {
        std::snprintf(problem, sizeof problem, "is cut short (%d of %d entries run past the end of the file)",
                      entriesCut, (int)scratch.count);
        reportDamaged(path, problem);
    }
}

void reportFontFailure(const char* path)
{
    FILE* file = openReadable(path);
    if (file == nullptr) {
        reportMissing(path, errno);
        return;
    }
    std::fclose(file);
    reportDamaged(path, "is not a font the game can read");
}

void reportMissingEntry(const char* archivePath, const char* entry)
{
    char key[reportedKeyBytes];
    std::snprintf(key, sizeof key, "%s/%s", archivePath, entry);
    if (!firstReport(key)) return;
    std::fprintf(stderr, "hollowmarch: %s has no entry %s: what the game reads from it is missing or wrong; %s\n",
                 archivePath, entry, fixDamaged);
}

void forgetDataErrorReports()
{
    reportedCount = 0;
}
