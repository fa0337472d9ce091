// The global sprites: one per picture the drawing code shows, named after its texture.
#include "resources/sprites.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "base/frame_state.h"
#include "base/sfml_compat.h"
#include "resources/textures.h"

// Each slot starts empty and is filled by bindGlobalSprites(). Loading then points it at its real
// texture, and unbindGlobalSprites() empties it again. Code that may run outside that span goes
// through boundSprite(), which checks for an empty slot.
std::optional<sf::Sprite> sprBgTitle;
std::optional<sf::Sprite> sprBgTransition;
std::optional<sf::Sprite> sprMstnFace;
std::optional<sf::Sprite> sprMstnFaceMotion;
std::optional<sf::Sprite> sprMstnSlime;
std::optional<sf::Sprite> sprMstnEye;
std::optional<sf::Sprite> sprMstnFlame;
std::optional<sf::Sprite> sprMstnGolem;
std::optional<sf::Sprite> sprTileSet;
std::optional<sf::Sprite> sprMap;
std::optional<sf::Sprite> sprPartFlame;
std::optional<sf::Sprite> sprPartLight;
std::optional<sf::Sprite> sprPartSlimeE;
std::optional<sf::Sprite> sprPageCursor;
std::optional<sf::Sprite> sprBossHp;
std::optional<sf::Sprite> sprLogo;
std::optional<sf::Sprite> sprIceBox;
std::optional<sf::Sprite> sprObjTree;
std::optional<sf::Sprite> sprStatue;
std::optional<sf::Sprite> sprWindow;
std::optional<sf::Sprite> sprWindowTalk;
std::optional<sf::Sprite> sprFill;

// What every global sprite shows until its own texture is there.
static std::optional<sf::Texture> nothingYet;

// Binding and unbinding walk this list alone, so a sprite added above must be added here too or it
// stays empty.
static std::optional<sf::Sprite>* const globalSprites[] = {
    &sprBgTitle,    &sprBgTransition, &sprMstnFace, &sprMstnFaceMotion, &sprMstnSlime, &sprMstnEye,
    &sprMstnFlame,  &sprMstnGolem,    &sprTileSet,  &sprMap,            &sprPartFlame, &sprPartLight,
    &sprPartSlimeE, &sprPageCursor,   &sprBossHp,   &sprLogo,           &sprIceBox,    &sprObjTree,
    &sprStatue,     &sprWindow,       &sprWindowTalk, &sprFill};

void bindGlobalSprites()
{
    sf::Image pixel;
    resizeImage(pixel, {1, 1}, sf::Color::Transparent);
    // The texture has to exist before the loop, because an sf::Sprite keeps a pointer to its
    // texture, not a copy.
    nothingYet.emplace();
    // A GL that cannot hold one pixel shows nothing anyway; the sprites are made all the same.
    [[maybe_unused]] const bool made = nothingYet->loadFromImage(pixel);
    for (std::optional<sf::Sprite>* sprite : globalSprites) sprite->emplace(*nothingYet);
}

void unbindGlobalSprites()
{
    // Sprites go first, so that none is left pointing at the texture freed next.
    for (std::optional<sf::Sprite>* sprite : globalSprites) sprite->reset();
    nothingYet.reset();
}

// Needs sprFill bound and `screen` set, since both are used unchecked.
void fillRect(float x, float y, int w, int h, const sf::Color& color)
{
    // The texture rectangle gives the size: w = 200, h = 40 draws 200 by 40 unscaled. All three
    // properties are set on every call because sprFill still holds the last caller's values.
    sprFill->setTextureRect(sf::IntRect({0, 0}, {w, h}));
    sprFill->setPosition({x, y});
    sprFill->setColor(color);
    screen->draw(*sprFill);
}
