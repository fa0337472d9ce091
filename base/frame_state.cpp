// Shared frame state, render objects, palette and the drawing helpers every folder uses.
#include "base/frame_state.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/String.hpp>

#include "base/language.h"
#include "base/sfml_compat.h"

Scene scene = sceneLoading;
SceneRequest sceneRequest = sceneRequestNone;
int mouseX = 0;
int mouseY = 0;
int mouseDown = 0;
int mouseClicked = 0;
bool windowFocused = false;
float fps = 0.0f;

sf::RenderWindow* window = nullptr;
sf::RenderTexture* frameCanvas = nullptr;
sf::RenderTarget* screen = nullptr;
sf::Font* gameFont = nullptr;
sf::Font* englishFont = nullptr;
sf::RenderTexture* mapCanvas = nullptr;
sf::RenderTexture* fillCanvas = nullptr;

bool gameFontLoaded = false;
bool englishFontLoaded = false;

const sf::Color colorLabel(80, 80, 200, 255);
const sf::Color colorMapClear(255, 254, 255, 0);
const sf::Color colorWindowGlow(234, 186, 134, 200);

const sf::Font& languageFont()
{
    if (gameLanguage == languageEnglish && englishFontLoaded && englishFont != nullptr) return *englishFont;
    return *gameFont;
}

void drawGameText(const sf::Text& text)
{
    // An unloaded font still draws a stray white block; show nothing instead.
    if (!gameFontLoaded) return;
    // SFML draws every character but ' ', '\t' and '\n' as a quad one pixel
    // wider than its ink on each side: the full-width space, which has no ink,
    // becomes a 2 × 2 dot of the white pixels its glyph texture keeps for
    // underlines. The runs between such spaces are drawn one by one, each where
    // the pen stands after the space before it.
    const sf::String whole = text.getString();
    const float startX = text.getTransform().transformPoint({0.0f, 0.0f}).x;
    sf::Text run = text;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= whole.getSize(); i++) {
        const bool end = i == whole.getSize();
        if (!end && whole[i] != 0x3000u) continue;
        if (from == 0 && end) break;  // no full-width space: drawn whole below
        if (i > from) {
            run.setString(whole.substring(from, i - from));
            screen->draw(run);
        }
        if (end) return;
        sf::Text upToSpace = text;
        upToSpace.setString(whole.substring(0, i + 1));
        run.setPosition({text.getPosition().x + penAfterText(upToSpace) - startX, text.getPosition().y});
        from = i + 1;
    }
    screen->draw(text);
}

bool clickedIn(int x, int y, int w, int h)
{
    return mouseClicked != 0 && x <= mouseX && mouseX <= x + w && y <= mouseY && mouseY <= y + h;
}
