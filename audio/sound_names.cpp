// The sound effects the code plays by name: a constant for each, its Shift-JIS
// key converted once.
#include "audio/sound_names.h"

#include "base/text.h"
#include "audio/sound.h"

static const char* const soundNameRows[soundNameCount] = {
    "決定",      // soundOk
    "操作",      // soundCursor
    "ダメージ",  // soundDamage
    "魔法",      // soundMagic
    "消滅",      // soundErase
    "炎",        // soundFlame
    "凍結",      // soundIce
    "結晶魔族",  // soundCrystal
    "ミス",      // soundMiss
    "回復",      // soundHeal
    "勝利",      // soundWin
    "敗北",      // soundLose
};
static SjisNames soundNames = {soundNameRows, soundNameCount, {}};

const char* soundKey(SoundName sound)
{
    return sjisName(soundNames, sound).c_str();
}

int playSound(SoundName sound)
{
    return playSound(soundKey(sound));
}
