// Quiet sound rows under the battle's effect names, so a test can tell which
// effect a player got without the real Sound.dat.
#pragma once
#include <cstring>
#include <vector>

#include "base/text.h"
#include "audio/sound.h"

// Row 0 stays unnamed: an unknown name falls back to it.
inline void setQuietSoundRows(const std::vector<const char*>& names)
{
    for (int c = 0; c < soundChannelCount; c++) {
        sf::Sound& channel = soundChannels[c];
        channel.stop();
        channel.resetBuffer();
    }
    std::vector<sf::Int16> quiet(4410, 0);
    soundEffectCount = 0;
    std::vector<const char*> rows = {""};
    rows.insert(rows.end(), names.begin(), names.end());
    for (const char* name : rows) {
        SoundEffect& row = soundEffects[soundEffectCount++];
        std::strcpy(row.name, sjis(name).c_str());
        row.buffer.loadFromSamples(quiet.data(), quiet.size(), 1, 44100);
        row.volume = 100;
    }
}

// How many players hold the clip of the row named `name` (UTF-8).
inline int timesPlayed(const char* name)
{
    int n = 0;
    for (int row = 0; row < soundEffectCount; row++)
        if (sjis(name) == soundEffects[row].name)
            for (int c = 0; c < soundChannelCount; c++) n += soundChannels[c].getBuffer() == &soundEffects[row].buffer ? 1 : 0;
    return n;
}
