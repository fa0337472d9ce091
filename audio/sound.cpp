// Sound effects: the named clips, the pool of players and the volume table.
#include "audio/sound.h"

#include <cstring>
#include <string>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundSource.hpp>

#include "base/data_problems.h"
#include "base/game_paths.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "audio/options.h"
#include "resources/archive.h"
#include "resources/sound_manifest.h"

// Fills a table of decoded clips from an archive while the game loads, then plays them by name on
// a fixed pool of players. Table and players are reached through pointers that are null without a
// sound device, so adding, reloading and playing test them first. The batches asked for are
// remembered, which lets the table be filled later, when a device arrives.
const int volumeTable[11] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100};

SoundEffect* soundEffects = nullptr;
int soundEffectCount = 0;
std::optional<sf::Sound>* soundChannels = nullptr;

static const int rowsPerBatch = 6;
static_assert(soundManifestCount == 2 * rowsPerBatch, "loading adds the effects in two batches of six");
static bool effectBatchRan[3];  // loading has asked for batch 1, 2

int levelPercent(int level)
{
    return volumeTable[level < 0 ? 0 : level > 10 ? 10 : level];
}

bool addSoundEffect(const char* name, const char* file, int volume)
{
    // The name may take 39 bytes at most, which leaves room for the NUL that strcpy writes.
    if (soundEffects == nullptr || soundEffectCount >= soundEffectCapacity || std::strlen(name) >= (size_t)soundNameBytes) return false;
    SoundEffect& row = soundEffects[soundEffectCount];
    std::strcpy(row.name, name);
    std::vector<char> bytes = readArchiveEntry(soundArchive, file);
    if (bytes.empty() || !row.buffer.loadFromMemory(bytes.data(), bytes.size())) {
        if (!bytes.empty()) noteDataProblem(problemUndecodable, soundArchive.path, file);
        // The row is still added, with an empty clip: its name is then found and plays nothing,
        // instead of falling back to row 0.
        row.buffer = sf::SoundBuffer();
    }
    row.volume = volume;
    soundEffectCount++;
    return true;
}

void loadSoundBatch(int batch)
{
    switch (batch) {
    case 0:
        readArchiveDirectory(soundArchive, dataPath("Sound.dat").c_str());
        break;
    case 1:
    case 2:
        // Marked even when there is no table and each add below is refused, so that
        // reloadSoundEffects knows to run this batch again.
        effectBatchRan[batch] = true;
        for (int r = (batch - 1) * rowsPerBatch; r < batch * rowsPerBatch; r++)
            addSoundEffect(sjis(soundManifest[r].name).c_str(), soundManifest[r].entry, soundManifest[r].volume);
        break;
    case 3:
        readArchiveDirectory(musicArchive, dataPath("Music.dat").c_str());
        break;
    default:
        break;  // only four batches exist
    }
}

void reloadSoundEffects()
{
    // A table that already has rows is left alone, since the batches append and would enter each
    // effect twice.
    if (soundEffects == nullptr || soundEffectCount > 0) return;
    for (int batch = 1; batch <= 2; batch++)
        if (effectBatchRan[batch]) loadSoundBatch(batch);
}

int playSound(const char* name)
{
    if (soundChannels == nullptr) return -1;
    int channel = 0;
    // A slot without a player ends the search too, and is tested before its status is asked.
    while (channel < soundChannelCount && soundChannels[channel] &&
           soundChannels[channel]->getStatus() != sf::SoundSource::Status::Stopped)
        channel++;
    if (channel == soundChannelCount) return -1;
    int row = 0;
    for (int r = 0; r < soundEffectCount; r++) {
        if (std::strcmp(soundEffects[r].name, name) == 0) {
            row = r;
            break;
        }
    }
    std::optional<sf::Sound>& slot = soundChannels[channel];
    if (!slot) slot.emplace(soundEffects[row].buffer);
    sf::Sound& player = *slot;
    // A reused player still holds the clip it played last.
    player.setBuffer(soundEffects[row].buffer);
    soundWithoutPlace(player);
    // Whole-number arithmetic drops the fraction: level 5 with a row volume of 75 gives 50 * 75 /
    // 100 = 37.
    player.setVolume(clipVolume((float)(levelPercent(seLevel) * soundEffects[row].volume / 100),
                                soundEffects[row].buffer.getChannelCount()));
    player.play();
    return channel;
}
