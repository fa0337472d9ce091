// The sound objects: the effects' buffers, their players and the music player, made at the game's start.
#pragma once
#include <cstdio>
#include <optional>

#include <SFML/Audio/Music.hpp>
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

#include "audio/music.h"
#include "audio/sound.h"

// Made after main has read the command line, so --help and --version never
// open the sound device; players are destroyed before the buffers they play.
struct AudioObjects {
    SoundEffect effects[soundEffectCapacity];
    std::optional<sf::Sound> channels[soundChannelCount];  // made on first use: a player needs its clip
    sf::Music music;
    // A silent clip looping at volume 0: while its clock moves, the device
    // plays (audio/sound_device.h).
    sf::SoundBuffer watchClip;
    std::optional<sf::Sound> watch;
    AudioObjects();
    ~AudioObjects();  // the audio globals let go of these
};

// Makes `audio` and publishes it through soundEffects, soundChannels and
// musicPlayer, with an empty effect table. The device's own chatter is kept
// off stderr. Without a device one line on `err` says so and the game plays
// silent: with `audio` empty, or, where the sound library falls back to a
// silent device that keeps time, on that. Returns whether `audio` was made.
// The device is opened off the main thread: when it has not opened within
// half a second (a sound server that does not answer), this returns false
// with `audio` empty, and the frames go on (audio/sound_device.h).
bool openAudio(std::optional<AudioObjects>& audio, FILE* err);

// The globals pointed at `audio`'s objects, or at none.
void publishAudio(AudioObjects& audio);
void unpublishAudio();
