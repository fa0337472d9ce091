// track_battle.cpp -- the boss battle: a driving D minor piece at 150 bpm, 32 bars in four sections
#include "instruments.h"
#include "sequencer.h"
#include "sounds.h"

#include <memory>

// A hook (1-8), B theme (9-16), C bridge (17-24), B theme again, fuller (25-32).
static const char* battleChords =
    "Dm Dm Bb C  | Dm Dm Bb A "
    "Dm Bb F  C  | Dm Bb Gm A "
    "Gm Dm Bb A  | Gm Dm Eb A "
    "Dm Bb F  C  | Dm Bb Gm A ";

// Each tune string must fill its section exactly: 8 bars of 8 tokens at half a beat each make 64 x
// 0.5 = 32 beats, and the next section starts on that beat.
static const char* battleHook =
    "D5 . A4 . D5 . E5 F5 | E5 . C5 . A4 - - . | D5 . Bb4 . D5 . F5 G5 | F5 . E5 . C5 - - . "
    "D5 . A4 . D5 . E5 F5 | G5 . F5 . E5 . D5 . | F5 . D5 . Bb4 . D5 . | C#5 - - - E5 - A5 - ";

// Played three times, by the lead at beats 32 and 96 and by the low brass at 96, so an edit here
// changes both B sections.
static const char* battleTheme =
    "D5 - - - F5 - A5 - | Bb5 - - - A5 - F5 - | A5 - - - G5 - F5 - | G5 - - - - - E5 - "
    "F5 - - - E5 - D5 - | D5 - - - F5 - Bb5 - | G5 - - - Bb5 - D6 - | C#6 - - - - - A5 - ";

static const char* battleBridge =
    "G5 - - - Bb5 - A5 G5 | F5 - - - - - A5 - | Bb5 - A5 G5 F5 - D5 - | E5 - - - C#5 - E5 - "
    "G5 - - - Bb5 - D6 - | C6 - - - A5 - F5 - | G5 - - - Bb5 - Eb6 - | C#6 - - - - - - . ";

// Drums per eighth: a rock beat with doubled kicks; the bridge pushes the kick off the beat.
static const char* grooveBar  = "k+h h s+h h k+h k+h s+h h";
// Kicks fall on eighths 1, 4 and 7, the same 3-3-2 as the brass stabs over the bridge.
static const char* bridgeBar  = "k+h h h k+h s+h h k+h h'";
static const char* fillLead   = "k+h h s+h h";                  // the first half of a fill bar
static const char* fillTail   = "s s' s s' m m' t t";          // sixteenths, the last two beats

// Covers 30 of a section's 32 beats: seven bars of 4 plus the 2-beat fillLead. No space is added
// at the join, so repeated has to end its text with one to keep the two tokens apart.
static std::string drumSection(const char* bar)
{
    return repeated(bar, 7) + fillLead;
}

Sound makeBattleTrack()
{
    auto song = std::make_unique<Song>();
    song->bpm = 150.0f;
    song->beats = 128.0f;
    song->reverbRoom = 0.6f;
    song->reverbDamp = 0.5f;
    song->reverbWet = 0.8f;
    song->seed = 0xb055a1u;

    ChordList chords{};
    // 32 chords of 4 beats span the song's 128 beats.
    bool ok = addChords(chords, battleChords, 0.0f, 4.0f) >= 0.0f;

    Part* lead    = addPart(*song, &instLead, 1.0f, 0.05f, 0.35f);
    Part* low     = addPart(*song, &instBrass, 0.75f, -0.2f, 0.3f);
    Part* stabs   = addPart(*song, &instBrass, 0.7f, -0.3f, 0.3f);
    Part* strings = addPart(*song, &instStrings, 0.9f, 0.3f, 0.5f);
    Part* arp     = addPart(*song, &instPluck, 0.5f, 0.45f, 0.3f);
    Part* bass    = addPart(*song, &instSynthBass, 0.9f, 0.0f, 0.0f);
    Part* kit     = addPart(*song, nullptr, 0.75f, 0.0f, 0.15f);
    // Only kit, the last part added, is tested, which relies on addPart failing for it too once an
    // earlier part has failed.
    if (!ok || !kit)
        return Sound{};
    // 0.75 beat is 0.3 s at 150 bpm, so the first echo lands between the eighth notes.
    lead->echoBeats = 0.75f;
    lead->echoFeedback = 0.18f;
    arp->echoBeats = 0.75f;
    arp->echoFeedback = 0.3f;

    ok = ok && addLine(lead->notes, battleHook, 0.0f, 0.5f, 0.75f) >= 0.0f;
    ok = ok && addLine(lead->notes, battleTheme, 32.0f, 0.5f, 0.85f) >= 0.0f;
    ok = ok && addLine(lead->notes, battleBridge, 64.0f, 0.5f, 0.85f) >= 0.0f;
    ok = ok && addLine(lead->notes, battleTheme, 96.0f, 0.5f, 0.9f) >= 0.0f;
    // In the last section brass doubles the theme an octave down.
    ok = ok && addLine(low->notes, battleTheme, 96.0f, 0.5f, 0.7f) >= 0.0f;
    // Shifts every note in the part, so anything added to low above this loop drops an octave too:
    // D5 becomes D4.
    for (int n = 0; n < low->notes.count; ++n)
        low->notes.notes[n].midi -= 12;

    // Brass stabs in 3-3-2 drive the hook and the bridge; strings hold under the theme.
    ok = ok && addChordPattern(stabs->notes, chords, "X . . X . . X .", 0.0f, 32.0f, 0.5f, 57, 0.7f);
    ok = ok && addChordPattern(stabs->notes, chords, "X . . X . . X .", 64.0f, 96.0f, 0.5f, 57, 0.7f);
    ok = ok && addChordPattern(strings->notes, chords, "X - - - - - - -", 32.0f, 64.0f, 0.5f, 57, 0.6f);
    ok = ok && addChordPattern(strings->notes, chords, "X - - - - - - -", 96.0f, 128.0f, 0.5f, 57, 0.7f);
    // At 0.25 beat a step the figure lasts 2 beats and sounds twice per chord.
    ok = ok && addChordPattern(arp->notes, chords, "0 1 2 4 2 1 3 1", 0.0f, 128.0f, 0.25f, 62, 0.6f);
    ok = ok && addChordPattern(bass->notes, chords, "R! R R' R R! R R' ^", 0.0f, 64.0f, 0.5f, 33, 0.8f);
    ok = ok && addChordPattern(bass->notes, chords, "R! R ^ R R! R ^ ^", 64.0f, 96.0f, 0.5f, 33, 0.8f);
    ok = ok && addChordPattern(bass->notes, chords, "R! R R' R R! R R' ^", 96.0f, 128.0f, 0.5f, 33, 0.8f);

    const char* sectionBars[4] = {grooveBar, grooveBar, bridgeBar, grooveBar};
    for (int s = 0; s < 4; ++s) {
        float top = s * 32.0f;
        // The temporary string lives only until addLine returns.
        ok = ok && addLine(kit->notes, drumSection(sectionBars[s]).c_str(), top, 0.5f, 0.8f) >= 0.0f;
        // Sixteenths need their own call with a 0.25 step; 8 of them fill beats 30 to 32.
        ok = ok && addLine(kit->notes, fillTail, top + 30.0f, 0.25f, 0.8f) >= 0.0f;
        if (s > 0)
            ok = ok && addLine(kit->notes, "c", top, 0.5f, 0.7f) >= 0.0f;
    }
    // After one failure the && chain skips the remaining adds, and the caller gets an empty Sound
    // with 0 channels.
    if (!ok)
        return Sound{};
    return renderSong(*song, true, 4.0);
}
