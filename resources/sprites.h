// The global sprites: one per picture the drawing code shows, named after its texture.
#pragma once
#include <SFML/Graphics/Sprite.hpp>

extern sf::Sprite sprBgTitle;
extern sf::Sprite sprBgTransition;
extern sf::Sprite sprMstnFace;
extern sf::Sprite sprMstnFaceMotion;
extern sf::Sprite sprMstnSlime;
extern sf::Sprite sprMstnEye;
extern sf::Sprite sprMstnFlame;
extern sf::Sprite sprMstnGolem;
extern sf::Sprite sprTileSet;
extern sf::Sprite sprMap;          // the map canvas's texture
extern sf::Sprite sprPartFlame;
extern sf::Sprite sprPartLight;
extern sf::Sprite sprPartSlimeE;
extern sf::Sprite sprPageCursor;
extern sf::Sprite sprBossHp;
extern sf::Sprite sprLogo;
extern sf::Sprite sprIceBox;
extern sf::Sprite sprObjTree;
extern sf::Sprite sprStatue;
extern sf::Sprite sprImage;        // rebound to a registry texture on every overlay draw
extern sf::Sprite sprWindow;
extern sf::Sprite sprWindowTalk;
extern sf::Sprite sprFill;         // the white fill canvas: any rectangle, any colour

// Every global sprite back to an unbound one, as at program start: after the
// textures they show are freed, nothing may still point at them.
void unbindGlobalSprites();

// Fills (x, y, w, h) of the window with `color` through sprFill.
void fillRect(float x, float y, int w, int h, const sf::Color& color);
