// The defeat sequence: jingle, transition picture, black, the title set up
// behind the black, and the black lifting off the title.
#include "battle/defeat.h"

#include <cstdint>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "base/frame_size.h"
#include "base/frame_state.h"
#include "base/text.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "audio/sound_names.h"
#include "battle/battle_flow.h"
#include "resources/sprites.h"

// Levels are base + slope × d within each phase, d counted from 1.
struct DefeatPhase {
    int lastStep;
    int pictureBase, pictureSlope;
    int blackBase, blackSlope;
};

static const DefeatPhase defeatPhases[] = {
    { 63,   0, 4,    0,  0},  // transition picture fades in
    {127, 255, 0, -256,  4},  // black closes over it
    {159,   0, 0,  255,  0},  // full black; the title arrives underneath
    {223,   0, 0,  895, -4},  // black lifts off the title
    {224,   0, 0,    0,  0},  // done
};

DefeatLevels defeatLevels(int d)
{
    if (d < 1) return {0, 0};
    for (const DefeatPhase& phase : defeatPhases)
        if (d <= phase.lastStep) return {phase.pictureBase + phase.pictureSlope * d, phase.blackBase + phase.blackSlope * d};
    return {0, 0};
}

void stepDefeatSequence()
{
    if (defeatCounter < 0) return;
    if (defeatCounter == 0) {
        stopMusic();
        playSound(soundLose);
    }
    defeatCounter++;
    const int d = defeatCounter;
    const DefeatLevels levels = defeatLevels(d);
    if (d == defeatTitleStep) sceneRequest = sceneRequestTitle;
    // At or past the end, so a counter set out of range cannot hold the screen.
    if (d >= defeatLastStep) defeatCounter = -1;
    sprBgTransition->setColor(sf::Color(255, 255, 255, (std::uint8_t)(2 * levels.picture / 3)));
    screen->draw(*sprBgTransition);
    fillRect(0, 0, frameWidth, frameHeight, sf::Color(0, 0, 0, (std::uint8_t)levels.black));
}
