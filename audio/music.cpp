// Music: one looping track at a time, chosen by label, with a one-second fade-out.
#include "audio/music.h"

#include <cstring>

#include "app/text.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "resources/archive.h"

sf::Music musicPlayer;
std::vector<char> musicData;
std::string currentMusicLabel;
int musicTrackGain = 100;
float musicFadeLevel = 100.0f;
float musicFadeStep = -1.0f;

struct MusicRow {
    const char* label;  // UTF-8 here
    const char* file;
    int gain;
};

static const MusicRow musicRows[] = {
    {"タイトル",     "bgm_title.ogg",     100},
    {"バトル",       "bgm_boss_a.ogg",     90},
    {"エンディング", "bgm_dungeon_c.ogg", 100},
};

static int musicVolume()
{
    return levelPercent(bgmLevel) * musicTrackGain / 100;
}

void playMusic(const char* label)
{
    if (currentMusicLabel == label) return;
    musicTrackGain = 100;
    const char* file = "";
    for (const MusicRow& row : musicRows) {
        if (sjis(row.label) == label) {
            file = row.file;
            musicTrackGain = row.gain;
        }
    }
    // Stop before the buffer changes: the player streams from it on its own thread.
    musicPlayer.stop();
    musicData = readArchiveEntry(musicArchive, file);
    // Never play a player that is not open on the new buffer: it would stream
    // from the one just freed.
    bool opened = !musicData.empty() && musicPlayer.openFromMemory(musicData.data(), musicData.size());
    musicPlayer.setVolume((float)musicVolume());
    if (opened) musicPlayer.play();
    musicPlayer.setLoop(true);
    currentMusicLabel = label;
}

void stopMusic()
{
    musicPlayer.stop();
    currentMusicLabel.clear();
}

void applyMusicVolume()
{
    musicPlayer.setVolume((float)musicVolume());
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
        musicPlayer.stop();
        currentMusicLabel.clear();
        return;
    }
    musicPlayer.setVolume((float)musicVolume() * musicFadeLevel / 100.0f);
}
