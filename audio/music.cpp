// Music: one looping track at a time, chosen by label, with a one-second fade-out.
#include "audio/music.h"

#include <cstring>

#include "base/data_problems.h"
#include "base/sfml_compat.h"
#include "base/text.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "resources/archive.h"
#include "resources/music_manifest.h"

// Outlives every player: a player's destructor rewinds the track it streams
// from this buffer.
std::vector<char> musicData;
sf::Music* musicPlayer = nullptr;
std::string currentMusicLabel;
int musicTrackGain = 100;
float musicFadeLevel = 100.0f;
float musicFadeStep = -1.0f;

// The tunes the code names are Music.dat's rows, in order.
static_assert(musicManifestCount == tuneCount, "every tune the code names is a row of the manifest");

static int musicVolume()
{
    return levelPercent(bgmLevel) * musicTrackGain / 100;
}

const char* tuneLabel(Tune tune)
{
    // Converted once: playMusic compares a label with every row.
    static std::vector<std::string> labels;
    if (labels.empty())
        for (const MusicEntry& row : musicManifest) labels.push_back(sjis(row.label));
    return tune >= 0 && tune < tuneCount ? labels[tune].c_str() : "";
}

void playMusic(Tune tune)
{
    playMusic(tuneLabel(tune));
}

void playMusic(const char* label)
{
    if (currentMusicLabel == label) return;
    musicTrackGain = 100;
    const char* file = "";
    for (int t = 0; t < tuneCount; t++) {
        if (std::strcmp(tuneLabel((Tune)t), label) == 0) {
            file = musicManifest[t].entry;
            musicTrackGain = musicManifest[t].gain;
        }
    }
    // The player reads the old buffer until it is open on the new one (opening
    // stops and rewinds the old track first), so the old buffer is freed only
    // after that; a track that does not open leaves the old buffer in place.
    currentMusicLabel = label;
    if (musicPlayer == nullptr) return;  // no sound: the label alone is kept
    musicPlayer->stop();
    std::vector<char> next = readArchiveEntry(musicArchive, file);
    bool opened = !next.empty() && musicPlayer->openFromMemory(next.data(), next.size());
    if (!next.empty() && !opened) noteDataProblem(problemUndecodable, musicArchive.path, file);
    if (opened) musicData.swap(next);
    soundWithoutPlace(*musicPlayer);  // after opening: SFML 3 makes the stream's sound anew
    musicPlayer->setVolume((float)musicVolume());
    if (opened) musicPlayer->play();
    setLooping(*musicPlayer, true);
}

void stopMusic()
{
    if (musicPlayer != nullptr) musicPlayer->stop();
    currentMusicLabel.clear();
}

void applyMusicVolume()
{
    if (musicPlayer != nullptr) musicPlayer->setVolume((float)musicVolume());
}

void startMusicFadeOut()
{
    musicFadeLevel = 100.0f;
    musicFadeStep = 1.6666666f;
}

void stepMusicFade()
{
    musicFadeLevel = musicFadeLevel - musicFadeStep;
    if (musicFadeLevel <= 0.0f) {
        musicFadeLevel = 100.0f;
        musicFadeStep = -1.0f;
        if (musicPlayer != nullptr) musicPlayer->stop();
        currentMusicLabel.clear();
        return;
    }
    if (musicPlayer != nullptr) musicPlayer->setVolume((float)musicVolume() * musicFadeLevel / 100.0f);
}
