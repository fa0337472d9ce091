// main.cpp -- gen_audio: writes every sound effect, jingle and music track as Ogg Vorbis
#include "sounds.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

enum SoundKind { kindEffect, kindMusic };

// Effects peak just under full scale; music sits lower so effects stay clear over it.
// The margin below -1 dBFS covers the codec's small overshoot on decoding.
const float effectPeakDb     = -1.5f;
const float effectRmsCeiling = -12.0f;
const float musicPeakDb      = -1.5f;
const float musicRmsCeiling  = -20.0f;
const float decodedPeakLimitDb = -1.2f;   // what a player may hear after decoding
const int maxLevelPasses = 4;

struct SoundFile {
    const char* file;
    Sound (*make)();
    SoundKind kind;
};

const int soundFileCount = 15;
const SoundFile soundFiles[soundFileCount] = {
    {"se_ok.ogg",         makeConfirm,        kindEffect},   // 決定
    {"se_cursor.ogg",     makeCursor,         kindEffect},   // 操作
    {"se_damage.ogg",     makeDamage,         kindEffect},   // ダメージ
    {"se_magic.ogg",      makeMagic,          kindEffect},   // 魔法
    {"se_erase.ogg",      makeErase,          kindEffect},   // 消滅
    {"se_flame.ogg",      makeFlame,          kindEffect},   // 炎
    {"se_ice.ogg",        makeIce,            kindEffect},   // 凍結
    {"se_slime_e.ogg",    makeCrystal,        kindEffect},   // 結晶魔族
    {"se_miss.ogg",       makeMiss,           kindEffect},   // ミス
    {"se_heal2.ogg",      makeHeal,           kindEffect},   // 回復
    {"me_win.ogg",        makeVictoryJingle,  kindEffect},   // 勝利
    {"me_lose.ogg",       makeDefeatJingle,   kindEffect},   // 敗北
    {"bgm_title.ogg",     makeTitleTrack,     kindMusic},    // タイトル
    {"bgm_boss_a.ogg",    makeBattleTrack,    kindMusic},    // バトル
    {"bgm_dungeon_c.ogg", makeEndingTrack,    kindMusic},    // エンディング
};

static float toDb(float level)
{
    return level > 0.0f ? 20.0f * std::log10(level) : -200.0f;
}

// Largest sample magnitude (0..1) of an Ogg file as a player decodes it; -1 if it cannot be read.
static float decodedPeak(const std::string& path)
{
    sf::InputSoundFile file;
    if (!file.openFromFile(path))
        return -1.0f;
    int16_t block[8192];
    int peak = 0;
    for (uint64_t got; (got = file.read(block, 8192)) > 0;)
        for (uint64_t i = 0; i < got; ++i)
            peak = std::max(peak, std::abs((int)block[i]));
    return peak / 32768.0f;
}

// Writes the sound, then lowers it and writes again while the decoded peak overshoots the limit.
static bool writeLevelled(const std::string& path, Sound& sound, bool loops, float& peak)
{
    for (int pass = 0; pass < maxLevelPasses; ++pass) {
        if (!writeOgg(path, sound, loops))
            return false;
        peak = decodedPeak(path);
        if (peak < 0.0f)
            return false;
        if (peak <= dbToGain(decodedPeakLimitDb))
            return true;
        scaleSound(sound, dbToGain(decodedPeakLimitDb - 0.3f) / peak);
    }
    return false;
}

// The last two seconds of a track followed by its first two, for checking the loop by ear.
static bool writeSeam(const std::string& path, const Sound& track)
{
    int64_t half = std::min<int64_t>(2 * sampleRate, frameCount(track) / 2);
    Sound seam = makeSoundFrames(2 * half, track.channels);
    for (int64_t i = 0; i < 2 * half; ++i) {
        int64_t from = i < half ? frameCount(track) - half + i : i - half;
        seam.left[(size_t)i] = track.left[(size_t)from];
        if (track.channels == 2)
            seam.right[(size_t)i] = track.right[(size_t)from];
    }
    return writeOgg(path, seam);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: gen_audio FILES_DIR REVIEW_DIR [FONT]\n");
        return 2;
    }
    std::string filesDir = argv[1], reviewDir = argv[2];
    for (const SoundFile& f : soundFiles) {
        Sound sound = f.make();
        if (frameCount(sound) == 0) {
            std::fprintf(stderr, "gen_audio: %s: its score could not be read\n", f.file);
            return 1;
        }
        if (f.kind == kindEffect)
            normaliseSound(sound, effectPeakDb, effectRmsCeiling);
        else
            normaliseSound(sound, musicPeakDb, musicRmsCeiling);
        float peak = 0.0f;
        if (!writeLevelled(filesDir + "/" + f.file, sound, f.kind == kindMusic, peak)) {
            std::fprintf(stderr, "gen_audio: cannot write %s/%s at a safe level\n", filesDir.c_str(), f.file);
            return 1;
        }
        if (f.kind == kindMusic && !writeSeam(reviewDir + "/seam_" + f.file, sound))
            std::fprintf(stderr, "gen_audio: cannot write the seam review of %s\n", f.file);
        std::printf("%-18s %6.2f s  %d ch  decoded peak %6.2f dBFS  rms %6.2f dBFS\n", f.file,
                    (double)frameCount(sound) / sampleRate, sound.channels,
                    (double)toDb(peak), (double)toDb(rmsLevel(sound)));
    }
    return 0;
}
