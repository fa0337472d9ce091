// The sound objects: the effects' buffers, their players and the music player, made at the game's start.
#include "audio/audio_objects.h"

#include <cstdio>
#include <fcntl.h>
#include <sstream>
#include <unistd.h>

#include <SFML/System/Err.hpp>

#include "base/sfml_compat.h"


AudioObjects::~AudioObjects()
{
    if (soundChannels != channels) return;  // another set is the game's now
    soundEffects = nullptr;
    soundChannels = nullptr;
    musicPlayer = nullptr;
    soundEffectCount = 0;
}

bool openAudio(std::optional<AudioObjects>& audio, FILE* err)
{
    // OpenAL and ALSA write to stderr while they look for a device: a few
    // hundred lines when there is none. SFML's own complaint, caught here,
    // tells whether one opened.
    std::fflush(stderr);
    int saved = dup(2);
    int quiet = open("/dev/null", O_WRONLY);
    if (saved >= 0 && quiet >= 0) dup2(quiet, 2);
    if (quiet >= 0) close(quiet);
    std::ostringstream said;
    std::streambuf* previous = sf::err().rdbuf(said.rdbuf());
    askForSoundLatency();
    audio.emplace();
    const SoundDevice device = soundDeviceFrom(said.str());
    if (device == soundDeviceMissing) audio.reset();
    sf::err().rdbuf(previous);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    soundEffectCount = 0;
    if (device != soundDeviceOpened)
        std::fputs("hollowmarch: no sound device could be opened: playing without sound\n", err);
    if (device == soundDeviceMissing) return false;
    soundEffects = audio->effects;
    soundChannels = audio->channels;
    musicPlayer = &audio->music;
    return true;
}
