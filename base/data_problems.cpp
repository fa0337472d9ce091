// What went wrong with the game's files, noted by the code that found it.
#include "base/data_problems.h"

#include <cstdio>
#include <cstring>

DataProblem dataProblems[dataProblemCapacity];
int dataProblemCount = 0;

bool noteDataProblem(DataProblemKind kind, const char* path, const char* entry, int error, int count, int total)
{
    if (entry == nullptr) entry = "";
    for (int i = 0; i < dataProblemCount; i++)
        if (std::strncmp(dataProblems[i].path, path, dataProblemPathBytes - 1) == 0 &&
            std::strncmp(dataProblems[i].entry, entry, dataProblemEntryBytes - 1) == 0)
            return false;
    if (dataProblemCount >= dataProblemCapacity) return false;  // a run that breaks that many has said enough
    DataProblem& problem = dataProblems[dataProblemCount++];
    problem.kind = kind;
    std::snprintf(problem.path, sizeof problem.path, "%s", path);
    std::snprintf(problem.entry, sizeof problem.entry, "%s", entry);
    problem.error = error;
    problem.count = count;
    problem.total = total;
    return true;
}

void forgetDataProblems()
{
    dataProblemCount = 0;
}
