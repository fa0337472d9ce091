// effects.cpp -- the ten sound effects and the victory and defeat jingles
#include "instruments.h"
#include "sequencer.h"
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <memory>

// 決定: two bright chimes a fourth apart.
Sound makeConfirm()
{
    Sound s = makeSound(0.45, 1);
    playNote(s.left, instChime, 0.0, 0.05, 83.0f, 0.8f);    // B5
    // Starts 15 ms after the first note's 0.05 s hold ends.
    playNote(s.left, instChime, 0.065, 0.12, 88.0f, 1.0f);  // E6
    fadeOutEnd(s, 0.05);
    return s;
}

// 操作: a soft, short wooden tick.
Sound makeCursor()
{
    Sound s = makeSound(0.12, 1);
    // The seed is a constant, so each call draws the same noise and the effect comes out alike
    // every time.
    Rng rng{0xc0501u};
    Biquad body = bandPassFilter(2200.0f, 2.5f);
    double phase = 0.0;
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // The pitch drops from 1500 to 1000 Hz over the first 20 ms and then holds. Adding each
        // sample's step to a running phase keeps the wave continuous while the frequency moves.
        phase += (1500.0f - 500.0f * std::min(1.0f, t / 0.02f)) / sampleRate;
        float tone = sineWave(std::fmod(phase, 1.0)) * std::exp(-t / 0.012f);
        // The click fades three times faster than the tone, so it marks only the attack.
        float click = runBiquad(body, nextNoise(rng)) * std::exp(-t / 0.004f);
        s.left[i] = tone * 0.7f + click * 0.8f;
    }
    fadeOutEnd(s, 0.03);
    return s;
}

// ダメージ: a heavy thump with a crunch on top, driven into soft saturation.
Sound makeDamage()
{
    Sound s = makeSound(0.5, 1);
    Rng rng{0xda3a6eu};
    Biquad crunch = bandPassFilter(1100.0f, 0.9f);
    Biquad grit = lowPassFilter(5000.0f, 0.7f);
    double phase = 0.0;
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // The cutoff closes from 5600 Hz towards 600 Hz, and is near 2440 Hz after 50 ms, so the
        // hiss darkens as it fades.
        retuneLowPass(grit, 600.0f + 5000.0f * std::exp(-t / 0.05f), 0.7f);
        // The thump falls from 200 Hz towards 50 Hz, passing about 105 Hz at 40 ms.
        phase += (50.0f + 150.0f * std::exp(-t / 0.04f)) / sampleRate;
        // One draw feeds both filters. A second draw for the hiss would change the whole noise
        // sequence after it.
        float noise = nextNoise(rng);
        float thump = sineWave(std::fmod(phase, 1.0)) * std::exp(-t / 0.14f);
        float hit = runBiquad(crunch, noise) * 2.0f * std::exp(-t / 0.05f);
        float hiss = runBiquad(grit, noise) * std::exp(-t / 0.09f) * 0.6f;
        // tanh in double: the float tanh of glibc on Debian 13 rounds differently from
        // Debian 12's, and this file must come out the same on both.
        s.left[i] = (float)std::tanh((double)(2.2f * (thump + hit + hiss))) * 0.8f;
    }
    fadeOutEnd(s, 0.08);
    return s;
}

// 魔法: a rising cluster of shimmering partials strewn with tiny high glints.
Sound makeMagic()
{
    const int partialCount = 6;
    const float partials[partialCount] = {880.0f, 1108.7f, 1318.5f, 1760.0f, 2217.5f, 2637.0f};  // A major, spread
    const float wobble[partialCount]   = {6.0f, 7.3f, 8.1f, 9.7f, 11.2f, 12.9f};                     // tremolo Hz
    const int glintNoteCount = 5;
    const float glintNotes[glintNoteCount] = {93.0f, 97.0f, 100.0f, 102.0f, 105.0f};                // A6 and up, pentatonic
    Sound s = makeSound(1.3, 1);
    double phases[partialCount] = {};
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // Rises for 0.15 s, then decays. The max holds the decay factor at 1 during the rise; at
        // 0.5 s the level is down to about 0.37.
        float env = std::min(1.0f, t / 0.15f) * std::exp(-std::max(0.0f, t - 0.15f) / 0.35f);
        // Every partial glides up by a quarter over 0.6 s, so the 880 Hz one ends at 1100 Hz and
        // the chord keeps its shape.
        float rise = 1.0f + 0.25f * std::min(1.0f, t / 0.6f);
        float v = 0.0f;
        for (int p = 0; p < partialCount; ++p) {
            phases[p] += partials[p] * rise / sampleRate;
            // The last of the six partials enters at 0.2 s and is fully in at 0.25 s; the clamp
            // below keeps it silent until then.
            float delay = 0.04f * p;   // partials enter one after another
            float on = std::min(1.0f, std::max(0.0f, (t - delay) / 0.05f));
            v += sineWave(std::fmod(phases[p], 1.0)) * on * (0.6f + 0.4f * sineWave(std::fmod(t * wobble[p], 1.0f)));
        }
        // Dividing by the number of partials keeps their sum within the range of a single wave.
        s.left[i] = v / partialCount * env;
    }
    Rng rng{0x3a61cu};
    // A copy, so the shorter envelope does not reach the instChime that makeConfirm plays.
    Instrument glint = instChime;
    glint.env = Adsr{0.002f, 0.12f, 0.0f, 0.05f};
    // The glints come after the sample loop, which assigns s.left and would wipe out earlier
    // notes. Gaps run from 0.035 to about 0.065 s, and the level falls from 0.114 at the first
    // glint to almost nothing near 0.95 s.
    for (double at = 0.05; at < 0.95; at += 0.035 + 0.03 * (nextRandom(rng) % 100) / 100.0)
        playNote(s.left, glint, at, 0.01, glintNotes[nextRandom(rng) % glintNoteCount], 0.12f * (1.0f - (float)at));
    fadeOutEnd(s, 0.1);
    return s;
}

// 消滅: a falling, wavering tone that dissolves into breath.
Sound makeErase()
{
    Sound s = makeSound(1.2, 1);
    Rng rng{0xe7a5eu};
    Biquad breath = bandPassFilter(3000.0f, 1.5f);
    double phase = 0.0;
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // Runs from 0 to 1 over the sound, so the 1.2 must match the length given to makeSound.
        float u = t / 1.2f;
        // An exponential fall from 1400 Hz to 168 Hz, passing about 485 Hz halfway.
        float freq = 1400.0f * std::pow(0.12f, u);
        phase += freq / sampleRate;
        retuneBandPass(breath, 4000.0f * std::pow(0.1f, u), 1.5f);
        float tremolo = 0.5f + 0.5f * sineWave(std::fmod(t * (22.0f - 12.0f * u), 1.0f));
        // The triangle sounds a fifth above the sine. phase is wrapped only where it is read:
        // wrapping the stored value would make phase * 1.5 jump by half a cycle.
        float tone = (0.7f * sineWave(std::fmod(phase, 1.0)) + 0.3f * triangleWave(std::fmod(phase * 1.5, 1.0))) * tremolo;
        // The squared factor brings the level to zero at the end, so no fadeOutEnd is needed.
        float env = std::min(1.0f, t / 0.02f) * (1.0f - u) * (1.0f - u);
        // The breath's share grows with u, so the tone gives way to noise as both die down.
        s.left[i] = (tone * 0.7f + runBiquad(breath, nextNoise(rng)) * 1.2f * u) * env;
    }
    return s;
}

// 炎: a whoosh of swept noise over a low roar, with crackling sparks.
Sound makeFlame()
{
    Sound s = makeSound(1.0, 1);
    Rng rng{0xf1a3eu};
    Biquad sweep = bandPassFilter(400.0f, 1.2f);
    Biquad roar = lowPassFilter(180.0f, 0.9f);
    Biquad spark = bandPassFilter(2500.0f, 2.0f);
    float pop = 0.0f;
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // The sweep climbs from 400 to 2800 Hz in 0.3 s, then sinks towards 500 Hz and is near 770
        // Hz at the end.
        float centre = t < 0.3f ? 400.0f + 2400.0f * (t / 0.3f) : 2800.0f * std::exp(-(t - 0.3f) / 0.3f) + 500.0f;
        // Recomputing the filter every 16th sample is enough for so slow a sweep.
        if ((i & 15) == 0)
            retuneBandPass(sweep, centre, 1.2f);
        float env = std::min(1.0f, t / 0.25f) * std::exp(-std::max(0.0f, t - 0.25f) / 0.25f);
        float noise = nextNoise(rng);
        // Before 0.1 s the test stops at t and draws no random number, so swapping the two
        // conditions would change all the noise that follows. After that, a spark starts about
        // once in 1400 samples.
        if (t > 0.1f && nextRandom(rng) % 1400 == 0)
            pop = 1.0f;
        // Halves a spark roughly every 86 samples. A new one sets pop back to 1 and does not add
        // to the old.
        pop *= 0.992f;
        float v = runBiquad(sweep, noise) * 1.6f + runBiquad(roar, noise) * 2.5f;
        // The sparks bypass env and fade along a straight line that reaches zero at 1 s, so they
        // still crackle after the whoosh has sunk.
        s.left[i] = v * env + runBiquad(spark, noise) * pop * 1.5f * (1.0f - t);
    }
    fadeOutEnd(s, 0.1);
    return s;
}

// 凍結: ice forming: sharp cracks and glassy tinks over a cold hiss.
Sound makeIce()
{
    const int tinkCount = 5;
    const float tinkTimes[tinkCount] = {0.0f, 0.11f, 0.19f, 0.33f, 0.46f};
    const float tinkNotes[tinkCount] = {100.0f, 105.0f, 103.0f, 108.0f, 98.0f};
    Sound s = makeSound(0.9, 1);
    Rng rng{0x1ce5u};
    Biquad crack = highPassFilter(2800.0f, 1.5f);
    Biquad cold = bandPassFilter(7500.0f, 1.0f);
    float snap = 0.0f;
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // Full until 0.5 s, then down to zero at 0.8 s; a crack at 0.65 s starts at half strength.
        float density = t < 0.5f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.5f) / 0.3f);
        // The random draw comes first, so every sample uses one even when density is zero, and the
        // noise sequence does not depend on the density curve.
        if (nextRandom(rng) % 700 == 0 && density > 0.0f)
            snap = density;
        snap *= 0.985f;
        float noise = nextNoise(rng);
        float hiss = runBiquad(cold, noise) * 0.8f * std::min(1.0f, t / 0.05f) * std::exp(-t / 0.35f);
        s.left[i] = runBiquad(crack, noise) * snap * 0.9f + hiss;
    }
    // Played after the loop, since the loop assigns each sample and does not add to it.
    for (int k = 0; k < tinkCount; ++k)
        playNote(s.left, instGlass, tinkTimes[k], 0.02, tinkNotes[k], 0.6f);
    fadeOutEnd(s, 0.1);
    return s;
}

// 結晶魔族: glassy bells climbing an augmented chord, ringing on in echoes.
Sound makeCrystal()
{
    const int noteCount = 5;
    const float notes[noteCount] = {80.0f, 84.0f, 88.0f, 92.0f, 96.0f};   // G#5 C6 E6 G#6 C7
    Sound s = makeSound(1.6, 1);
    std::vector<float> dry(s.left.size(), 0.0f);
    // The bells start 0.08 s apart, the last at 0.32 s, and grow from 0.5 to 0.9 in strength as
    // they climb.
    for (int k = 0; k < noteCount; ++k)
        playNote(dry, instGlass, 0.08 * k, 0.05, notes[k], 0.5f + 0.1f * k);
    mixInto(s, dry, 1.0f, 0.0f, 0.18, 0.35f);
    fadeOutEnd(s, 0.2);
    return s;
}

// ミス: a dull blip that sags and fizzles out.
Sound makeMiss()
{
    Sound s = makeSound(0.5, 1);
    Rng rng{0x3155u};
    Biquad dull = lowPassFilter(1200.0f, 0.8f);
    Biquad fizz = bandPassFilter(4000.0f, 0.8f);
    double phase = 0.0;
    for (size_t i = 0; i < s.left.size(); ++i) {
        float t = (float)i / sampleRate;
        // The pitch drops to 35% every 0.35 s, so 420 Hz has become 147 Hz by then, with a 3%
        // waver 30 times a second.
        float freq = 420.0f * std::pow(0.35f, t / 0.35f) * (1.0f + 0.03f * sineWave(std::fmod(t * 30.0f, 1.0f)));
        double step = freq / sampleRate;
        // The wave needs both the wrapped phase and its step. One subtraction is enough to wrap,
        // since a step is far less than a whole cycle.
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        float tone = runBiquad(dull, pulseWave(phase, step, 0.35f)) * std::min(1.0f, t / 0.005f) * std::exp(-t / 0.16f);
        // The fizz peaks at 0.1 s, when the blip is already fading, and so takes over its tail.
        float hiss = runBiquad(fizz, nextNoise(rng)) * std::min(1.0f, t / 0.1f) * std::exp(-t / 0.12f);
        s.left[i] = tone * 0.6f + hiss * 0.5f;
    }
    fadeOutEnd(s, 0.08);
    return s;
}

// 回復: a gentle major arpeggio rising through two octaves over a warm swell.
Sound makeHeal()
{
    const int noteCount = 6;
    const float notes[noteCount] = {72.0f, 76.0f, 79.0f, 84.0f, 88.0f, 91.0f};   // C5 E5 G5 C6 E6 G6
    Sound s = makeSound(1.4, 1);
    std::vector<float> dry(s.left.size(), 0.0f);
    for (int k = 0; k < noteCount; ++k)
        playNote(dry, instEPiano, 0.07 * k, 0.1, notes[k], 0.6f);
    // Changing a copy leaves the instWarmPad used elsewhere as it is.
    Instrument swell = instWarmPad;
    swell.env = Adsr{0.25f, 0.3f, 0.7f, 0.5f};
    swell.cutoff = 2500.0f;
    // These two notes, C4 and G4, form an open fifth, leaving the major third to the arpeggio
    // above.
    playNote(dry, swell, 0.0, 0.6, 60.0f, 0.7f);
    playNote(dry, swell, 0.0, 0.6, 67.0f, 0.6f);
    mixInto(s, dry, 1.0f, 0.0f, 0.21, 0.3f);
    fadeOutEnd(s, 0.15);
    return s;
}

// 勝利: a brass fanfare in C with a snare pickup and a crash on the downbeat.
Sound makeVictoryJingle()
{
    auto song = std::make_unique<Song>();
    song->bpm = 140.0f;
    // Eight beats at 140 bpm last about 3.4 s. The chord list and the tune are both written to
    // fill exactly this length.
    song->beats = 8.0f;
    song->reverbRoom = 0.7f;
    song->reverbDamp = 0.4f;
    song->reverbWet = 0.8f;
    song->seed = 0x916u;
    ChordList chords{};
    bool ok = addChords(chords, "G C C F G C C C", 0.0f, 1.0f) >= 0.0f;
    Part* brass = addPart(*song, &instBrass, 1.0f, 0.0f, 0.35f);
    Part* horns = addPart(*song, &instBrass, 0.6f, -0.35f, 0.35f);
    Part* bell  = addPart(*song, &instBell, 0.6f, 0.35f, 0.5f);
    Part* bass  = addPart(*song, &instSoftBass, 0.9f, 0.0f, 0.05f);
    Part* kit   = addPart(*song, nullptr, 0.7f, 0.0f, 0.2f);
    // An empty Sound is how both jingles report a failed step.
    if (!ok || !kit)
        return Sound{};
    // Triplet grid: three steps a beat.
    const char* tune = "G4 G4 G4 | C5 - - E5 - G5 | A5 - F5 A5 - B5 | C6 - - - - - | - - . ";
    // The tune's 24 steps of a third of a beat make 8 beats. The three G4s fill the pickup beat,
    // so C5 falls on beat 1, counting from 0.
    ok = ok && addLine(brass->notes, tune, 0.0f, 1.0f / 3.0f, 0.9f) >= 0.0f;
    ok = ok && addLine(bell->notes, tune, 0.0f, 1.0f / 3.0f, 0.6f) >= 0.0f;
    // Lifts the bell's copy of the tune an octave above the brass. It has to follow addLine, which
    // fills in the notes and their count.
    for (int n = 0; n < bell->notes.count; ++n)
        bell->notes.notes[n].midi += 12;
    // One step per beat here; the opening rest keeps horns and bass out of the pickup.
    ok = ok && addChordPattern(horns->notes, chords, ". X X X X X - -", 0.0f, 8.0f, 1.0f, 55, 0.7f);
    ok = ok && addChordPattern(bass->notes, chords, ". R R R R R - -", 0.0f, 8.0f, 1.0f, 36, 0.9f);
    // These 18 steps cover 6 beats. The two k+c hits fall on beats 1 and 5, together with the
    // tune's C5 and its final C6.
    ok = ok && addLine(kit->notes, "s' s' s | k+c . . | k . . | s . . | s s s | k+c . . ", 0.0f, 1.0f / 3.0f, 0.8f) >= 0.0f;
    if (!ok)
        return Sound{};
    Sound s = renderSong(*song, false, 0.45);
    fadeOutEnd(s, 0.4);
    return s;
}

// 敗北: a slow, falling minor phrase that sinks onto a low A.
Sound makeDefeatJingle()
{
    auto song = std::make_unique<Song>();
    song->bpm = 100.0f;
    // Six beats at 100 bpm make 3.6 s; the half-beat patterns below need 12 steps each to fill
    // them.
    song->beats = 6.0f;
    song->reverbRoom = 0.8f;
    song->reverbDamp = 0.6f;
    song->reverbWet = 0.9f;
    song->seed = 0x105eu;
    ChordList chords{};
    bool ok = addChords(chords, "Am F E - Am -", 0.0f, 1.0f) >= 0.0f;
    Part* lead    = addPart(*song, &instClarinet, 1.0f, 0.1f, 0.5f);
    Part* strings = addPart(*song, &instStrings, 0.9f, -0.2f, 0.6f);
    Part* cello   = addPart(*song, &instCello, 0.8f, 0.0f, 0.3f);
    Part* kit     = addPart(*song, nullptr, 0.6f, 0.0f, 0.4f);
    if (!ok || !kit)
        return Sound{};
    // The A4 on beat 2 hangs over the E chord, settles to G#4 on beat 3, and returns to A4 on beat
    // 4 as Am comes back.
    ok = ok && addLine(lead->notes, "E5 D5 C5 B4 | A4 - G#4 - | A4 - - -", 0.0f, 0.5f, 0.8f) >= 0.0f;
    // Strings and cello strike on beats 0, 1, 2 and 4, exactly where the chord list changes, so
    // moving a chord means moving these marks too.
    ok = ok && addChordPattern(strings->notes, chords, "X - X - X - - - X - - -", 0.0f, 6.0f, 0.5f, 57, 0.6f);
    ok = ok && addChordPattern(cello->notes, chords, "R - R - R - - - R - - -", 0.0f, 6.0f, 0.5f, 33, 0.8f);
    // The drum sounds on beat 0, then on beats 4 and 5 under the final chord.
    ok = ok && addLine(kit->notes, "t . . . . . . . t' . t . ", 0.0f, 0.5f, 0.8f) >= 0.0f;
    if (!ok)
        return Sound{};
    Sound s = renderSong(*song, false, 0.3);
    fadeOutEnd(s, 0.5);
    return s;
}
