// Shared frame state, render objects, palette and the drawing helpers every folder uses.
#pragma once
#include <SFML/Graphics/Color.hpp>

namespace sf {
class Font;
class RenderTarget;
class RenderTexture;
class RenderWindow;
class Text;
}  // namespace sf

// The scene the frame loop runs. The numbers are the game's own: 2 is the
// page shown instead of the game when a file it needs is missing or broken.
enum Scene {
    sceneLoading = 0,
    sceneTitle = 1,
    sceneErrorPage = 2,
    scenePlay = 3,
};

// A scene change asked for by a folder below the frame loop (the script's
// return to the title, the defeat sequence), which cannot reach the title
// itself. The frame loop carries it out as soon as the step that asked
// returns, so the new scene's set-up lands in the same frame as the request.
enum SceneRequest {
    sceneRequestNone,
    sceneRequestTitle,  // setupTitle
};

// Frame state, alive for the whole run.
extern Scene scene;
extern SceneRequest sceneRequest;
extern int mouseX;         // window pixels
extern int mouseY;
extern int mouseDown;      // 1 while the left button is held
extern int mouseClicked;   // 1 when a left press arrived this frame
extern bool windowFocused; // focus when this frame's caption was set
extern float fps;          // last measured frames per second

// Render objects: created once by the entry point, reached through these.
extern sf::RenderWindow* window;       // events, caption, display
extern sf::RenderTexture* frameCanvas; // 640 × 480, the frame drawn before the window shows it scaled
extern sf::RenderTarget* screen;       // what the scene draws onto: the window at 1×, else frameCanvas
extern sf::Font* gameFont;             // font.ttf, VL Gothic: Japanese, paths and commands
extern sf::Font* englishFont;          // font-en.ttf, VL PGothic: the English edition's words
extern sf::RenderTexture* mapCanvas;   // 960 × 960 map picture
extern sf::RenderTexture* fillCanvas;  // 640 × 480 white, behind sprFill

// Whether font.ttf loaded; without it every text draws nothing.
extern bool gameFontLoaded;
// Whether font-en.ttf loaded; without it English is drawn in the game font.
extern bool englishFontLoaded;
// The face the chosen language's words are drawn in: the proportional one for
// English when it loaded, else the game font.
const sf::Font& languageFont();
// Draws a text in either face, or nothing when font.ttf is missing. A full-width
// space in a one-line text is left blank.
void drawGameText(const sf::Text& text);

// Palette, fixed for the run.
extern const sf::Color colorLabel;       // the title menu's labels
extern const sf::Color colorMapClear;    // what the map canvas is cleared to before the map is drawn
extern const sf::Color colorWindowGlow;  // the halo of a clicked UI window

// True on a left press this frame inside [x, x + w] × [y, y + h], edges included.
bool clickedIn(int x, int y, int w, int h);
