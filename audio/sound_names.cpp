// The sound effects the code plays by name: a constant for each, its Shift-JIS
// key converted once.
#include "audio/sound_names.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "audio/sound.h"

struct SoundNameRow {
    const char* name;  // UTF-8 here
};

static const SoundNameRow soundNameRows[soundNameCount] = {
    {"決定"},      // soundOk
    {"操作"},      // soundCursor
    {"ダメージ"},  // soundDamage
    {"魔法"},      // soundMagic
    {"消滅"},      // soundErase
    {"炎"},        // soundFlame
    {"凍結"},      // soundIce
    {"結晶魔族"},  // soundCrystal
    {"ミス"},      // soundMiss
    {"回復"},      // soundHeal
    {"勝利"},      // soundWin
    {"敗北"},      // soundLose
};

const char* soundKey(SoundName sound)
{
    static const std::vector<std::string> keys = sjisColumn(soundNameRows, soundNameCount, &SoundNameRow::name);
    return sound >= 0 && sound < soundNameCount ? keys[sound].c_str() : "";
}

int playSound(SoundName sound)
{
    return playSound(soundKey(sound));
}
