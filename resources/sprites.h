// The global sprites: one per picture the drawing code shows, named after its texture.
#pragma once
#include <optional>

#include <SFML/Graphics/Sprite.hpp>

extern std::optional<sf::Sprite> sprBgTitle;
extern std::optional<sf::Sprite> sprBgTransition;
extern std::optional<sf::Sprite> sprMstnFace;
extern std::optional<sf::Sprite> sprMstnFaceMotion;
extern std::optional<sf::Sprite> sprMstnSlime;
extern std::optional<sf::Sprite> sprMstnEye;
extern std::optional<sf::Sprite> sprMstnFlame;
extern std::optional<sf::Sprite> sprMstnGolem;
extern std::optional<sf::Sprite> sprTileSet;
extern std::optional<sf::Sprite> sprMap;          // the map canvas's texture
extern std::optional<sf::Sprite> sprPartFlame;
extern std::optional<sf::Sprite> sprPartLight;
extern std::optional<sf::Sprite> sprPartSlimeE;
extern std::optional<sf::Sprite> sprPageCursor;
extern std::optional<sf::Sprite> sprBossHp;
extern std::optional<sf::Sprite> sprLogo;
extern std::optional<sf::Sprite> sprIceBox;
extern std::optional<sf::Sprite> sprObjTree;
extern std::optional<sf::Sprite> sprStatue;
extern std::optional<sf::Sprite> sprWindow;
extern std::optional<sf::Sprite> sprWindowTalk;
extern std::optional<sf::Sprite> sprFill;         // the white fill canvas: any rectangle, any colour

// A sprite is made with its texture, so the global sprites exist from the
// window's start: bindGlobalSprites() makes each on one transparent pixel, which
// draws nothing, until loading gives it its picture or canvas.
// unbindGlobalSprites() empties them all again, as at program start: after the
// textures they show are freed, nothing may still point at them.
void bindGlobalSprites();
void unbindGlobalSprites();

// The sprite a table row points at, or null when the row has none or it is unbound.
inline sf::Sprite* boundSprite(std::optional<sf::Sprite>* slot)
{
    return slot != nullptr && slot->has_value() ? &**slot : nullptr;
}

// Fills (x, y, w, h) of the window with `color` through sprFill.
void fillRect(float x, float y, int w, int h, const sf::Color& color);
