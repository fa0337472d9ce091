// What the player is told about the game's files: one line on stderr per
// problem, and the error page's texts for a file the game cannot be played without.
#pragma once
#include <cstdio>
#include <string>

#include "base/data_problems.h"

// A problem as the player is told it. Texts are UTF-8.
struct ProblemReport {
    std::string path;          // absolute where it can be made so
    std::string whatJapanese;  // what is wrong, naming the file
    std::string whatEnglish;
    std::string fixJapanese;   // "" when there is nothing to do
    std::string fixEnglish;
    std::string command;       // what the fix runs or names
};

ProblemReport reportFor(const DataProblem& problem);

// Graphic.dat, Data.dat or the font missing or broken: the game cannot be played.
bool isFatalProblem(const DataProblem& problem);

// One line on `out` for each problem noted since the last call. The entries
// of an archive already named as broken as a whole are not named again.
void tellDataProblems(FILE* out);

// Whether a problem noted so far stops the game.
bool fatalProblemNoted();

// The page's first line about the first fatal problem, for the window's caption.
std::string errorCaption();

// Forgets what was noted and told, so a test can break the same file again.
void forgetDataErrorReports();
