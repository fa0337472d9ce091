// track_ending.cpp -- the ending: a warm G major song for clarinet, piano and strings, 72 bpm, 20 bars
#include "instruments.h"
#include "sequencer.h"
#include "sounds.h"

#include <memory>

// A (1-8) and B (9-16) in eight-bar phrases, then a four-bar coda whose suspension leads home.
static const char* endingChords =
    "G     D/F#  Em    Cmaj7 | G/B  C    Am7  D  "
    "C     D     Bm7   Em    | Am7  D    G    G7 "
    "Cmaj7 Bm7   Am7";
static const char* endingLastBar = "Dsus4 D";

static const char* endingMelody =
    // A: settles in, then reaches up
    "D5 - - - B4 - D5 - | F#5 - - E5 D5 - A4 - | B4 - - - G5 - - - | E5 - - - - - D5 - "
    "D5 - - - B4 - D5 - | E5 - - - G5 - E5 - | A4 - - B4 C5 - E5 - | D5 - - - - - . . "
    // B: the high answer
    "G5 - - - E5 - G5 - | A5 - - - F#5 - D5 - | F#5 - - E5 D5 - B4 - | E5 - - - - - G5 - "
    "A5 - - - G5 - E5 - | F#5 - - - A5 - - - | G5 - - - - - D5 - | B4 - - - D5 - F5 - "
    // coda
    "E5 - - - - - G5 - | F#5 - - - D5 - - - | C5 - - - E5 - A5 - | G5 - - - F#5 - - - ";

// The music box echoes the tune's turns in B and the coda: bar, beat, notes (eighths).
struct Echo {
    int bar;
    float beat;
    const char* notes;
};
static const Echo endingEchoes[] = {
    { 9, 2.0f, ". B5 C6 D6"},
    {10, 2.0f, ". C#6 D6 F#6"},
    {12, 2.0f, "G6 F#6 E6 B5"},
    {14, 2.0f, ". F#6 E6 D6"},
    {16, 2.0f, "G6 F6 D6 B5"},
    {17, 2.0f, ". E6 G6 B6"},
    {18, 2.0f, "A6 F#6 D6 -"},
    {20, 2.0f, "A6 - D6 -"},
};

Sound makeEndingTrack()
{
    auto song = std::make_unique<Song>();
    song->bpm = 72.0f;
    song->beats = 80.0f;
    song->reverbRoom = 0.85f;
    song->reverbDamp = 0.5f;
    song->reverbWet = 1.0f;
    song->seed = 0xe4d1u;

    ChordList chords{};
    bool ok = addChords(chords, endingChords, 0.0f, 4.0f) >= 0.0f;
    ok = ok && addChords(chords, endingLastBar, 76.0f, 2.0f) >= 0.0f;

    Part* lead    = addPart(*song, &instClarinet, 1.0f, -0.1f, 0.45f);
    Part* piano   = addPart(*song, &instPiano, 0.85f, 0.3f, 0.4f);
    Part* strings = addPart(*song, &instStrings, 0.85f, -0.25f, 0.6f);
    Part* cello   = addPart(*song, &instCello, 0.8f, 0.1f, 0.3f);
    Part* box     = addPart(*song, &instMusicBox, 0.8f, 0.45f, 0.7f);
    Part* kit     = addPart(*song, nullptr, 0.45f, 0.0f, 0.2f);
    Part* shake   = addPart(*song, nullptr, 0.18f, -0.35f, 0.3f);
    if (!ok || !shake)
        return Sound{};

    ok = ok && addLine(lead->notes, endingMelody, 0.0f, 0.5f, 0.8f) >= 0.0f;
    for (const Echo& e : endingEchoes)
        ok = ok && addLine(box->notes, e.notes, (e.bar - 1) * 4.0f + e.beat, 0.5f, 0.6f) >= 0.0f;
    // Piano: a flowing broken chord, bass note first, then the chord above.
    ok = ok && addChordPattern(piano->notes, chords, "R 2 4 5 6 5 4 2", 0.0f, 80.0f, 0.5f, 43, 0.55f);
    ok = ok && addChordPattern(strings->notes, chords, "X - - - - - - -", 0.0f, 76.0f, 0.5f, 59, 0.55f);
    ok = ok && addChordPattern(strings->notes, chords, "X - - -", 76.0f, 80.0f, 0.5f, 59, 0.55f);
    ok = ok && addChordPattern(cello->notes, chords, "R - - - 2 - - -", 0.0f, 80.0f, 0.5f, 36, 0.7f);
    // Light percussion in A, a rim on the backbeat from B on.
    ok = ok && addLine(kit->notes, repeated("k . . . k' . . .", 8).c_str(), 0.0f, 0.5f, 0.7f) >= 0.0f;
    ok = ok && addLine(kit->notes, repeated("k . r' . k' . r' .", 12).c_str(), 32.0f, 0.5f, 0.7f) >= 0.0f;
    ok = ok && addLine(shake->notes, repeated("x' x x' x", 40).c_str(), 0.0f, 0.5f, 0.7f) >= 0.0f;
    if (!ok)
        return Sound{};
    return renderSong(*song, true, 5.0);
}
