// Characters: one row per character with all of its facts (sheet cells, faces,
// start point, English name, the events it starts), and the name-keyed lookups.
#include "field/characters.h"

#include <vector>

#include "base/text.h"
#include "field/actors.h"
#include "field/map.h"
#include "resources/sprites.h"
#include "resources/textures.h"

std::map<std::string, CharacterDef> characterDefs;

// clang-format off
const CharacterRow characterRows[characterCount] = {
    //                English          role        start point         leave events                               which                 tree event            statue event                 sprite         walk      attack    frames  times  flash     faces
    {"スライム",     "Slime",         roleMember, "slime_a", dirDown,  {"スライム離脱",     nullptr},             leaveFirst,           nullptr,              "スライムがランクアップ",   {&sprMstnSlime, 128,   0,   0,   0,   4, 0,  8, 0,  0,   0, { 0, 0, 0}}},
    {"弾力マグマ",   "Bouncy Magma",  roleMember, "slime_b", dirRight, {"弾力マグマ離脱",   nullptr},             leaveFirst,           "弾力マグマの木消し", "弾力マグマがランクアップ", {&sprMstnSlime, 256,   0,   0,   0,   4, 0,  8, 0,  0,   0, { 2, 2, 0}}},
    {"フレイム",     "Flame",         roleMember, "flame_a", dirRight, {"フレイム離脱",     nullptr},             leaveFirst,           "フレイムの木消し",   "フレイムと石像",           {&sprMstnFlame,  64,   0,   0, 128,   2, 5,  8, 6,  0,   0, { 6, 6, 0}}},
    {"エンゼルアイ", "Angel Eye",     roleMember, "eye_b",   dirUp,    {"エンゼルアイ離脱A", "エンゼルアイ離脱B"}, leaveSecondIfMarked,  nullptr,              "エンゼルアイと石像",       {&sprMstnEye,   192, 128,   0,   0,   6, 0,  8, 0,  0, 128, { 9, 0, 0}}},
    {"冷凍プリン",   "Ice Pudding",   roleMember, "slime_c", dirLeft,  {"冷凍プリン離脱A",   "冷凍プリン離脱B"},   leaveSecondIfBurning, nullptr,              "冷凍プリンがランクアップ", {&sprMstnSlime, 384,   0,   0,   0,   4, 0,  8, 0,  0,   0, {12, 4, 0}}},
    {"結晶魔族",     "Crystal Fiend", roleRankUp, nullptr,   dirDown,  {"結晶魔族離脱",     nullptr},             leaveFirst,           nullptr,              nullptr,                    {&sprMstnSlime, 128, 128,   0,   0,   2, 0, 10, 0,  0, 128, { 8, 0, 0}}},
    {"石魔像",       nullptr,         roleBoss,   "boss_1",  dirUp,    {nullptr,            nullptr},             leaveFirst,           nullptr,              nullptr,                    {&sprMstnGolem,   0,   0,   0, 384,   5, 7,  8, 6,  0,   0, { 0, 0, 0}}},
};
// clang-format on

const CharacterKeys& characterKeys(int id)
{
    // Converted once: the battle looks a member's events up every frame it stands in an area.
    static const std::vector<CharacterKeys> keys = [] {
        std::vector<CharacterKeys> k(characterCount);
        for (int i = 0; i < characterCount; i++) {
            const CharacterRow& row = characterRows[i];
            k[i] = {sjis(row.name), {sjis(row.leaveEvents[0]), sjis(row.leaveEvents[1])}, sjis(row.treeEvent), sjis(row.statueEvent)};
        }
        return k;
    }();
    static const CharacterKeys none;
    return id >= 0 && id < characterCount ? keys[id] : none;
}

int characterIdOf(const std::string& name)
{
    for (int id = 0; id < characterCount; id++)
        if (characterKeys(id).name == name) return id;
    return -1;
}

CharacterDef& characterDef(const std::string& name)
{
    return characterDefs[name];
}

void defineCharacters()
{
    for (int s = 0; s < sheetCount; s++) sheetOrigin[s] = sf::Vector2i(tileSheetOriginX[s], tileSheetOriginY[s]);
    for (int id = 0; id < characterCount; id++) characterDefs[characterKeys(id).name] = characterRows[id].def;
    // The faces and the page cursor are drawn scaled; everything else stays pixel-sharp.
    textureFor("mstn_face").setSmooth(true);
    textureFor("mstn_face_motion").setSmooth(true);
    textureFor("page_cursor").setSmooth(true);
    sprPageCursor->setOrigin({40, 40});
    sprIceBox->setOrigin({52, 52});
    sprStatue->setOrigin({0, 48});
}
