// Character definitions: which sheet, cells and timing draw each character name.
#include "field/characters.h"

#include "base/text.h"
#include "field/map.h"
#include "resources/sprites.h"
#include "resources/textures.h"

std::map<std::string, CharacterDef> characterDefs;

struct CharacterRow {
    const char* name;  // UTF-8 here, Shift-JIS in the table
    CharacterDef def;
};

// clang-format off
static const CharacterRow characterRows[] = {
    //                 sprite         walk      attack    frames  times  flash     faces
    {"スライム",     {&sprMstnSlime, 128,   0,   0,   0,   4, 0,  8, 0,  0,   0, { 0, 0, 0}}},
    {"弾力マグマ",   {&sprMstnSlime, 256,   0,   0,   0,   4, 0,  8, 0,  0,   0, { 2, 2, 0}}},
    {"冷凍プリン",   {&sprMstnSlime, 384,   0,   0,   0,   4, 0,  8, 0,  0,   0, {12, 4, 0}}},
    {"結晶魔族",     {&sprMstnSlime, 128, 128,   0,   0,   2, 0, 10, 0,  0, 128, { 8, 0, 0}}},
    {"エンゼルアイ", {&sprMstnEye,   192, 128,   0,   0,   6, 0,  8, 0,  0, 128, { 9, 0, 0}}},
    {"フレイム",     {&sprMstnFlame,  64,   0,   0, 128,   2, 5,  8, 6,  0,   0, { 6, 6, 0}}},
    {"石魔像",       {&sprMstnGolem,   0,   0,   0, 384,   5, 7,  8, 6,  0,   0, { 0, 0, 0}}},
};
// clang-format on

CharacterDef& characterDef(const std::string& name)
{
    return characterDefs[name];
}

void defineCharacters()
{
    for (int s = 0; s < sheetCount; s++) sheetOrigin[s] = sf::Vector2i(tileSheetOriginX[s], tileSheetOriginY[s]);
    for (const CharacterRow& row : characterRows) characterDefs[sjis(row.name)] = row.def;
    // The faces and the page cursor are drawn scaled; everything else stays pixel-sharp.
    textureFor("mstn_face").setSmooth(true);
    textureFor("mstn_face_motion").setSmooth(true);
    textureFor("page_cursor").setSmooth(true);
    sprPageCursor->setOrigin({40, 40});
    sprIceBox->setOrigin({52, 52});
    sprStatue->setOrigin({0, 48});
}
