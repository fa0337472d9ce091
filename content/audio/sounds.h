// sounds.h -- makers of every sound file: the twelve effects and jingles, the three looping tracks
#pragma once
#include "synth.h"

using SoundMaker = Sound (*)();

// Each returns the finished clip before levelling, or an empty sound if its score is malformed.
Sound makeConfirm();
Sound makeCursor();
Sound makeDamage();
Sound makeMagic();
Sound makeErase();
Sound makeFlame();
Sound makeIce();
Sound makeCrystal();
Sound makeMiss();
Sound makeHeal();
Sound makeVictoryJingle();
Sound makeDefeatJingle();

Sound makeTitleTrack();
Sound makeBattleTrack();
Sound makeEndingTrack();
