// The texture registry, the picture load table and the window icon.
#include "resources/textures.h"

#include <cstring>
#include <map>

#include "base/data_problems.h"
#include "base/frame_state.h"
#include "resources/archive.h"
#include "resources/sprites.h"

// std::map keeps every texture at one address for the map's lifetime.
static std::map<std::string, sf::Texture> textureRegistry;

TextureRow textureTable[textureTableCapacity];
int textureCount = 0;

static const int texturesPerBatch = 6;

struct PictureRow {
    const char* key;
    const char* file;
    sf::Sprite* sprite;
};

static const PictureRow pictureRows[] = {
    {"bg_title",         "bg_title.jpg",         &sprBgTitle},
    {"bg_transition",    "bg_transition.jpg",    &sprBgTransition},
    {"mstn_face",        "mstn_face.png",        &sprMstnFace},
    {"mstn_face_motion", "mstn_face_motion.png", &sprMstnFaceMotion},
    {"mstn_slime",       "mstn_set_slime.png",   &sprMstnSlime},
    {"mstn_eye",         "mstn_set_eye.png",     &sprMstnEye},
    {"mstn_flame",       "mstn_set_flame.png",   &sprMstnFlame},
    {"mstn_golem",       "mstn_golem_c.png",     &sprMstnGolem},
    {"tile_set",         "TileSet.png",          &sprTileSet},
    {"window",           "window.png",           &sprWindow},
    {"window_talk",      "window_talk.png",      &sprWindowTalk},
    {"part_flame",       "part_flame.png",       &sprPartFlame},
    {"part_light",       "part_light.png",       &sprPartLight},
    {"part_slime_e",     "part_slime_e.png",     &sprPartSlimeE},
    {"page_cursor",      "page_cursor.png",      &sprPageCursor},
    {"boss_hp",          "boss_hp.png",          &sprBossHp},
    {"logo",             "logo.png",             &sprLogo},
    {"ice_box",          "ice_box.png",          &sprIceBox},
    {"obj_tree",         "obj_tree.png",         &sprObjTree},
    {"statue",           "statue.png",           &sprStatue},
    {"text_win_1",       "text_win_1.png",       nullptr},
    {"text_win_2",       "text_win_2.png",       nullptr},
    {"text_win_3",       "text_win_3.png",       nullptr},
    {"text_win_4",       "text_win_4.png",       nullptr},
    {"text_end",         "text_end.png",         nullptr},
};

sf::Texture& textureFor(const std::string& key)
{
    return textureRegistry[key];
}

bool hasTexture(const std::string& key)
{
    return textureRegistry.count(key) != 0;
}

void clearTextureRegistry()
{
    textureRegistry.clear();
}

bool addTextureRow(const char* file, sf::Texture* texture, sf::Sprite* sprite)
{
    if (textureCount >= textureTableCapacity || std::strlen(file) >= (size_t)textureFileBytes) return false;
    TextureRow& row = textureTable[textureCount];
    row.texture = texture;
    row.sprite = sprite;
    std::strcpy(row.file, file);
    textureCount++;
    return true;
}

void buildTextureTable()
{
    textureCount = 0;
    for (const PictureRow& row : pictureRows) addTextureRow(row.file, &textureFor(row.key), row.sprite);
}

void decodeTextureBatch()
{
    FILE* file = openArchiveFile(graphicArchive);
    if (file == nullptr) return;
    for (int n = 0; n < texturesPerBatch && loadCount < textureCount; n++) {
        TextureRow& row = textureTable[loadCount];
        std::vector<char> bytes = readArchiveEntryFrom(file, graphicArchive, findArchiveEntry(graphicArchive, row.file));
        if (!bytes.empty() && !row.texture->loadFromMemory(bytes.data(), bytes.size()))
            noteDataProblem(problemUndecodable, graphicArchive.path, row.file);
        if (row.sprite != nullptr) row.sprite->setTexture(*row.texture, false);
        loadCount++;
    }
    std::fclose(file);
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
    if (window != nullptr) window->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}
