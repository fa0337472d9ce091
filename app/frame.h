// The frame: shared frame state, render objects, palette and the frame loop.
#pragma once
#include <string>

#include <SFML/Graphics.hpp>

// Frame state, alive for the whole run.
extern int scene;          // 0 loading, 1 title, 3 play
extern int mouseX;         // window pixels
extern int mouseY;
extern int mouseDown;      // 1 while the left button is held
extern int mouseClicked;   // 1 when a left press arrived this frame
extern bool windowFocused; // focus when this frame's caption was set
extern float fps;          // last measured frames per second

// Render objects: created once by the entry point, reached through these.
extern sf::RenderWindow* window;
extern sf::Font* gameFont;
extern sf::RenderTexture* mapCanvas;   // 960 × 960 map picture
extern sf::RenderTexture* fillCanvas;  // 640 × 480 white, behind sprFill

// Whether font.ttf loaded; without it every text draws nothing.
extern bool gameFontLoaded;
// Draws a text of the game font, or nothing when the font is missing.
void drawGameText(const sf::Text& text);

// Palette, set once the font is loaded.
extern sf::Color colorLabel;
extern sf::Color colorMapClear;
extern sf::Color colorWindowGlow;

// The objects the entry point owns; members are destroyed in reverse order
// (fill canvas, map canvas, font, window), as shutdown requires.
struct RenderObjects {
    sf::RenderWindow window;
    sf::Font font;
    sf::RenderTexture mapCanvas;
    sf::RenderTexture fillCanvas;
};

// Start-up: opens the window, publishes the render objects, sets the initial
// values of the frame state and of the Parts that start from fixed values.
void startGame(RenderObjects& objects);

// True on a left press this frame inside [x, x + w] × [y, y + h], edges included.
bool clickedIn(int x, int y, int w, int h);

constexpr int frameEventCapacity = 64;

// What one frame reads from the window: its events and its focus.
struct FrameInput {
    sf::Event events[frameEventCapacity];
    int count;
    bool focused;
};

// Reads the pending window events (those beyond the capacity wait for the next frame).
void collectFrameInput(sf::Window& source, FrameInput& input);

// Applies the events to the mouse state; returns true when the window closed.
bool handleFrameEvents(const FrameInput& input);

// Frame-rate bookkeeping for one frame that took `elapsedMs`.
void measureFrameRate(int elapsedMs);

// " / FPS : %3.2f" after the game's name.
std::string captionFor(float framesPerSecond);
void updateCaption(bool focused);

// A frame up to its display: what a screenshot of the frame shows.
bool drawFrame(const FrameInput& input);

// One whole frame: events, clear, frame rate, caption, music fade, scene,
// display. Returns false when the window was closed during the frame.
bool runFrame(const FrameInput& input);

// Runs frames until the window closes.
void runGameLoop();

// Empties the string-keyed tables while the window still exists.
void shutdownGame();
