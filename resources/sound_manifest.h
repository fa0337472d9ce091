// Sound.dat's manifest: every sound effect's entry, the name the game plays it
// by, its volume and the content generator that writes it. The game, the
// generators, CMake and the tests all read this one list.
#pragma once

struct SoundEntry {
    const char* entry;      // name inside Sound.dat
    const char* name;       // what playSound is given (UTF-8 here, Shift-JIS once loaded)
    int volume;             // percent of the sound effect level
    const char* generator;  // the content generator that writes the file
};

// Pack and load order. content/CMakeLists.txt reads the rows below with a
// regular expression: keep one row per line, entry first and generator last.
inline constexpr SoundEntry soundManifest[] = {
    {"se_ok.ogg",      "決定",     100, "gen_audio"},
    {"se_cursor.ogg",  "操作",     100, "gen_audio"},
    {"se_damage.ogg",  "ダメージ",  80, "gen_audio"},
    {"se_magic.ogg",   "魔法",     100, "gen_audio"},
    {"se_erase.ogg",   "消滅",     100, "gen_audio"},
    {"se_flame.ogg",   "炎",       100, "gen_audio"},
    {"se_ice.ogg",     "凍結",     100, "gen_audio"},
    {"se_slime_e.ogg", "結晶魔族", 100, "gen_audio"},
    {"se_miss.ogg",    "ミス",     100, "gen_audio"},
    {"se_heal2.ogg",   "回復",     100, "gen_audio"},
    {"me_win.ogg",     "勝利",     100, "gen_audio"},
    {"me_lose.ogg",    "敗北",     100, "gen_audio"},
};
inline constexpr int soundManifestCount = sizeof soundManifest / sizeof soundManifest[0];
