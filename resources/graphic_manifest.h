// Graphic.dat's manifest: every entry, the key the game knows it by, and the
// content generator that writes it. The game, the generators, CMake and the
// tests all read this one list.
#pragma once
#include <cstring>

struct GraphicEntry {
    const char* entry;      // name inside Graphic.dat
    const char* key;        // the texture key; "icon" for the window icon, "*_en" for English lettering
    const char* generator;  // the content generator that writes the file
};

// Pack order: the texture load table's pictures in load order, the window
// icon, then the English edition's lettering. content/CMakeLists.txt reads
// the rows below with a regular expression: keep one row per line, entry first
// and generator last.
inline constexpr GraphicEntry graphicManifest[] = {
    {"bg_title.jpg",         "bg_title",         "gen_art"},
    {"bg_transition.jpg",    "bg_transition",    "gen_art"},
    {"mstn_face.png",        "mstn_face",        "gen_art"},
    {"mstn_face_motion.png", "mstn_face_motion", "gen_art"},
    {"mstn_set_slime.png",   "mstn_slime",       "gen_sprites"},
    {"mstn_set_eye.png",     "mstn_eye",         "gen_sprites"},
    {"mstn_set_flame.png",   "mstn_flame",       "gen_sprites"},
    {"mstn_golem_c.png",     "mstn_golem",       "gen_sprites"},
    {"TileSet.png",          "tile_set",         "gen_map"},
    {"window.png",           "window",           "gen_art"},
    {"window_talk.png",      "window_talk",      "gen_art"},
    {"part_flame.png",       "part_flame",       "gen_sprites"},
    {"part_light.png",       "part_light",       "gen_sprites"},
    {"part_slime_e.png",     "part_slime_e",     "gen_sprites"},
    {"page_cursor.png",      "page_cursor",      "gen_sprites"},
    {"boss_hp.png",          "boss_hp",          "gen_sprites"},
    {"logo.png",             "logo",             "gen_art"},
    {"ice_box.png",          "ice_box",          "gen_sprites"},
    {"obj_tree.png",         "obj_tree",         "gen_sprites"},
    {"statue.png",           "statue",           "gen_sprites"},
    {"text_win_1.png",       "text_win_1",       "gen_art"},
    {"text_win_2.png",       "text_win_2",       "gen_art"},
    {"text_win_3.png",       "text_win_3",       "gen_art"},
    {"text_win_4.png",       "text_win_4",       "gen_art"},
    {"text_end.png",         "text_end",         "gen_art"},
    {"icon.png",             "icon",             "gen_sprites"},
    {"logo_en.png",          "logo_en",          "gen_art"},
    {"text_win_en.png",      "text_win_en",      "gen_art"},  // four 100-pixel cells: text_win_1 … 4
    {"text_end_en.png",      "text_end_en",      "gen_art"},
};
inline constexpr int graphicManifestCount = sizeof graphicManifest / sizeof graphicManifest[0];

// The entry under `key`; null when no row has it.
inline const char* graphicEntryFor(const char* key)
{
    for (const GraphicEntry& row : graphicManifest)
        if (std::strcmp(row.key, key) == 0) return row.entry;
    return nullptr;
}
