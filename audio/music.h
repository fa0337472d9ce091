// Music: one looping track at a time, chosen by label, with a one-second fade-out.
#pragma once
#include <string>
#include <vector>

#include <SFML/Audio/Music.hpp>

// The game's player, in its AudioObjects (audio/audio_objects.h); null while
// there is none: the labels are still kept, and nothing sounds.
extern sf::Music* musicPlayer;
extern std::vector<char> musicData;     // the open track's file; the player streams from it
extern std::string currentMusicLabel;  // Shift-JIS; "" when stopped
extern int musicTrackGain;             // percent of the music level
extern float musicFadeLevel;           // percent left during a fade
extern float musicFadeStep;            // percent per frame; below 1 when no fade runs

// The tunes, in the order of the track table; the code names them by these,
// the script by their labels.
enum Tune {
    tuneTitle,
    tuneBattle,
    tuneEnding,
    tuneCount
};

// The Shift-JIS label of `tune`, converted once; "" outside the table.
const char* tuneLabel(Tune tune);

// Starts the track of `label` (Shift-JIS) unless it is already the current one.
void playMusic(const char* label);
void playMusic(Tune tune);
void stopMusic();
void applyMusicVolume();
void startMusicFadeOut();
// One frame of a running fade; the music stops when the level reaches 0.
void stepMusicFade();
