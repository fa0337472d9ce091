// track_title.cpp -- the title theme: a calm flute tune over electric piano, F major, 84 bpm, 16 bars
#include "instruments.h"
#include "sequencer.h"
#include "sounds.h"

#include <memory>

// Sixteen bars, A (bars 1-8) then B (bars 9-16); the last bar's suspension resolves into bar 1.
static const char* titleChords =
    "Fmaj7  Am7  Bbmaj7  C    | Fmaj7  Am7  Gm7     C7 "
    "Bbmaj7 C    Am7     Dm7  | Gm7    Am7  Bbmaj7";
static const char* titleLastBar = "Csus4 C";

static const char* titleMelody =
    // A: a rising call, answered lower, twice
    "C5 - A4 - C5 - F5 - | E5 - - - - - C5 - | D5 - - C5 Bb4 - D5 - | C5 - - - - - . . "
    "C5 - A4 - C5 - F5 - | G5 - - - E5 - C5 - | D5 - - E5 F5 - G5 - | E5 - - - - - . . "
    // B: climbs to the high A and settles back on the tonic's doorstep
    "F5 - - - D5 - F5 - | G5 - - - E5 - C5 - | A5 - - - G5 - E5 - | F5 - - - - - D5 - "
    "Bb5 - - A5 G5 - F5 - | A5 - - G5 E5 - C5 - | D5 - - - F5 - E5 - | F5 - - - E5 - - - ";

// Music-box answers in the gaps the flute leaves: bar, beat, notes (eighths).
struct Answer {
    int bar;
    float beat;
    const char* notes;
};
static const Answer titleAnswers[] = {
    { 4, 2.0f, "G5 A5 Bb5 C6"},
    { 8, 2.0f, "C6 Bb5 G5 E5"},
    {12, 2.0f, "A5 C6 D6 -"},
    {16, 2.5f, "C6 - G5"},
};

Sound makeTitleTrack()
{
    auto song = std::make_unique<Song>();
    song->bpm = 84.0f;
    song->beats = 64.0f;
    song->reverbRoom = 0.82f;
    song->reverbDamp = 0.45f;
    song->reverbWet = 1.0f;
    song->seed = 0x7131e5u;

    ChordList chords{};
    bool ok = addChords(chords, titleChords, 0.0f, 4.0f) >= 0.0f;
    ok = ok && addChords(chords, titleLastBar, 60.0f, 2.0f) >= 0.0f;

    Part* flute = addPart(*song, &instFlute, 1.0f, 0.1f, 0.5f);
    Part* piano = addPart(*song, &instEPiano, 0.8f, -0.35f, 0.45f);
    Part* pad   = addPart(*song, &instWarmPad, 0.8f, 0.0f, 0.6f);
    Part* bass  = addPart(*song, &instSoftBass, 0.9f, 0.0f, 0.08f);
    Part* bell  = addPart(*song, &instMusicBox, 0.9f, 0.4f, 0.7f);
    Part* kit   = addPart(*song, nullptr, 0.55f, 0.0f, 0.15f);
    Part* shake = addPart(*song, nullptr, 0.22f, 0.4f, 0.25f);
    if (!ok || !shake)
        return Sound{};
    flute->echoBeats = 0.75f;
    flute->echoFeedback = 0.22f;

    ok = ok && addLine(flute->notes, titleMelody, 0.0f, 0.5f, 0.8f) >= 0.0f;
    for (const Answer& a : titleAnswers)
        ok = ok && addLine(bell->notes, a.notes, (a.bar - 1) * 4.0f + a.beat, 0.5f, 0.7f) >= 0.0f;
    // The piano rocks through the chord in A and leaps about it in B.
    ok = ok && addChordPattern(piano->notes, chords, "0 1 2 3 4 3 2 1", 0.0f, 32.0f, 0.5f, 53, 0.6f);
    ok = ok && addChordPattern(piano->notes, chords, "0 2 1 3 2 4 3 1", 32.0f, 64.0f, 0.5f, 53, 0.6f);
    ok = ok && addChordPattern(pad->notes, chords, "X - - - X - - -", 0.0f, 64.0f, 0.5f, 55, 0.6f);
    ok = ok && addChordPattern(bass->notes, chords, "R - - - 2 - R -", 0.0f, 64.0f, 0.5f, 36, 0.8f);
    ok = ok && addLine(kit->notes, repeated("k . . . k' . . .", 8).c_str(), 0.0f, 0.5f, 0.8f) >= 0.0f;
    ok = ok && addLine(kit->notes, repeated("k . r' . k' . r' k'", 8).c_str(), 32.0f, 0.5f, 0.8f) >= 0.0f;
    ok = ok && addLine(shake->notes, repeated("x x' x x'", 32).c_str(), 0.0f, 0.5f, 0.8f) >= 0.0f;
    if (!ok)
        return Sound{};
    return renderSong(*song, true, 5.0);
}
