// The defeat sequence: jingle, transition picture, black, the title set up
// behind the black, and the black lifting off the title.
#pragma once

constexpr int defeatTitleStep = 128;  // the title is set up under full black
constexpr int defeatLastStep = 224;

// The picture's and the black sheet's levels (0..255) at step d of the sequence.
struct DefeatLevels {
    int picture;
    int black;
};
DefeatLevels defeatLevels(int d);

// Once per frame in the title and play scenes while defeatCounter ≥ 0; it
// goes on without the window focus and across the change of scene.
void stepDefeatSequence();
