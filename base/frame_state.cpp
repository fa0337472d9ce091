// Shared frame state, render objects, palette and the drawing helpers every folder uses.
#include "base/frame_state.h"

#include "base/language.h"

int scene = 0;
int mouseX = 0;
int mouseY = 0;
int mouseDown = 0;
int mouseClicked = 0;
bool windowFocused = false;
float fps = 0.0f;
int loadCount = 0;

sf::RenderWindow* window = nullptr;
sf::RenderTexture* frameCanvas = nullptr;
sf::RenderTarget* screen = nullptr;
sf::Font* gameFont = nullptr;
sf::Font* englishFont = nullptr;
sf::RenderTexture* mapCanvas = nullptr;
sf::RenderTexture* fillCanvas = nullptr;

bool gameFontLoaded = false;
bool englishFontLoaded = false;

sf::Color colorLabel;
sf::Color colorMapClear;
sf::Color colorWindowGlow;

const sf::Font& languageFont()
{
    if (gameLanguage == languageEnglish && englishFontLoaded && englishFont != nullptr) return *englishFont;
    return *gameFont;
}

void drawGameText(const sf::Text& text)
{
    // An unloaded font still draws a stray white block; show nothing instead.
    if (gameFontLoaded) screen->draw(text);
}

bool clickedIn(int x, int y, int w, int h)
{
    return mouseClicked != 0 && x <= mouseX && mouseX <= x + w && y <= mouseY && mouseY <= y + h;
}
