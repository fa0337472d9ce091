// The frame loop: start-up, events into the mouse state, frame rate, caption, scene dispatch.
#pragma once
#include <optional>
#include <string>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "audio/audio_objects.h"
#include "base/sfml_compat.h"
#include "base/frame_state.h"

// The objects the entry point owns; members are destroyed in reverse order
// (sound objects, fill canvas, map canvas, fonts, frame canvas, window), as
// shutdown requires: the frame canvas draws in the window's GL context.
struct RenderObjects {
    sf::RenderWindow window;
    sf::RenderTexture frameCanvas;
    sf::Font font;
    sf::Font englishFont;
    sf::RenderTexture mapCanvas;
    sf::RenderTexture fillCanvas;
    std::optional<AudioObjects> audio;  // made by startGame; empty without a sound device
};

// Start-up: opens the window, makes the sound objects, publishes both, sets
// the initial values of the frame state and of the Parts that start from fixed values.
void startGame(RenderObjects& objects);

constexpr int frameEventCapacity = 64;

// What one frame reads: the events given to it, then, with a source, every
// event pending in that window; and the focus, the source's own when it has one.
struct FrameInput {
    InputEvent events[frameEventCapacity];
    int count;
    bool focused;
    sf::Window* source;
};

// The game's own input: no events of its own, everything from the window.
void collectFrameInput(sf::Window& source, FrameInput& input);

// Applies one event to the mouse state; returns true when it closed the window.
bool handleFrameEvent(const InputEvent& event);

// Applies the given events, then every pending event of the source, as they
// come; returns true when the window closed.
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
