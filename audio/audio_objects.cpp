// The sound objects: the effects' buffers, their players and the music player, made at the game's start.
#include "audio/audio_objects.h"

#include <cstdint>

#include "audio/sound_device.h"
#include "base/sfml_compat.h"

AudioObjects::AudioObjects()
{
    // 1.5 s of silence at 2 kHz, 3001 samples (6 kB): no check a second apart
    // finds a moving clock back at the same sample of its loop.
    static const std::int16_t silence[3001] = {};
    if (loadSamples(watchClip, silence, 3001, 1, 2000)) {
        watch.emplace(watchClip);
        watch->setVolume(0.0f);
        setLooping(*watch, true);
    }
}

AudioObjects::~AudioObjects()
{
    soundObjectsGone(this);
    if (soundChannels != channels) return;  // another set is the game's now
    unpublishAudio();
    soundEffectCount = 0;
}

void publishAudio(AudioObjects& audio)
{
    soundEffects = audio.effects;
    soundChannels = audio.channels;
    musicPlayer = &audio.music;
}

void unpublishAudio()
{
    soundEffects = nullptr;
    soundChannels = nullptr;
    musicPlayer = nullptr;
}

bool openAudio(std::optional<AudioObjects>& audio, FILE* err)
{
    return openSoundDevice(audio, err);
}
