// Music.dat's manifest: every tune's entry, the label the game plays it by,
// its gain and the content generator that writes it. The game, the
// generators, CMake and the tests all read this one list.
#pragma once

struct MusicEntry {
    const char* entry;      // name inside Music.dat
    const char* label;      // what playMusic is given (UTF-8 here)
    int gain;               // percent of the music level
    const char* generator;  // the content generator that writes the file
};

// Pack order. content/CMakeLists.txt reads the rows below with a regular
// expression: keep one row per line, entry first and generator last.
inline constexpr MusicEntry musicManifest[] = {
    {"bgm_title.ogg",     "タイトル",     100, "gen_audio"},
    {"bgm_boss_a.ogg",    "バトル",        90, "gen_audio"},
    {"bgm_dungeon_c.ogg", "エンディング", 100, "gen_audio"},
};
inline constexpr int musicManifestCount = sizeof musicManifest / sizeof musicManifest[0];
