// hollowpack's commands, callable in-process (the tool's main and the fuzz harness use this).
#pragma once
#include <cstdio>
#include <string>

#include "resources/archive_build.h"  // isSafeEntryName: the one name rule

// Runs "hollowpack ARGS..." (argv[0] is the program name) with its normal
// output to `out` and its complaints to `err`; returns the exit status.
int runHollowpack(int argc, char** argv, FILE* out, FILE* err);

// The name with every byte outside printable ASCII, and '\', as \xNN, so a
// name from an archive can never steer the terminal it is printed on.
std::string escapedName(const std::string& name);
