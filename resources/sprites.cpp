// The global sprites: one per picture the drawing code shows, named after its texture.
#include "resources/sprites.h"

#include "base/frame_state.h"

sf::Sprite sprBgTitle;
sf::Sprite sprBgTransition;
sf::Sprite sprMstnFace;
sf::Sprite sprMstnFaceMotion;
sf::Sprite sprMstnSlime;
sf::Sprite sprMstnEye;
sf::Sprite sprMstnFlame;
sf::Sprite sprMstnGolem;
sf::Sprite sprTileSet;
sf::Sprite sprMap;
sf::Sprite sprPartFlame;
sf::Sprite sprPartLight;
sf::Sprite sprPartSlimeE;
sf::Sprite sprPageCursor;
sf::Sprite sprBossHp;
sf::Sprite sprLogo;
sf::Sprite sprIceBox;
sf::Sprite sprObjTree;
sf::Sprite sprStatue;
sf::Sprite sprImage;
sf::Sprite sprWindow;
sf::Sprite sprWindowTalk;
sf::Sprite sprFill;

void unbindGlobalSprites()
{
    sf::Sprite* const sprites[] = {
        &sprBgTitle,    &sprBgTransition, &sprMstnFace, &sprMstnFaceMotion, &sprMstnSlime, &sprMstnEye,
        &sprMstnFlame,  &sprMstnGolem,    &sprTileSet,  &sprMap,            &sprPartFlame, &sprPartLight,
        &sprPartSlimeE, &sprPageCursor,   &sprBossHp,   &sprLogo,           &sprIceBox,    &sprObjTree,
        &sprStatue,     &sprImage,        &sprWindow,   &sprWindowTalk,     &sprFill};
    for (sf::Sprite* sprite : sprites) *sprite = sf::Sprite();
}

void fillRect(float x, float y, int w, int h, const sf::Color& color)
{
    sprFill.setTextureRect(sf::IntRect(0, 0, w, h));
    sprFill.setPosition(x, y);
    sprFill.setColor(color);
    screen->draw(sprFill);
}
