// Noting problems: each kind of fault of a file (or of one entry) once a run,
// with the whole path however long.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/data_problems.h"

namespace {

// Feeds short sequences of notes to noteDataProblem and compares the global problem list with what
// should remain after repeats are dropped. A null entry means the fault concerns the file as a
// whole, and the list stores it as an empty string. The list is cleared before each sequence and
// once more at the end, so no case sees another's notes.
struct Note {
    DataProblemKind kind;
    std::string path;
    const char* entry;
};

TEST(DataProblemsTest, EachKindOfFaultOfAFileIsNotedOnceWithItsWholePath)
{
    // The two long paths share their first 602 characters, so cutting them to a shorter length
    // would make them look like one file.
    const std::string deep = "/" + std::string(600, 'd') + "/";
    struct Case {
        const char* what;
        std::vector<Note> notes;
        // The first `kept` notes are the ones compared, so a repeat must come last in its case.
        int kept;  // how many are noted
    };
    // clang-format off
    const Case cases[] = {
        {"the same twice",                  {{problemMissing,    "Sound.dat", nullptr},  {problemMissing,  "Sound.dat", nullptr}},   1},
        {"unreadable, then not saved",      {{problemUnreadable, "option.sav", nullptr}, {problemNotSaved, "option.sav", nullptr}},  2},
        {"not saved, then not owned",       {{problemNotSaved,   "display.cfg", nullptr}, {problemNotOwned, "display.cfg", nullptr}}, 2},
        {"two entries of one archive",      {{problemNoEntry,    "Graphic.dat", "a.png"}, {problemNoEntry,  "Graphic.dat", "b.png"}}, 2},
        {"one entry twice",                 {{problemNoEntry,    "Graphic.dat", "a.png"}, {problemNoEntry,  "Graphic.dat", "a.png"}}, 1},
        {"two files deep in one folder",    {{problemMissing,    deep + "Graphic.dat", nullptr}, {problemMissing, deep + "Data.dat", nullptr}}, 2},
    };
    // clang-format on
    for (const Case& c : cases) {
        forgetDataProblems();
        for (const Note& n : c.notes) noteDataProblem(n.kind, n.path, n.entry);
        // Stops here on a wrong count, before the loop indexes the list by it.
        ASSERT_EQ(dataProblemCount, c.kept) << c.what;
        for (int i = 0; i < c.kept; i++) {
            const Note& n = c.notes[(size_t)i];
            EXPECT_EQ(dataProblems[i].kind, n.kind) << c.what;
            EXPECT_EQ(dataProblems[i].path, n.path) << c.what << ": the whole path";
            EXPECT_STREQ(dataProblems[i].entry, n.entry != nullptr ? n.entry : "") << c.what;
        }
    }
    forgetDataProblems();
}

}  // namespace
