// sequencer.h -- scores written as text (notes, chords, drum hits on a step grid) and songs rendered from them
#pragma once
#include "synth.h"

#include <string>

struct NoteEvent {
    float beat;       // start, in beats from the top of the song
    float beats;      // held length in beats
    int midi;         // pitch; a DrumKind in drum parts
    float velocity;   // 0..1
};

const int maxPartNotes = 2048;
struct NoteList {
    NoteEvent notes[maxPartNotes];
    int count;
};
bool addNote(NoteList& list, const NoteEvent& note);   // false when the list is full

// A line of tokens on a grid of stepBeats. "C#4" or "Bb3" is a note, "C4+E4" several at once,
// "-" holds the last token's notes one more step, "." rests, "|" marks a bar and takes no time.
// Drum hits are lowercase: k kick, s snare, h hat, o open hat, c crash, t low tom, m high tom,
// r rim, x shaker ("k+h" together). A trailing "!" accents a token, a trailing "'" softens it.
// Returns the beat after the line, or -1 on a token it cannot read or a full list.
float addLine(NoteList& list, const char* text, float startBeat, float stepBeats, float velocity);

const int maxChordTones = 6;
struct Chord {
    float beat, beats;
    int root;                     // pitch class, C = 0
    int bass;                     // pitch class of the bass note (the root unless "/X")
    int tones[maxChordTones];     // semitones above the root, ascending
    int toneCount;
};

const int maxChords = 96;
struct ChordList {
    Chord chords[maxChords];
    int count;
};
// "Fmaj7 Am7 | Bb C/E": one symbol per beatsEach beats; "-" lengthens the previous chord.
// Returns the beat after the line, or -1 on an unknown symbol or a full list.
float addChords(ChordList& list, const char* text, float startBeat, float beatsEach);

// A chord-driven part over [startBeat, endBeat): the pattern repeats on a grid of stepBeats.
// "X" strikes the whole chord in close voicing at or above lowMidi; a digit strikes that chord
// tone stacked up from the root (the first root at or above lowMidi; past the last tone it goes
// on an octave up); "R" is the bass note, "^" the bass note an octave up; "-" holds, "." rests.
bool addChordPattern(NoteList& list, const ChordList& chords, const char* pattern,
                     float startBeat, float endBeat, float stepBeats, int lowMidi, float velocity);

struct Part {
    const Instrument* instrument;   // null for a drum part
    NoteList notes;
    float gain;
    float pan;                      // -1 left .. 1 right
    float reverbSend;               // 0..1 of the dry signal into the room
    float echoBeats;                // 0 = no echo
    float echoFeedback;
};

const int maxParts = 12;
struct Song {
    float bpm;
    float beats;                    // length of one pass (the loop) in beats
    float reverbRoom, reverbDamp, reverbWet;
    uint32_t seed;                  // drum noise
    Part parts[maxParts];
    int partCount;
};

// `text` written `times` times over, for patterns that repeat bar after bar.
std::string repeated(const char* text, int times);

// Appends an empty part; null when the song has no room for another.
Part* addPart(Song& song, const Instrument* instrument, float gain, float pan, float reverbSend);
int64_t beatFrames(const Song& song, float beats);
// Renders the song in stereo. A looping song comes back exactly song.beats long with its
// tail folded onto its start; otherwise the tail is kept and faded out.
Sound renderSong(const Song& song, bool loop, double tailSeconds);
