// Sound effects: the named clips, the pool of players and the volume table.
#pragma once
#include <optional>

#include <SFML/Audio/SoundBuffer.hpp>

namespace sf {
class Sound;
}  // namespace sf

// Percent of full volume for each option level 0…10.
extern const int volumeTable[11];
// volumeTable[level], with the level held inside the table.
int levelPercent(int level);

constexpr int soundEffectCapacity = 30;
constexpr int soundNameBytes = 40;   // Shift-JIS name, NUL included
constexpr int soundChannelCount = 10;

// A row not yet loaded is an empty name and clip at volume 0: playSound falls
// back to row 0, which may be such a row before the effects are decoded.
struct SoundEffect {
    char name[soundNameBytes] = {};  // Shift-JIS
    sf::SoundBuffer buffer;
    int volume = 0;                  // percent of the effect level
};

// The table's rows and the players, soundEffectCapacity and soundChannelCount
// of them, in the game's AudioObjects (audio/audio_objects.h); null while
// there are none (before the start, or without a sound device).
extern SoundEffect* soundEffects;
extern int soundEffectCount;
extern std::optional<sf::Sound>* soundChannels;  // a player is made when a clip first plays on it

// Loading stage 5, called with 0, 1, 2, 3 on four frames: the Sound.dat
// directory, effects 0–5, effects 6–11, the Music.dat directory.
void loadSoundBatch(int batch);

// Decodes again the effects whose batches loading has run, into a table that
// is empty: a sound device that joined after loading, or one made anew.
void reloadSoundEffects();

// Appends a row decoded from `file` in Sound.dat; `name` is Shift-JIS.
// Refuses past the capacity, for a name that does not fit, or without sound.
bool addSoundEffect(const char* name, const char* file, int volume);

// Plays the effect named `name` (Shift-JIS; an unknown name plays row 0) on
// the first stopped player. Returns the player's index, or -1 when all ten
// are busy and the effect is dropped, or there is no sound.
int playSound(const char* name);
