// The global sprites: bound by loading, unbound again when the game shuts down.
#include <gtest/gtest.h>

#include "app/frame.h"
#include "resources/sprites.h"
#include "support/game_dir.h"
#include "support/test_support.h"

namespace {

TEST(GlobalSprites, ShutdownLeavesNoSpriteOnAFreedTexture)
{
    ScratchDir dir;
    writeGameFiles();
    GameWindow game;
    loadTheGame();
    const struct {
        const char* name;
        const sf::Sprite* sprite;
    } sprites[] = {
        {"sprBgTitle", &sprBgTitle},       {"sprBgTransition", &sprBgTransition}, {"sprMstnFace", &sprMstnFace},
        {"sprMstnFaceMotion", &sprMstnFaceMotion}, {"sprMstnSlime", &sprMstnSlime}, {"sprMstnEye", &sprMstnEye},
        {"sprMstnFlame", &sprMstnFlame},   {"sprMstnGolem", &sprMstnGolem},       {"sprTileSet", &sprTileSet},
        {"sprMap", &sprMap},               {"sprPartFlame", &sprPartFlame},       {"sprPartLight", &sprPartLight},
        {"sprPartSlimeE", &sprPartSlimeE}, {"sprPageCursor", &sprPageCursor},     {"sprBossHp", &sprBossHp},
        {"sprLogo", &sprLogo},             {"sprIceBox", &sprIceBox},             {"sprObjTree", &sprObjTree},
        {"sprStatue", &sprStatue},         {"sprImage", &sprImage},               {"sprWindow", &sprWindow},
        {"sprWindowTalk", &sprWindowTalk}, {"sprFill", &sprFill},
    };
    // Loading binds them to the registry's textures and the two canvases.
    for (const sf::Sprite* bound : {&sprBgTitle, &sprMap, &sprFill, &sprWindowTalk, &sprMstnGolem})
        EXPECT_NE(bound->getTexture(), nullptr);
    shutdownGame();
    for (const auto& s : sprites) EXPECT_EQ(s.sprite->getTexture(), nullptr) << s.name;
}

}  // namespace
