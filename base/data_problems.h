// What went wrong with the game's files, noted by the code that found it.
//
// Readers only note facts here (which file, which entry, what kind of fault);
// app/error_report decides what the player is told and where. Each kind of
// fault of a file, or of a file's entry, is noted at most once per run.
#pragma once
#include <string>

enum DataProblemKind {
    problemMissing,      // cannot be opened or read (`error` holds errno)
    problemMalformed,    // an archive whose directory makes no sense
    problemEmpty,        // an archive with no entries at all
    problemCutShort,     // `count` of `total` entries run past the end of the file
    problemNoEntry,      // the archive lacks `entry`
    problemUndecodable,  // `entry` is there but its contents do not decode
    problemNotAFont,     // the font file is there but does not load
    problemUnreadable,   // a player file that is there but cannot be read
    problemNotSaved,     // a player file that could not be written (`error` holds errno)
    problemNotOwned,     // a player file not written: its folder belongs to another user
};

constexpr int dataProblemEntryBytes = 32;

struct DataProblem {
    DataProblemKind kind;
    std::string path;                   // the path that was tried, whole
    char entry[dataProblemEntryBytes];  // the archive entry, or "" for the whole file
    int error;                          // errno, where the kind has one
    int count;
    int total;
};

// Noted this run, in the order found; lives for the run.
constexpr int dataProblemCapacity = 64;
extern DataProblem dataProblems[dataProblemCapacity];
extern int dataProblemCount;

// Appends a problem unless the same kind for `path` (with `entry`) was noted
// already or the table is full; true when it was appended. `entry` may be null.
bool noteDataProblem(DataProblemKind kind, const std::string& path, const char* entry = nullptr, int error = 0,
                     int count = 0, int total = 0);

// Forgets what was noted, so a test can break the same file again.
void forgetDataProblems();
