// The texture registry, the picture load table and the window icon.
#include "resources/textures.h"

#include <cstring>
#include <map>

#include "base/data_problems.h"
#include "base/frame_state.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "resources/archive.h"
#include "resources/sprites.h"

// std::map keeps every texture at one address for the map's lifetime.
static std::map<std::string, sf::Texture> textureRegistry;

TextureRow textureTable[textureTableCapacity];
int textureCount = 0;

static const int texturesPerBatch = 6;
static const int victoryCellPixels = 100;  // the English victory letters stand side by side in one picture

struct PictureRow {
    const char* key;
    const char* file;
    std::optional<sf::Sprite>* sprite;
    const char* englishFile;  // the English edition's lettering; null where the picture has no words
    int englishCell;          // 0 to 3: the 100-pixel cell of englishFile to take; -1 for all of it
};

static const PictureRow pictureRows[] = {
    {"bg_title",         "bg_title.jpg",         &sprBgTitle,        nullptr,            -1},
    {"bg_transition",    "bg_transition.jpg",    &sprBgTransition,   nullptr,            -1},
    {"mstn_face",        "mstn_face.png",        &sprMstnFace,       nullptr,            -1},
    {"mstn_face_motion", "mstn_face_motion.png", &sprMstnFaceMotion, nullptr,            -1},
    {"mstn_slime",       "mstn_set_slime.png",   &sprMstnSlime,      nullptr,            -1},
    {"mstn_eye",         "mstn_set_eye.png",     &sprMstnEye,        nullptr,            -1},
    {"mstn_flame",       "mstn_set_flame.png",   &sprMstnFlame,      nullptr,            -1},
    {"mstn_golem",       "mstn_golem_c.png",     &sprMstnGolem,      nullptr,            -1},
    {"tile_set",         "TileSet.png",          &sprTileSet,        nullptr,            -1},
    {"window",           "window.png",           &sprWindow,         nullptr,            -1},
    {"window_talk",      "window_talk.png",      &sprWindowTalk,     nullptr,            -1},
    {"part_flame",       "part_flame.png",       &sprPartFlame,      nullptr,            -1},
    {"part_light",       "part_light.png",       &sprPartLight,      nullptr,            -1},
    {"part_slime_e",     "part_slime_e.png",     &sprPartSlimeE,     nullptr,            -1},
    {"page_cursor",      "page_cursor.png",      &sprPageCursor,     nullptr,            -1},
    {"boss_hp",          "boss_hp.png",          &sprBossHp,         nullptr,            -1},
    {"logo",             "logo.png",             &sprLogo,           "logo_en.png",      -1},
    {"ice_box",          "ice_box.png",          &sprIceBox,         nullptr,            -1},
    {"obj_tree",         "obj_tree.png",         &sprObjTree,        nullptr,            -1},
    {"statue",           "statue.png",           &sprStatue,         nullptr,            -1},
    {"text_win_1",       "text_win_1.png",       nullptr,            "text_win_en.png",  0},
    {"text_win_2",       "text_win_2.png",       nullptr,            "text_win_en.png",  1},
    {"text_win_3",       "text_win_3.png",       nullptr,            "text_win_en.png",  2},
    {"text_win_4",       "text_win_4.png",       nullptr,            "text_win_en.png",  3},
    {"text_end",         "text_end.png",         nullptr,            "text_end_en.png",  -1},
};

sf::Texture& textureFor(const std::string& key)
{
    return textureRegistry[key];
}

void releaseTexture(const std::string& key)
{
    auto found = textureRegistry.find(key);
    if (found != textureRegistry.end()) found->second = sf::Texture();
}

void clearTextureRegistry()
{
    textureRegistry.clear();
}

bool addTextureRow(const char* file, sf::Texture* texture, std::optional<sf::Sprite>* sprite, sf::IntRect area)
{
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
    textureCount = 0;
    for (const PictureRow& row : pictureRows) {
        if (gameLanguage != languageEnglish || row.englishFile == nullptr) {
            addTextureRow(row.file, &textureFor(row.key), row.sprite);
            continue;
        }
        sf::IntRect cell;
        if (row.englishCell >= 0) cell = sf::IntRect({row.englishCell * victoryCellPixels, 0}, {victoryCellPixels, victoryCellPixels});
        addTextureRow(row.englishFile, &textureFor(row.key), row.sprite, cell);
    }
}

int decodeTextureBatch(int first)
{
    FILE* file = openArchiveFile(graphicArchive);
    if (file == nullptr) return textureCount;  // no pictures to read: the rows stay empty, and loading goes on
    int next = first;
    for (int n = 0; n < texturesPerBatch && next < textureCount; n++) {
        TextureRow& row = textureTable[next];
        std::vector<char> bytes = readArchiveEntryFrom(file, graphicArchive, findArchiveEntry(graphicArchive, row.file));
        if (!bytes.empty() && !loadTextureFromMemory(*row.texture, bytes.data(), bytes.size(), row.area))
            noteDataProblem(problemUndecodable, graphicArchive.path, row.file);
        // The sprite shows the whole new picture, whatever the texture held before.
        if (sf::Sprite* sprite = boundSprite(row.sprite)) sprite->setTexture(*row.texture, true);
        else if (row.sprite != nullptr) row.sprite->emplace(*row.texture);
        next++;
    }
    std::fclose(file);
    return next;
}

void loadWindowIcon()
{
    FILE* file = openArchiveFile(graphicArchive);
    if (file == nullptr) return;
    std::vector<char> bytes = readArchiveEntryFrom(file, graphicArchive, findArchiveEntry(graphicArchive, "icon.png"));
    std::fclose(file);
    sf::Image icon;
    if (bytes.empty()) return;
    if (!icon.loadFromMemory(bytes.data(), bytes.size())) {
        noteDataProblem(problemUndecodable, graphicArchive.path, "icon.png");
        return;
    }
    if (window != nullptr) setWindowIcon(*window, icon);
}
