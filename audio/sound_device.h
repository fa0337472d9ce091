// The sound device's life: opened off the main thread, watched while the game
// runs, and opened again when its sound server comes back.
#pragma once
#include <cstdio>
#include <optional>
#include <string>

#include "base/sfml_compat.h"

struct AudioObjects;

// How long the start waits for the device before the frames go on without it,
// and how long in all before the no-sound line is printed (see sound_device.cpp).
constexpr int soundOpenWaitMs = 500;
constexpr int soundServerWaitMs = 3000;

// openAudio's work (audio/audio_objects.h): starts opening the device on a
// thread of its own and waits for it up to soundOpenWaitMs. Done by then: the
// objects are made and published in `audio` (or the one no-sound line is
// printed on `err`), and the result returned as before. Not done: false, and
// tendSoundDevice finishes the work when the thread does.
bool openSoundDevice(std::optional<AudioObjects>& audio, FILE* err);

// Called once a frame. Reads a clock, and acts at most twice a second, or on
// the frame after a device thread finished:
// - a device that opened late is taken into the game: the objects are made,
//   the effects loading has asked for are decoded, the current track starts;
//   the no-sound line is printed once soundServerWaitMs have passed without it;
// - once a second, whether the device still plays: the library says its
//   connection went (OpenAL Soft), or the silent watch clip's clock stopped;
// - with the device lost: the music and the effects are stopped (SFML 2's
//   music thread would decode the looping track as fast as it can), the game
//   plays silent, and one line says so, once a run; twice a second a socket
//   connect asks whether a server listens again; when one does, the device is
//   reopened off the main thread, or made anew where the library cannot reopen
//   it (OpenAL Soft 1.19); then the track that was playing goes on from where
//   it was heard last (at most a second before the loss), the next track from
//   its start.
void tendSoundDevice();

// What the sound library said on its error stream while the first sound object
// was made tells whether it opened a device: nothing at all, it did; SFML 3's
// miniaudio saying only that it fell back to its null device, a silent one that
// still keeps time; anything else (OpenAL without a device cannot make a
// context, and SFML says so), none.
SoundDevice soundDeviceFrom(const std::string& said);

// Whether the game's sound plays now: a device is open and reaches its server.
bool soundDevicePlaying();

// How many times the device was taken back after a loss (for the tests).
int soundDeviceReturns();

// Whether a sound server's socket takes a connection now: PulseAudio's (the
// unix path of PULSE_SERVER, else $XDG_RUNTIME_DIR/pulse/native), and unless
// `pulseOnly`, PipeWire's (PIPEWIRE_REMOTE, else pipewire-0 in PIPEWIRE_RUNTIME_DIR
// or XDG_RUNTIME_DIR). A server named only by a network address is not probed: false.
// A server that is stopped still takes one: its kernel queue does.
bool soundServerListens(bool pulseOnly);

// Called by the objects' destructor: the lifecycle lets go of objects it made.
void soundObjectsGone(const AudioObjects* gone);
