// The global sprites: bound by loading, unbound again when the game shuts down.
#include <optional>

#include <gtest/gtest.h>

#include <SFML/Graphics/Sprite.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "resources/sprites.h"
#include "support/game_dir.h"
#include "support/test_support.h"

namespace {

// Loads the game in a window, checks that the global sprites listed here are bound to textures,
// then shuts it down and checks that they are empty. An sf::Sprite holds a pointer to its texture,
// so one that outlived the texture would point at freed memory.
TEST(GlobalSprites, ShutdownLeavesNoSpriteOnAFreedTexture)
{
    ScratchDir dir;
    writeGameFiles();
    GameWindow game;
    loadTheGame();
    // Holds addresses, not copies, so the check after the shutdown sees the globals as they are
    // then.
    const struct {
        const char* name;
        const std::optional<sf::Sprite>* sprite;
    } sprites[] = {
        {"sprBgTitle", &sprBgTitle},       {"sprBgTransition", &sprBgTransition}, {"sprMstnFace", &sprMstnFace},
        {"sprMstnFaceMotion", &sprMstnFaceMotion}, {"sprMstnSlime", &sprMstnSlime}, {"sprMstnEye", &sprMstnEye},
        {"sprMstnFlame", &sprMstnFlame},   {"sprMstnGolem", &sprMstnGolem},       {"sprTileSet", &sprTileSet},
        {"sprMap", &sprMap},               {"sprPartFlame", &sprPartFlame},       {"sprPartLight", &sprPartLight},
        {"sprPartSlimeE", &sprPartSlimeE}, {"sprPageCursor", &sprPageCursor},     {"sprBossHp", &sprBossHp},
        {"sprLogo", &sprLogo},             {"sprIceBox", &sprIceBox},             {"sprObjTree", &sprObjTree},
        {"sprStatue", &sprStatue},         {"sprWindow", &sprWindow},             {"sprWindowTalk", &sprWindowTalk},
        {"sprFill", &sprFill},
    };
    // Loading binds them to the registry's textures and the two canvases.
    for (const auto& s : sprites) {
        // Has to be fatal, because the next line dereferences the optional.
        ASSERT_TRUE(s.sprite->has_value()) << s.name;
        EXPECT_NE(spriteTexture(**s.sprite), nullptr) << s.name;
    }
    // Called while the window object still exists, so the result is that of the shutdown itself.
    shutdownGame();
    for (const auto& s : sprites) EXPECT_FALSE(s.sprite->has_value()) << s.name;
}

}  // namespace
