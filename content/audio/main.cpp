// main.cpp -- gen_audio: writes every sound effect, jingle and music track as Ogg Vorbis
#include "sounds.h"

#include "resources/music_manifest.h"
#include "resources/sound_manifest.h"

#include <SFML/Audio/InputSoundFile.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The makers of the manifests' rows, in the manifests' order: Sound.dat's
// effects and jingles, then Music.dat's tracks.
static const SoundMaker effectMakers[] = {
    makeConfirm,        // 決定
    makeCursor,         // 操作
    makeDamage,         // ダメージ
    makeMagic,          // 魔法
    makeErase,          // 消滅
    makeFlame,          // 炎
    makeIce,            // 凍結
    makeCrystal,        // 結晶魔族
    makeMiss,           // ミス
    makeHeal,           // 回復
    makeVictoryJingle,  // 勝利
    makeDefeatJingle,   // 敗北
};
static const SoundMaker trackMakers[] = {
    makeTitleTrack,     // タイトル
    makeBattleTrack,    // バトル
    makeEndingTrack,    // エンディング
};
static_assert(sizeof effectMakers / sizeof effectMakers[0] == soundManifestCount, "a maker for every row of Sound.dat");
static_assert(sizeof trackMakers / sizeof trackMakers[0] == musicManifestCount, "a maker for every row of Music.dat");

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
    std::vector<SoundFile> soundFiles;
    for (int i = 0; i < soundManifestCount; i++) soundFiles.push_back({soundManifest[i].entry, effectMakers[i], kindEffect});
    for (int i = 0; i < musicManifestCount; i++) soundFiles.push_back({musicManifest[i].entry, trackMakers[i], kindMusic});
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
