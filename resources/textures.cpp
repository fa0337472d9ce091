// The texture registry, the picture load table and the window icon.
#include "resources/textures.h"

#include <cstring>
#include <map>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "base/data_problems.h"
#include "base/frame_state.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/graphic_manifest.h"
#include "resources/sprites.h"

// std::map keeps every texture at one address for the map's lifetime.
static std::map<std::string, sf::Texture> textureRegistry;

// Only rows below textureCount are valid. Rebuilding resets the count and overwrites rows in
// place, so later ones may hold old data.
TextureRow textureTable[textureTableCapacity];
int textureCount = 0;

// Upper limit of rows per decodeTextureBatch() call. The 25 rows take five calls, which return 6,
// 12, 18, 24 and 25.
static const int texturesPerBatch = 6;
static const int victoryCellPixels = 100;  // the English victory letters stand side by side in one picture

// `key` names the registry texture in every language, while the entry loaded into it may come from
// `englishKey`. Both must have a row in graphicManifest: graphicEntryFor() gives null for an
// unknown key, and addTextureRow() measures that name without a check.
struct PictureRow {
    const char* key;
    std::optional<sf::Sprite>* sprite;
    const char* englishKey;  // the English edition's lettering; null where the picture has no words
    int englishCell;         // 0 to 3: the 100-pixel cell of that lettering to take; -1 for all of it
};

// In load order; each key's entry in Graphic.dat is in its manifest.
static const PictureRow pictureRows[] = {
    {"bg_title",         &sprBgTitle,        nullptr,        -1},
    {"bg_transition",    &sprBgTransition,   nullptr,        -1},
    {"mstn_face",        &sprMstnFace,       nullptr,        -1},
    {"mstn_face_motion", &sprMstnFaceMotion, nullptr,        -1},
    {"mstn_slime",       &sprMstnSlime,      nullptr,        -1},
    {"mstn_eye",         &sprMstnEye,        nullptr,        -1},
    {"mstn_flame",       &sprMstnFlame,      nullptr,        -1},
    {"mstn_golem",       &sprMstnGolem,      nullptr,        -1},
    {"tile_set",         &sprTileSet,        nullptr,        -1},
    {"window",           &sprWindow,         nullptr,        -1},
    {"window_talk",      &sprWindowTalk,     nullptr,        -1},
    {"part_flame",       &sprPartFlame,      nullptr,        -1},
    {"part_light",       &sprPartLight,      nullptr,        -1},
    {"part_slime_e",     &sprPartSlimeE,     nullptr,        -1},
    {"page_cursor",      &sprPageCursor,     nullptr,        -1},
    {"boss_hp",          &sprBossHp,         nullptr,        -1},
    {"logo",             &sprLogo,           "logo_en",      -1},
    {"ice_box",          &sprIceBox,         nullptr,        -1},
    {"obj_tree",         &sprObjTree,        nullptr,        -1},
    {"statue",           &sprStatue,         nullptr,        -1},
    {"text_win_1",       nullptr,            "text_win_en",  0},
    {"text_win_2",       nullptr,            "text_win_en",  1},
    {"text_win_3",       nullptr,            "text_win_en",  2},
    {"text_win_4",       nullptr,            "text_win_en",  3},
    {"text_end",         nullptr,            "text_end_en",  -1},
};

// A misspelt key raises no error: operator[] adds an empty texture under it, which draws as
// nothing.
sf::Texture& textureFor(const std::string& key)
{
    return textureRegistry[key];
}

// Assigns an empty texture instead of erasing the key, because textureTable rows and sprites hold
// the texture's address. Looking up with find() keeps an unknown key from being added.
void releaseTexture(const std::string& key)
{
    auto found = textureRegistry.find(key);
    if (found != textureRegistry.end()) found->second = sf::Texture();
}

// The addresses in textureTable go stale here too, so buildTextureTable() must run before the next
// decodeTextureBatch().
void clearTextureRegistry()
{
    textureRegistry.clear();
}

bool addTextureRow(const char* file, sf::Texture* texture, std::optional<sf::Sprite>* sprite, sf::IntRect area)
{
    // A name of 31 bytes fits with its NUL and one of 32 is refused, which keeps the strcpy below
    // within row.file. A refusal leaves the table unchanged.
    if (textureCount >= textureTableCapacity || std::strlen(file) >= (size_t)textureFileBytes) return false;
    TextureRow& row = textureTable[textureCount];
    row.texture = texture;
    row.sprite = sprite;
    row.area = area;
    std::strcpy(row.file, file);
    textureCount++;
    return true;
}

void buildTextureTable()
{
    // Starting from zero lets the table be built again, for instance after the language changes,
    // without piling up rows.
    textureCount = 0;
    for (const PictureRow& row : pictureRows) {
        if (gameLanguage != languageEnglish || row.englishKey == nullptr) {
            addTextureRow(graphicEntryFor(row.key), &textureFor(row.key), row.sprite);
            continue;
        }
        // Stays empty unless a cell is chosen, and an empty area loads the whole picture.
        sf::IntRect cell;
        // Cell 2 starts at x = 200 and covers 100 by 100 pixels.
        if (row.englishCell >= 0) cell = sf::IntRect({row.englishCell * victoryCellPixels, 0}, {victoryCellPixels, victoryCellPixels});
        // The file comes from the English key but the texture from the ordinary one. In English
        // "text_win_3" is thus filled from text_win_en.png, and the script's IMGSET : text_win_3
        // works unchanged in either language.
        addTextureRow(graphicEntryFor(row.englishKey), &textureFor(row.key), row.sprite, cell);
    }
}

// Pass 0 first, then each returned value, until it reaches textureCount.
int decodeTextureBatch(int first)
{
    FILE* file = openArchiveFile(graphicArchive);
    if (file == nullptr) return textureCount;  // no pictures to read: the rows stay empty, and loading goes on
    int next = first;
    for (int n = 0; n < texturesPerBatch && next < textureCount; n++) {
        TextureRow& row = textureTable[next];
        std::vector<char> bytes = readArchiveEntryFrom(file, graphicArchive, findArchiveEntry(graphicArchive, row.file));
        // Empty bytes mean nothing was read, so there is nothing to decode and no undecodable
        // picture to note. The sprite is still given its texture below.
        if (!bytes.empty() && !loadTextureFromMemory(*row.texture, bytes.data(), bytes.size(), row.area))
            noteDataProblem(problemUndecodable, graphicArchive.path, row.file);
        // The sprite shows the whole new picture, whatever the texture held before.
        if (sf::Sprite* sprite = boundSprite(row.sprite)) sprite->setTexture(*row.texture, true);
        else if (row.sprite != nullptr) row.sprite->emplace(*row.texture);
        // A row that failed counts as done too, so one broken picture cannot hold up loading.
        next++;
    }
    std::fclose(file);
    return next;
}

void loadWindowIcon()
{
    FILE* file = openArchiveFile(graphicArchive);
    if (file == nullptr) return;
    std::vector<char> bytes = readArchiveEntryFrom(file, graphicArchive, findArchiveEntry(graphicArchive, graphicEntryFor("icon")));
    // The whole entry is in memory by now, so the file can be closed before the early returns
    // below.
    std::fclose(file);
    sf::Image icon;
    if (bytes.empty()) return;
    if (!icon.loadFromMemory(bytes.data(), bytes.size())) {
        noteDataProblem(problemUndecodable, graphicArchive.path, graphicEntryFor("icon"));
        return;
    }
    // Checked only after decoding, so a broken icon is noted even when there is no window.
    if (window != nullptr) setWindowIcon(*window, icon);
}
