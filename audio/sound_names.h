// The sound effects the code plays by name: a constant for each, its Shift-JIS
// key converted once.
#pragma once

// In the order of Sound.dat's manifest (resources/sound_manifest.h).
enum SoundName {
    soundOk,       // a button pressed
    soundCursor,   // a setting stepped, a message closed
    soundDamage,   // the boss touches a member
    soundMagic,
    soundErase,    // the boss vanishes
    soundFlame,    // the tree or the boss catches fire
    soundIce,      // the boss freezes
    soundCrystal,
    soundMiss,     // the boss is ignited while it burns
    soundHeal,
    soundWin,
    soundLose,     // the defeat
    soundNameCount
};

// The Shift-JIS key of `sound`, as playSound takes it; "" outside the catalogue.
const char* soundKey(SoundName sound);

// playSound(soundKey(sound)).
int playSound(SoundName sound);
