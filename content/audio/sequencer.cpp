// sequencer.cpp -- reading note, drum and chord lines, and rendering songs
#include "sequencer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Turns text scores into lists of timed notes and chords, and renders a whole song from them. Each
// score line is first cut into tokens; note lines and chord patterns then append events here,
// while chord lines fill the chord list that patterns look up by beat, so chords must be read
// before the patterns that use them. A reader that fails leaves the events it had already added in
// the list. Rendering plays one part at a time into a mono buffer, mixes it into a dry and a
// reverb bus, and finishes with the room and a loop fold or a fade.
bool addNote(NoteList& list, const NoteEvent& note)
{
    if (list.count >= maxPartNotes)
        return false;
    list.notes[list.count++] = note;
    return true;
}

// Splits on whitespace and drops bar lines; returns the token count, or -1 if there are too many.
const int maxTokens = 1024;
// Counts the terminator, so the longest token has 23 characters.
const int maxTokenLength = 24;
struct TokenList {
    char text[maxTokens][maxTokenLength];
    int count;
};

// A token of 24 or more characters, or a 1025th token, fails the whole line rather than being cut
// short.
static bool splitTokens(const char* line, TokenList& tokens)
{
    tokens.count = 0;
    const char* p = line;
    while (*p) {
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '|')
            ++p;
        // Separators at the end of the line bring p to the terminator; without this check an empty
        // token would be stored, and addLine reads the last character of a token.
        if (!*p)
            break;
        int n = 0;
        while (p[n] && p[n] != ' ' && p[n] != '\t' && p[n] != '\n' && p[n] != '|')
            ++n;
        if (n >= maxTokenLength || tokens.count >= maxTokens)
            return false;
        std::memcpy(tokens.text[tokens.count], p, (size_t)n);
        tokens.text[tokens.count][n] = '\0';
        ++tokens.count;
        p += n;
    }
    return true;
}

// Semitones above C for the natural notes. Upper case alone counts, so drum letters cannot be
// taken for notes and a lower-case b is free to mean flat.
static int pitchClass(char letter)
{
    switch (letter) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    case 'B': return 11;
    default:  return -1;
    }
}

// Reads "C4", "F#3", "Bb5" from text; advances text; -1 if it is not a note.
static int readPitch(const char*& text)
{
    int pc = pitchClass(text[0]);
    if (pc < 0)
        return -1;
    const char* p = text + 1;
    if (*p == '#') {
        ++pc;
        ++p;
    } else if (*p == 'b') {
        --pc;
        ++p;
    }
    // The octave is one digit from 0 to 8. A failed read returns before `text` is moved.
    if (*p < '0' || *p > '8')
        return -1;
    int octave = *p - '0';
    text = p + 1;
    // C4 is 60 and F#3 is 12 * 4 + 6 = 54. Cb4 has pc -1 and gives 59, which is B3, so accidentals
    // cross the octave without a special case.
    return 12 * (octave + 1) + pc;
}

static int drumCode(char c)
{
    switch (c) {
    case 'k': return drumKick;
    case 's': return drumSnare;
    case 'h': return drumHat;
    case 'o': return drumOpenHat;
    case 'c': return drumCrash;
    case 't': return drumTomLow;
    case 'm': return drumTomHigh;
    case 'r': return drumRim;
    case 'x': return drumShaker;
    default:  return -1;
    }
}

// Each token takes one step of the grid. Holds are written back into notes already in the list, so
// a note's length is final once the next token that is not a hold has been read.
float addLine(NoteList& list, const char* text, float startBeat, float stepBeats, float velocity)
{
    TokenList tokens;
    if (!splitTokens(text, tokens))
        return -1.0f;
    float beat = startBeat;
    // The range starts empty, so a hold at the head of a line lengthens nothing, not even notes
    // from an earlier call.
    int lastFirst = list.count, lastEnd = list.count;   // notes struck by the last sounding token
    for (int i = 0; i < tokens.count; ++i, beat += stepBeats) {
        const char* t = tokens.text[i];
        if (std::strcmp(t, "-") == 0) {
            // "C4+E4 - -" on a half-beat grid leaves both notes 1.5 beats long.
            for (int n = lastFirst; n < lastEnd; ++n)
                list.notes[n].beats += stepBeats;
            continue;
        }
        if (std::strcmp(t, ".") == 0) {
            // Emptying the range stops a hold after a rest from stretching the note before the
            // rest.
            lastFirst = lastEnd = list.count;
            continue;
        }
        float v = velocity;
        size_t len = std::strlen(t);
        // The mark stands at the end and counts for all notes of the token. The cap matters for
        // loud lines: 0.8 * 1.3 would be 1.04.
        if (t[len - 1] == '!')
            v = std::min(1.0f, velocity * 1.3f);
        else if (t[len - 1] == '\'')
            v = velocity * 0.55f;
        lastFirst = list.count;
        const char* p = t;
        // Drum letters are tried before pitches. The plus sign is optional between hits, so "kh"
        // reads like "k+h".
        while (*p && *p != '!' && *p != '\'') {
            int code = drumCode(*p);
            if (code >= 0)
                ++p;
            else
                code = readPitch(p);
            if (code < 0 || !addNote(list, NoteEvent{beat, stepBeats, code, v}))
                return -1.0f;
            if (*p == '+')
                ++p;
        }
        lastEnd = list.count;
    }
    return beat;
}

// Tones past toneCount are zero from the initialiser and must not be read as chord tones.
struct ChordShape {
    const char* suffix;
    int tones[maxChordTones];
    int toneCount;
};

// Must match the rows below: a larger count would leave rows with a null suffix, which readChord
// hands to strcmp.
const int chordShapeCount = 11;
const ChordShape chordShapes[chordShapeCount] = {
    {"",      {0, 4, 7},      3},
    {"m",     {0, 3, 7},      3},
    {"7",     {0, 4, 7, 10},  4},
    {"m7",    {0, 3, 7, 10},  4},
    {"maj7",  {0, 4, 7, 11},  4},
    {"sus4",  {0, 5, 7},      3},
    {"sus2",  {0, 2, 7},      3},
    {"dim",   {0, 3, 6},      3},
    {"add9",  {0, 4, 7, 14},  4},
    {"m9",    {0, 3, 7, 10, 14}, 5},
    {"7sus4", {0, 5, 7, 10},  4},
};

// Reads a root with its accidental; -1 if there is none.
static int readRoot(const char*& p)
{
    int pc = pitchClass(*p);
    if (pc < 0)
        return -1;
    ++p;
    if (*p == '#') {
        ++pc;
        ++p;
    } else if (*p == 'b') {
        --pc;
        ++p;
    }
    // Brings the class back into 0..11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}

// Reads root, suffix and optional bass in that order. "C/E" has an empty suffix, which matches the
// major triad, root 0 and bass 4.
static bool readChord(const char* symbol, Chord& chord)
{
    const char* p = symbol;
    chord.root = readRoot(p);
    if (chord.root < 0)
        return false;
    char suffix[maxTokenLength];
    int n = 0;
    while (p[n] && p[n] != '/')
        ++n;
    // Fits with its terminator because splitTokens keeps tokens shorter than this buffer.
    std::memcpy(suffix, p, (size_t)n);
    suffix[n] = '\0';
    p += n;
    chord.toneCount = 0;
    for (int s = 0; s < chordShapeCount; ++s) {
        if (std::strcmp(chordShapes[s].suffix, suffix) == 0) {
            chord.toneCount = chordShapes[s].toneCount;
            std::memcpy(chord.tones, chordShapes[s].tones, sizeof chord.tones);
        }
    }
    // Every row has at least three tones, so zero means that no suffix matched.
    if (chord.toneCount == 0)
        return false;
    chord.bass = chord.root;
    if (*p == '/') {
        ++p;
        chord.bass = readRoot(p);
        // Refuses "C/" for its missing bass and anything left over after the bass note.
        if (chord.bass < 0 || *p)
            return false;
    }
    return true;
}

float addChords(ChordList& list, const char* text, float startBeat, float beatsEach)
{
    TokenList tokens;
    if (!splitTokens(text, tokens))
        return -1.0f;
    float beat = startBeat;
    for (int i = 0; i < tokens.count; ++i, beat += beatsEach) {
        if (std::strcmp(tokens.text[i], "-") == 0) {
            if (list.count == 0)
                return -1.0f;
            // Lengthens the last chord in the list, even one added by an earlier call, unlike a
            // hold in addLine.
            list.chords[list.count - 1].beats += beatsEach;
            continue;
        }
        Chord chord{};
        if (list.count >= maxChords || !readChord(tokens.text[i], chord))
            return -1.0f;
        chord.beat = beat;
        chord.beats = beatsEach;
        list.chords[list.count++] = chord;
    }
    return beat;
}

// The first chord covering the beat wins; null means a gap or a beat past the end. Both bounds are
// shifted by the same tolerance, so beat 3.99995 belongs to the chord starting at 4 and not to the
// one ending there.
static const Chord* chordAt(const ChordList& chords, float beat)
{
    for (int i = 0; i < chords.count; ++i) {
        const Chord& c = chords.chords[i];
        if (beat >= c.beat - 1e-4f && beat < c.beat + c.beats - 1e-4f)
            return &c;
    }
    return nullptr;
}

static int atOrAbove(int pc, int lowMidi)
{
    // Steps down to the nearest note of class pc, then up an octave if that fell below the limit.
    // For pc 0 and lowMidi 50 it finds 48 and returns 60.
    int midi = lowMidi - ((lowMidi % 12) - pc + 12) % 12;
    return midi < lowMidi ? midi + 12 : midi;
}

bool addChordPattern(NoteList& list, const ChordList& chords, const char* pattern,
                     float startBeat, float endBeat, float stepBeats, int lowMidi, float velocity)
{
    TokenList tokens;
    if (!splitTokens(pattern, tokens) || tokens.count == 0)
        return false;
    int lastFirst = list.count, lastEnd = list.count;
    int step = 0;
    // The tolerance keeps rounding in the summed beat from adding a step at endBeat.
    for (float beat = startBeat; beat < endBeat - 1e-4f; beat += stepBeats, ++step) {
        const char* t = tokens.text[step % tokens.count];
        // Tested before the chord lookup, so a held note keeps its pitch across a chord change.
        if (t[0] == '-') {
            for (int n = lastFirst; n < lastEnd; ++n)
                list.notes[n].beats += stepBeats;
            continue;
        }
        lastFirst = lastEnd = list.count;
        const Chord* chord = chordAt(chords, beat);
        if (t[0] == '.' || !chord)
            continue;
        float v = velocity * (t[1] == '!' ? 1.25f : t[1] == '\'' ? 0.6f : 1.0f);
        bool ok = true;
        // Every tone is folded by itself into the octave from lowMidi: C major above 55 gives 60,
        // 64 and 55. A ninth, 14, becomes 2.
        if (t[0] == 'X') {
            for (int i = 0; i < chord->toneCount; ++i)
                ok = ok && addNote(list, NoteEvent{beat, stepBeats,
                                                   atOrAbove((chord->root + chord->tones[i]) % 12, lowMidi), v});
        } else if (t[0] == 'R' || t[0] == '^') {
            int midi = atOrAbove(chord->bass, lowMidi) + (t[0] == '^' ? 12 : 0);
            ok = addNote(list, NoteEvent{beat, stepBeats, midi, v});
        } else if (t[0] >= '0' && t[0] <= '9') {
            // With a C triad from 48, digit 4 takes tone 4 % 3 = 1 and goes up one octave: 48 + 4
            // + 12 = 64.
            int index = t[0] - '0';
            int midi = atOrAbove(chord->root, lowMidi) + chord->tones[index % chord->toneCount]
                     + 12 * (index / chord->toneCount);
            ok = addNote(list, NoteEvent{beat, stepBeats, midi, v});
        } else {
            return false;
        }
        if (!ok)
            return false;
        lastEnd = list.count;
    }
    return true;
}

std::string repeated(const char* text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += text;
        // The space keeps the last token of one copy from running into the first of the next.
        out += ' ';
    }
    return out;
}

Part* addPart(Song& song, const Instrument* instrument, float gain, float pan, float reverbSend)
{
    if (song.partCount >= maxParts)
        return nullptr;
    Part& part = song.parts[song.partCount++];
    part.instrument = instrument;
    // Resetting the count is enough to empty the list. The pointer returned leads into the song's
    // own array, so it lasts as long as the song does.
    part.notes.count = 0;
    part.gain = gain;
    part.pan = pan;
    part.reverbSend = reverbSend;
    part.echoBeats = 0.0f;
    part.echoFeedback = 0.0f;
    return &part;
}

int64_t beatFrames(const Song& song, float beats)
{
    // Positions are rounded from the top of the song, not summed step by step, so rounding errors
    // do not pile up along the track.
    return (int64_t)std::llround((double)beats * 60.0 / song.bpm * sampleRate);
}

Sound renderSong(const Song& song, bool loop, double tailSeconds)
{
    int64_t loopFrames = beatFrames(song, song.beats);
    // The extra frames give releases, echoes and reverb room to ring past the last beat.
    int64_t total = loopFrames + (int64_t)(tailSeconds * sampleRate);
    Sound mix = makeSoundFrames(total, 2);
    Sound send = makeSoundFrames(total, 2);
    std::vector<float> scratch;
    // All drum hits draw from this one generator in part order, so adding a hit changes the noise
    // of those after it.
    Rng rng{song.seed};
    double secondsPerBeat = 60.0 / song.bpm;
    for (int p = 0; p < song.partCount; ++p) {
        const Part& part = song.parts[p];
        // playNote and playDrum add to what is there, so the previous part must be cleared first.
        scratch.assign((size_t)total, 0.0f);
        for (int n = 0; n < part.notes.count; ++n) {
            const NoteEvent& e = part.notes.notes[n];
            double start = (double)beatFrames(song, e.beat) / sampleRate;
            if (part.instrument)
                playNote(scratch, *part.instrument, start, e.beats * secondsPerBeat, (float)e.midi, e.velocity);
            else
                playDrum(scratch, (DrumKind)e.midi, start, e.velocity, rng);
        }
        double echo = part.echoBeats * secondsPerBeat;
        mixInto(mix, scratch, part.gain, part.pan, echo, part.echoFeedback);
        // The send gets the same echo as the dry mix, so echoes reverberate too.
        if (part.reverbSend > 0.0f)
            mixInto(send, scratch, part.gain * part.reverbSend, part.pan, echo, part.echoFeedback);
    }
    // Must come before the fold, so that the room's tail also carries over into the loop's start.
    addReverb(mix, send, song.reverbRoom, song.reverbDamp, song.reverbWet);
    if (loop) {
        wrapTail(mix, loopFrames);
        removeDc(mix);
    } else {
        fadeOutEnd(mix, 0.25);
    }
    return mix;
}
