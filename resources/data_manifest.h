// Data.dat's manifest: every entry and the content generator that writes it;
// the loaders look each up by its own name. The game's tests, the generators
// and CMake read this one list.
#pragma once

struct DataEntry {
    const char* entry;      // name inside Data.dat
    const char* generator;  // the content generator that writes the file
};

// Pack order. content/CMakeLists.txt reads the rows below with a regular
// expression: keep one row per line, entry first and generator last.
inline constexpr DataEntry dataManifest[] = {
    {"MapPass.dat", "gen_map"},
    {"Road.map",    "gen_map"},
    {"Road.ev",     "gen_map"},
};
inline constexpr int dataManifestCount = sizeof dataManifest / sizeof dataManifest[0];
