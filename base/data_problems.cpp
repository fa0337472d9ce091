// What went wrong with the game's files, noted by the code that found it.
#include "base/data_problems.h"

#include <cstdio>
#include <cstring>

DataProblem dataProblems[dataProblemCapacity];
int dataProblemCount = 0;

bool noteDataProblem(DataProblemKind kind, const std::string& path, const char* entry, int error, int count, int total)
{
    if (entry == nullptr) entry = "";
    // An unreadable file at start and a failed save of it later are two things to tell.
    for (int i = 0; i < dataProblemCount; i++)
        if (dataProblems[i].kind == kind && dataProblems[i].path == path &&
            std::strncmp(dataProblems[i].entry, entry, dataProblemEntryBytes - 1) == 0)
            return false;
    if (dataProblemCount >= dataProblemCapacity) return false;  // a run that breaks that many has said enough
    DataProblem& problem = dataProblems[dataProblemCount++];
    problem.kind = kind;
    problem.path = path;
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
