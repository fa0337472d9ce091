// The sound effects the code plays by name: a constant for each, its Shift-JIS
// key converted once.
#include "audio/sound_names.h"

#include <string>
#include <vector>

#include "base/text.h"
#include "audio/sound.h"
#include "resources/sound_manifest.h"

// The names are Sound.dat's manifest rows, in order; the enum only names them.
static_assert(soundManifestCount == soundNameCount, "every sound the code names is a row of the manifest");

const char* soundKey(SoundName sound)
{
    // Converted once: a frame only compares bytes.
    static std::vector<std::string> keys;
    if (keys.empty())
        for (const SoundEntry& row : soundManifest) keys.push_back(sjis(row.name));
    return sound >= 0 && sound < soundNameCount ? keys[sound].c_str() : "";
}

int playSound(SoundName sound)
{
    return playSound(soundKey(sound));
}
