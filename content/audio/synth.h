// synth.h -- oscillators, envelopes, filters, drums, echo, reverb and the Ogg writer behind every sound
#pragma once
#include "common/random.h"
#include <cstdint>
#include <string>
#include <vector>

const int sampleRate = 44100;

// A clip being built: one or two channels of float samples at sampleRate.
struct Sound {
    int channels;               // 1 or 2
    std::vector<float> left;    // the only channel of a mono clip
    std::vector<float> right;   // empty when mono
};

Sound makeSound(double seconds, int channels);
Sound makeSoundFrames(int64_t frames, int channels);
int64_t frameCount(const Sound& sound);

// Seeded xorshift generator: the only source of noise, so every run is identical.
float nextNoise(Rng& rng);      // uniform in [-1, 1)

// Oscillators take the phase in cycles [0, 1) and the phase step per sample.
float sineWave(double phase);
float triangleWave(double phase);
float sawWave(double phase, double step);
float pulseWave(double phase, double step, float width);
float midiFrequency(float midi);
float dbToGain(float db);

struct Adsr {
    float attack;   // seconds
    float decay;    // seconds from the peak down to the sustain level
    float sustain;  // 0..1
    float release;  // seconds after the gate closes
};
// Envelope level t seconds after note-on for a gate held `held` seconds.
float adsrLevel(const Adsr& env, float t, float held);

struct Biquad {
    float b0, b1, b2, a1, a2;
    float z1, z2;
};
Biquad lowPassFilter(float cutoff, float q);
Biquad highPassFilter(float cutoff, float q);
Biquad bandPassFilter(float centre, float q);
void retuneLowPass(Biquad& f, float cutoff, float q);     // keeps the filter's state
void retuneBandPass(Biquad& f, float centre, float q);
float runBiquad(Biquad& f, float x);

enum Waveform { waveSine, waveTriangle, waveSaw, waveSquare, wavePulse, waveFm, waveOrgan };

// One pitched instrument; a note is rendered from these fields alone.
struct Instrument {
    Waveform wave;
    Adsr env;
    float gain;
    float detune;        // cents of a second oscillator (0 = none)
    float cutoff;        // low-pass in Hz (0 = open)
    float cutoffBoost;   // extra Hz at note-on, decaying with filterDecay
    float filterDecay;   // seconds
    float resonance;     // filter Q
    float fmRatio;       // modulator / carrier frequency
    float fmIndex;       // modulation index at note-on
    float fmDecay;       // seconds for the index to fall by e
    float vibratoCents;
    float vibratoRate;   // Hz
    float pulseWidth;    // 0..1, wavePulse only
};

// Adds one note to a mono buffer; samples past the buffer's end are dropped.
void playNote(std::vector<float>& out, const Instrument& inst, double start, double held,
              float midi, float velocity);

enum DrumKind { drumKick, drumSnare, drumHat, drumOpenHat, drumCrash, drumTomLow, drumTomHigh,
                drumRim, drumShaker };
void playDrum(std::vector<float>& out, DrumKind kind, double start, float velocity, Rng& rng);

// Adds `in` into the stereo sound at equal-power pan (-1 left .. 1 right),
// with optional ping-pong echoes every echoSeconds.
void mixInto(Sound& out, const std::vector<float>& in, float gain, float pan,
             double echoSeconds, float echoFeedback);
// Adds a stereo room reverb of `send` (mono sum) into out.
void addReverb(Sound& out, const Sound& send, float room, float damp, float wet);
// Folds everything past loopFrames back onto the start so the clip loops seamlessly.
void wrapTail(Sound& sound, int64_t loopFrames);
void fadeOutEnd(Sound& sound, double seconds);
void fadeInStart(Sound& sound, double seconds);
void removeDc(Sound& sound);

float peakLevel(const Sound& sound);
float rmsLevel(const Sound& sound);
void scaleSound(Sound& sound, float gain);
// Scales to peakDb, or lower if that would put the RMS above rmsCeilingDb.
void normaliseSound(Sound& sound, float peakDb, float rmsCeilingDb);

// Writes 16-bit Ogg Vorbis; false if the file could not be written. A sound
// that `loops` is encoded as followed by its own start, any other by silence.
bool writeOgg(const std::string& path, const Sound& sound, bool loops = false);
