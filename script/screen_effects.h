// The EFFECT command: screen tints, the ending fade and the effects around the boss.
#pragma once
#include <string>

// Alpha of the title picture over the field in the ending; 0 or less: not drawn.
// -1 from the start of each game.
extern int endingOverlayAlpha;

// Starts the named effect; the name is kept in the script's subcommand.
void startEffect(const std::string& name);
// One update of the effect in progress; true when it has completed.
bool stepEffect();

// The full-screen tint, then the ending's title picture.
void drawScreenTints();
