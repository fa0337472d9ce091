// Quiet sound rows under the battle's effect names, so a test can tell which
// effect a player got without the real Sound.dat.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include <SFML/Audio/Sound.hpp>

#include "base/sfml_compat.h"
#include "base/text.h"
#include "audio/sound.h"

// Row 0 stays unnamed: an unknown name falls back to it.
inline void setQuietSoundRows(const std::vector<const char*>& names)
{
    // A player is made on its clip; the next sound makes a new one.
    for (int c = 0; c < soundChannelCount; c++) soundChannels[c].reset();
    std::vector<std::int16_t> quiet(4410, 0);
    soundEffectCount = 0;
    std::vector<const char*> rows = {""};
    rows.insert(rows.end(), names.begin(), names.end());
    for (const char* name : rows) {
        SoundEffect& row = soundEffects[soundEffectCount++];
        std::strcpy(row.name, sjis(name).c_str());
        if (!loadSamples(row.buffer, quiet.data(), quiet.size(), 1, 44100)) ADD_FAILURE() << "cannot make a quiet clip";
        row.volume = 100;
    }
}

// How many players hold the clip of the row named `name` (UTF-8).
inline int timesPlayed(const char* name)
{
    int n = 0;
    for (int row = 0; row < soundEffectCount; row++)
        if (sjis(name) == soundEffects[row].name)
            for (int c = 0; c < soundChannelCount; c++) n += soundChannels[c] && soundBuffer(*soundChannels[c]) == &soundEffects[row].buffer ? 1 : 0;
    return n;
}
