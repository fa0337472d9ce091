// The EFFECT command: screen tints, the ending fade and the effects around the boss.
#pragma once
#include <string>

#include <SFML/Graphics/Color.hpp>

// The EFFECT in progress and the tint it leaves; both outlive events.
struct ScreenEffects {
    int effectFrame;       // frames into the EFFECT in progress; each EFFECT that counts sets it to 0
    sf::Color tintColor;   // full-screen tint; opaque black at program start, clear grey from each game's start
};
extern ScreenEffects screenEffects;

// Alpha of the title picture over the field in the ending; 0 or less: not drawn.
// -1 from the start of each game.
extern int endingOverlayAlpha;

// Per game: the tint clear grey, the ending's title picture gone. startPlay calls it.
void resetScreenEffects();

// Starts the named effect; the name is kept in the script's subcommand.
void startEffect(const std::string& name);
// One update of the effect in progress; true when it has completed.
bool stepEffect();

// The full-screen tint, then the ending's title picture.
void drawScreenTints();
