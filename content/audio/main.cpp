// main.cpp -- gen_audio: writes every sound effect, jingle and music track as Ogg Vorbis
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

enum SoundKind { kindEffect, kindMusic };

// Effects peak just under full scale; music sits lower so effects stay clear over it.
// The margin below -1 dBFS covers the codec's small overshoot on decoding.
const float effectPeakDb     = -1.5f;
const float effectRmsCeiling = -12.0f;
const float musicPeakDb      = -1.5f;
const float musicRmsCeiling  = -19.0f;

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
    int failures = 0;
    for (const SoundFile& f : soundFiles) {
        Sound sound = f.make();
        if (frameCount(sound) == 0) {
            std::fprintf(stderr, "gen_audio: %s: its score could not be read\n", f.file);
            ++failures;
            continue;
        }
        if (f.kind == kindEffect)
            normaliseSound(sound, effectPeakDb, effectRmsCeiling);
        else
            normaliseSound(sound, musicPeakDb, musicRmsCeiling);
        if (!writeOgg(filesDir + "/" + f.file, sound)) {
            std::fprintf(stderr, "gen_audio: cannot write %s/%s\n", filesDir.c_str(), f.file);
            ++failures;
            continue;
        }
        if (f.kind == kindMusic && !writeSeam(reviewDir + "/seam_" + f.file, sound))
            std::fprintf(stderr, "gen_audio: cannot write the seam review of %s\n", f.file);
        std::printf("%-18s %6.2f s  %d ch  peak %6.2f dBFS  rms %6.2f dBFS\n", f.file,
                    (double)frameCount(sound) / sampleRate, sound.channels,
                    (double)toDb(peakLevel(sound)), (double)toDb(rmsLevel(sound)));
    }
    return failures ? 1 : 0;
}
