// synth.cpp -- oscillators, envelopes, filters, drums, echo, reverb
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Synthesises, mixes and finishes sound in plain float samples. A voice runs a phase through an
// oscillator or noise through filters, shapes it with an envelope and adds it to a mono buffer.
// That buffer is panned into a Sound with its echoes, and a reverb can be added from a separate
// send. Voices, mixing and reverb add to what the output holds, so buffers must start at zero.
// Folding, fading and offset removal change the peak, so levelling belongs after them. Oscillator
// phases count in cycles from 0 to 1, not in radians.
const double twoPi = 6.283185307179586;

Sound makeSound(double seconds, int channels)
{
    return makeSoundFrames((int64_t)std::llround(seconds * sampleRate), channels);
}

// A mono sound keeps `right` empty; peakLevel, rmsLevel and scaleSound rely on that to loop over
// both sides without looking at `channels`.
Sound makeSoundFrames(int64_t frames, int channels)
{
    Sound sound;
    sound.channels = channels;
    sound.left.assign((size_t)frames, 0.0f);
    if (channels == 2)
        sound.right.assign((size_t)frames, 0.0f);
    return sound;
}

int64_t frameCount(const Sound& sound)
{
    return (int64_t)sound.left.size();
}

float nextNoise(Rng& rng)
{
    // Dividing by 2^23 and subtracting 1 spreads a 24-bit number over -1 up to just below 1, and
    // 24 bits fit a float exactly.
    return (float)(nextRandom(rng) >> 8) / 8388608.0f - 1.0f;
}

float sineWave(double phase)
{
    return (float)std::sin(twoPi * phase);
}

float triangleWave(double phase)
{
    float p = (float)phase;
    // Starts at -1, passes 0 at a quarter and reaches 1 at half a cycle. It has no jump, so it
    // goes without polyBlep.
    return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
}

// Rounds off the step of a saw or pulse so it does not alias into hiss.
static float polyBlep(double t, double step)
{
    // Just after the jump the correction climbs from -1 to 0 within one sample step.
    if (t < step) {
        t /= step;
        return (float)(t + t - t * t - 1.0);
    }
    // Just before the jump it climbs from 0 to 1. Further away it is zero and leaves the wave
    // alone.
    if (t > 1.0 - step) {
        t = (t - 1.0) / step;
        return (float)(t * t + t + t + 1.0);
    }
    return 0.0f;
}

float sawWave(double phase, double step)
{
    // At phase 0 the raw saw is -1 and the correction -1, so the result is 0, the middle of the
    // jump.
    return (float)(2.0 * phase - 1.0) - polyBlep(phase, step);
}

float pulseWave(double phase, double step, float width)
{
    float value = phase < width ? 1.0f : -1.0f;
    // A pulse has two edges: up at phase 0 and down at `width`. This phase reaches zero at the
    // falling edge, so the same correction can be subtracted there.
    double shifted = phase + 1.0 - width;
    if (shifted >= 1.0)
        shifted -= 1.0;
    return value + polyBlep(phase, step) - polyBlep(shifted, step);
}

float midiFrequency(float midi)
{
    // Note 69 is 440 Hz and 12 more doubles it; fractions of a semitone work too.
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

float dbToGain(float db)
{
    return std::pow(10.0f, db / 20.0f);
}

// `held` is the time the key is down and t the time since the start, both in seconds. An attack,
// decay or release of 0 skips its stage before anything is divided by it.
float adsrLevel(const Adsr& env, float t, float held)
{
    auto gateLevel = [&env](float s) {
        if (s < env.attack)
            return s / env.attack;
        s -= env.attack;
        if (s < env.decay)
            return 1.0f - (1.0f - env.sustain) * (s / env.decay);
        return env.sustain;
    };
    if (t < held)
        return gateLevel(t);
    // The release starts from the level reached when the key came up, so a note let go in
    // mid-attack does not jump to the sustain level.
    float start = gateLevel(held);
    float after = t - held;
    if (after >= env.release)
        return 0.0f;
    // Curved release: fast at first, a soft landing at zero.
    float r = 1.0f - after / env.release;
    return start * r * r;
}

// Dividing by a0 here spares runBiquad a division per sample.
static void setBiquad(Biquad& f, double b0, double b1, double b2, double a0, double a1, double a2)
{
    f.b0 = (float)(b0 / a0);
    f.b1 = (float)(b1 / a0);
    f.b2 = (float)(b2 / a0);
    f.a1 = (float)(a1 / a0);
    f.a2 = (float)(a2 / a0);
}

static double clampCutoff(double cutoff)
{
    // Staying below half the sample rate keeps w under pi, where the sine is positive and the
    // filter stable for a positive q.
    return std::min(std::max(cutoff, 20.0), sampleRate * 0.45);
}

// Changes the coefficients and leaves z1 and z2 alone, so playNote can sweep a sounding filter
// without restarting it.
void retuneLowPass(Biquad& f, float cutoff, float q)
{
    double w = twoPi * clampCutoff(cutoff) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    setBiquad(f, (1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void retuneBandPass(Biquad& f, float centre, float q)
{
    double w = twoPi * clampCutoff(centre) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    // At the centre frequency the gain is 1 whatever q is; a higher q narrows the band.
    setBiquad(f, alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad lowPassFilter(float cutoff, float q)
{
    // Zeroed state makes the filter start from silence.
    Biquad f{};
    retuneLowPass(f, cutoff, q);
    return f;
}

Biquad highPassFilter(float cutoff, float q)
{
    Biquad f{};
    double w = twoPi * clampCutoff(cutoff) / sampleRate;
    double alpha = std::sin(w) / (2.0 * q);
    double c = std::cos(w);
    setBiquad(f, (1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
    return f;
}

Biquad bandPassFilter(float centre, float q)
{
    Biquad f{};
    retuneBandPass(f, centre, q);
    return f;
}

float runBiquad(Biquad& f, float x)
{
    float y = f.b0 * x + f.z1;
    // The order matters: y needs the old z1, and z1 needs the old z2.
    f.z1 = f.b1 * x - f.a1 * y + f.z2;
    f.z2 = f.b2 * x - f.a2 * y;
    return y;
}

static float oscillator(const Instrument& inst, double phase, double step, double modPhase, float index)
{
    switch (inst.wave) {
    case waveSine:     return sineWave(phase);
    case waveTriangle: return triangleWave(phase);
    case waveSaw:      return sawWave(phase, step);
    case waveSquare:   return pulseWave(phase, step, 0.5f);
    case wavePulse:    return pulseWave(phase, step, inst.pulseWidth);
    case waveFm:       return (float)std::sin(twoPi * phase + index * std::sin(twoPi * modPhase));
    // The weights add up to 1, so the sum stays within -1..1. The harmonics come from the wrapped
    // phase, so they stay locked to the fundamental.
    case waveOrgan:    return 0.6f * sineWave(phase) + 0.3f * sineWave(std::fmod(phase * 2.0, 1.0))
                              + 0.1f * sineWave(std::fmod(phase * 3.0, 1.0));
    }
    return 0.0f;   // unknown waveform: silence rather than garbage
}

// Adds one note, including its release, and drops what would run past the end of the buffer. The
// phases are summed sample by sample, so vibrato bends the pitch without breaks in the wave.
void playNote(std::vector<float>& out, const Instrument& inst, double start, double held,
              float midi, float velocity)
{
    int64_t first = (int64_t)std::llround(start * sampleRate);
    int64_t length = (int64_t)std::ceil((held + inst.env.release) * sampleRate);
    int64_t size = (int64_t)out.size();
    float baseFreq = midiFrequency(midi);
    // 1200 cents make an octave, so 9 cents is a ratio of about 1.0052.
    float detuneRatio = std::pow(2.0f, inst.detune / 1200.0f);
    bool filtered = inst.cutoff > 0.0f;
    // Starts at the fully open cutoff. An unfiltered instrument still gets a valid filter here,
    // but its samples bypass it.
    Biquad filter = lowPassFilter(filtered ? inst.cutoff + inst.cutoffBoost : 1000.0f, inst.resonance);
    double phase = 0.0, phase2 = 0.37, modPhase = 0.0;   // second oscillator offset avoids a doubled attack
    for (int64_t i = 0; i < length && first + i < size; ++i) {
        float t = (float)i / sampleRate;
        float freq = baseFreq;
        if (inst.vibratoCents > 0.0f) {
            float depth = inst.vibratoCents * std::min(1.0f, t / 0.3f);   // vibrato creeps in after the attack
            freq *= std::pow(2.0f, depth * sineWave(std::fmod(t * inst.vibratoRate, 1.0f)) / 1200.0f);
        }
        double step = freq / sampleRate;
        // The modulation fades with time, so an FM note starts bright and mellows. The floor
        // avoids dividing by a decay of 0.
        float index = inst.fmIndex * std::exp(-t / std::max(inst.fmDecay, 0.001f));
        float value = oscillator(inst, phase, step, modPhase, index);
        if (inst.detune != 0.0f) {
            // Averaging the two oscillators keeps a detuned instrument no louder at its peak than
            // a single one.
            value = 0.5f * (value + oscillator(inst, phase2, step * detuneRatio, modPhase, index));
            phase2 += step * detuneRatio;
            if (phase2 >= 1.0)
                phase2 -= 1.0;
        }
        phase += step;
        if (phase >= 1.0)
            phase -= 1.0;
        modPhase += step * inst.fmRatio;
        // High notes with a large ratio can move the modulator by more than a cycle per sample, so
        // whole cycles are dropped instead of a single 1.
        if (modPhase >= 1.0)
            modPhase -= std::floor(modPhase);
        if (filtered) {
            // Retuning takes a sine, a cosine and more, so it is done once in 32 samples.
            // Instruments without boost keep the tuning from the start.
            if (inst.cutoffBoost > 0.0f && (i & 31) == 0)
                retuneLowPass(filter, inst.cutoff + inst.cutoffBoost * std::exp(-t / inst.filterDecay),
                              inst.resonance);
            value = runBiquad(filter, value);
        }
        // A note that starts before the buffer still runs its phases and envelope, and is heard
        // from frame 0 on.
        if (first + i >= 0)
            out[(size_t)(first + i)] += value * adsrLevel(inst.env, t, (float)held) * velocity * inst.gain;
    }
}

void playDrum(std::vector<float>& out, DrumKind kind, double start, float velocity, Rng& rng)
{
    int64_t first = (int64_t)std::llround(start * sampleRate);
    int64_t size = (int64_t)out.size();
    float seconds = 0.3f;
    // Default tunings, replaced below for the kinds that need others. Both filters live outside
    // the sample loop because they carry state from sample to sample.
    Biquad tone = bandPassFilter(1000.0f, 1.0f);
    Biquad air = highPassFilter(7000.0f, 0.7f);
    switch (kind) {
    case drumKick:    seconds = 0.45f; break;
    case drumSnare:   seconds = 0.3f;  tone = bandPassFilter(2400.0f, 0.6f); air = highPassFilter(900.0f, 0.7f); break;
    case drumHat:     seconds = 0.08f; air = highPassFilter(7500.0f, 0.8f); break;
    case drumOpenHat: seconds = 0.4f;  air = highPassFilter(6500.0f, 0.8f); break;
    case drumCrash:   seconds = 1.6f;  air = highPassFilter(4200.0f, 0.6f); tone = bandPassFilter(6000.0f, 0.8f); break;
    case drumTomLow:  seconds = 0.5f;  break;
    case drumTomHigh: seconds = 0.4f;  break;
    case drumRim:     seconds = 0.08f; tone = bandPassFilter(1800.0f, 3.0f); break;
    case drumShaker:  seconds = 0.12f; tone = bandPassFilter(6500.0f, 1.2f); break;
    }
    int64_t length = (int64_t)(seconds * sampleRate);
    double phase = 0.0;
    for (int64_t i = 0; i < length && first + i < size; ++i) {
        float t = (float)i / sampleRate;
        // One draw per sample, so the random numbers a hit uses up depend on its kind's length and
        // on where the buffer ends.
        float noise = nextNoise(rng);
        float v = 0.0f;
        switch (kind) {
        case drumKick: {
            // The pitch drops from 156 Hz toward 46 Hz and stands near 86 Hz after 0.035 s; the
            // short noise burst below adds the click.
            float freq = 46.0f + 110.0f * std::exp(-t / 0.035f);
            phase += freq / sampleRate;
            v = sineWave(std::fmod(phase, 1.0)) * std::exp(-t / 0.16f) * 1.1f
              + noise * 0.25f * std::exp(-t / 0.004f);
            break;
        }
        case drumSnare: {
            phase += (185.0f + 40.0f * std::exp(-t / 0.02f)) / sampleRate;
            float body = sineWave(std::fmod(phase, 1.0)) * std::exp(-t / 0.05f) * 0.6f;
            // The two filters run in series here, while the crash adds them side by side from the
            // same noise.
            float rattle = runBiquad(air, runBiquad(tone, noise) * 2.0f) * std::exp(-t / 0.08f);
            v = body + rattle * 0.9f;
            break;
        }
        case drumHat:
            v = runBiquad(air, noise) * std::exp(-t / 0.018f) * 0.8f;
            break;
        case drumOpenHat:
            v = runBiquad(air, noise) * std::exp(-t / 0.12f) * 0.6f;
            break;
        case drumCrash:
            // The 2 ms ramp softens the onset; the decay has no such rise of its own.
            v = (runBiquad(air, noise) * 0.6f + runBiquad(tone, noise) * 0.5f)
              * std::exp(-t / 0.45f) * std::min(1.0f, t / 0.002f);
            break;
        case drumTomLow:
        case drumTomHigh: {
            float base = kind == drumTomLow ? 95.0f : 140.0f;
            // A tom starts at one and a half times its base, 142.5 Hz for the low one and 210 Hz
            // for the high one, and settles to the base.
            phase += (base + base * 0.5f * std::exp(-t / 0.05f)) / sampleRate;
            v = sineWave(std::fmod(phase, 1.0)) * std::exp(-t / 0.17f)
              + noise * 0.2f * std::exp(-t / 0.01f);
            break;
        }
        case drumRim:
            phase += 820.0f / sampleRate;
            v = (runBiquad(tone, noise) * 1.5f + sineWave(std::fmod(phase, 1.0)) * 0.5f) * std::exp(-t / 0.012f);
            break;
        case drumShaker:
            v = runBiquad(tone, noise) * std::min(1.0f, t / 0.012f) * std::exp(-t / 0.03f) * 1.2f;
            break;
        }
        if (first + i >= 0)
            out[(size_t)(first + i)] += v * velocity;
    }
}

void mixInto(Sound& out, const std::vector<float>& in, float gain, float pan,
             double echoSeconds, float echoFeedback)
{
    const int maxEchoes = 6;
    float angle = (pan + 1.0f) * 0.25f * (float)3.14159265;
    // Constant-power panning: the squares of both gains add up to gain squared. The centre gives
    // about 0.707 on each side, and -1 gives 1 and 0.
    float gainL = gain * std::cos(angle), gainR = gain * std::sin(angle);
    int64_t size = std::min(frameCount(out), (int64_t)in.size());
    for (int64_t i = 0; i < size; ++i) {
        out.left[(size_t)i] += in[(size_t)i] * gainL;
        if (out.channels == 2)
            out.right[(size_t)i] += in[(size_t)i] * gainR;
    }
    if (echoFeedback <= 0.0f || echoSeconds <= 0.0)
        return;
    // Echoes bounce between the sides and lose their top end a little each time.
    int64_t delay = (int64_t)std::llround(echoSeconds * sampleRate);
    float level = gain;
    for (int e = 1; e <= maxEchoes; ++e) {
        // With gain 1 and feedback 0.5 the echoes come at 0.5, 0.25 and so on down to about 0.016.
        // They start from `gain`, not the panned gains, so pan does not move them.
        level *= echoFeedback;
        // In stereo odd echoes go right and even ones left; in mono all go to the one channel.
        std::vector<float>& side = (out.channels == 2 && (e & 1)) ? out.right : out.left;
        float smooth = 0.0f;
        // Grows from 0.35 to 0.85 over the six echoes; the larger it is, the more slowly `smooth`
        // follows the input and the duller the echo.
        float keep = 0.25f + 0.1f * e;
        for (int64_t i = 0; i + e * delay < frameCount(out) && i < (int64_t)in.size(); ++i) {
            smooth += (in[(size_t)i] - smooth) * (1.0f - std::min(keep, 0.9f));
            side[(size_t)(i + e * delay)] += smooth * level;
        }
    }
}

// A delay line that feeds back into itself; `store` holds the low-passed feedback between samples.
struct Comb {
    std::vector<float> line;
    size_t at;
    float store;
};

struct AllPass {
    std::vector<float> line;
    size_t at;
};

static float runComb(Comb& c, float x, float feedback, float damp)
{
    // Read before the slot is overwritten, so the output lags the input by the full length of the
    // line.
    float y = c.line[c.at];
    c.store = y * (1.0f - damp) + c.store * damp;
    c.line[c.at] = x + c.store * feedback;
    if (++c.at == c.line.size())
        c.at = 0;
    return y;
}

static float runAllPass(AllPass& a, float x)
{
    float delayed = a.line[a.at];
    // A single click comes out inverted at once, then upright one line length later, and then at
    // half the level each time round.
    float y = delayed - x;
    a.line[a.at] = x + delayed * 0.5f;
    if (++a.at == a.line.size())
        a.at = 0;
    return y;
}

void addReverb(Sound& out, const Sound& send, float room, float damp, float wet)
{
    const int combCount = 8, allPassCount = 4;
    // Lengths are in samples. They all differ so that the repeats do not fall together, and the
    // right side's lines are 23 longer to make the two sides differ.
    const int combLengths[combCount] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int allPassLengths[allPassCount] = {556, 441, 341, 225};
    const int stereoSpread = 23;
    Comb combs[2][combCount];
    AllPass passes[2][allPassCount];
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < combCount; ++i)
            combs[side][i] = Comb{std::vector<float>((size_t)(combLengths[i] + side * stereoSpread), 0.0f), 0, 0.0f};
        for (int i = 0; i < allPassCount; ++i)
            passes[side][i] = AllPass{std::vector<float>((size_t)(allPassLengths[i] + side * stereoSpread), 0.0f), 0};
    }
    // Room 0..1 maps to 0.70..0.98. It must stay below 1, reached at a room of about 1.07, or the
    // tail would not die away.
    float feedback = 0.7f + 0.28f * room;
    int64_t size = std::min(frameCount(out), frameCount(send));
    for (int64_t n = 0; n < size; ++n) {
        float x = send.left[(size_t)n];
        if (send.channels == 2)
            x = 0.5f * (x + send.right[(size_t)n]);
        // Eight combs with strong feedback are summed, so the input is scaled well down first.
        x *= 0.03f;
        float y[2];
        for (int side = 0; side < 2; ++side) {
            float acc = 0.0f;
            // The combs run side by side and build the decay; the all-passes follow one after
            // another and thicken it.
            for (int i = 0; i < combCount; ++i)
                acc += runComb(combs[side][i], x, feedback, damp);
            for (int i = 0; i < allPassCount; ++i)
                acc = runAllPass(passes[side][i], acc);
            y[side] = acc * wet;
        }
        if (out.channels == 2) {
            // Adds the wet signal alone, as the caller has already mixed the dry one into `out`.
            out.left[(size_t)n] += y[0];
            out.right[(size_t)n] += y[1];
        } else {
            out.left[(size_t)n] += 0.5f * (y[0] + y[1]);
        }
    }
}

// Needs a loopFrames above 0 when there is anything to fold. The remainder lets a tail longer than
// the loop go round more than once: with a loop of 100, frame 250 lands on 50.
void wrapTail(Sound& sound, int64_t loopFrames)
{
    for (int64_t i = loopFrames; i < frameCount(sound); ++i) {
        sound.left[(size_t)(i % loopFrames)] += sound.left[(size_t)i];
        if (sound.channels == 2)
            sound.right[(size_t)(i % loopFrames)] += sound.right[(size_t)i];
    }
    sound.left.resize((size_t)loopFrames);
    if (sound.channels == 2)
        sound.right.resize((size_t)loopFrames);
}

void fadeOutEnd(Sound& sound, double seconds)
{
    int64_t n = std::min(frameCount(sound), (int64_t)(seconds * sampleRate));
    int64_t start = frameCount(sound) - n;
    for (int64_t i = 0; i < n; ++i) {
        // Counting from i + 1 brings the very last sample to exactly 0. A clip of no length skips
        // the loop, so n is not 0 here.
        float g = 1.0f - (float)(i + 1) / (float)n;
        g *= g;
        sound.left[(size_t)(start + i)] *= g;
        if (sound.channels == 2)
            sound.right[(size_t)(start + i)] *= g;
    }
}

void fadeInStart(Sound& sound, double seconds)
{
    int64_t n = std::min(frameCount(sound), (int64_t)(seconds * sampleRate));
    for (int64_t i = 0; i < n; ++i) {
        // Starts at exactly 0 and ends one step short of 1, so the first sample after the fade
        // follows on evenly.
        float g = (float)i / (float)n;
        sound.left[(size_t)i] *= g;
        if (sound.channels == 2)
            sound.right[(size_t)i] *= g;
    }
}

static void removeDcFrom(std::vector<float>& samples)
{
    // Subtracting the mean keeps a looped track continuous, where a filter would not be.
    double mean = 0.0;
    for (float s : samples)
        mean += s;
    // The floor of 1 keeps an empty channel from dividing by zero.
    mean /= std::max<size_t>(samples.size(), 1);
    for (float& s : samples)
        s -= (float)mean;
}

void removeDc(Sound& sound)
{
    // Each side has its own mean, as their offsets can differ.
    removeDcFrom(sound.left);
    if (sound.channels == 2)
        removeDcFrom(sound.right);
}

float peakLevel(const Sound& sound)
{
    float peak = 0.0f;
    for (float s : sound.left)
        peak = std::max(peak, std::fabs(s));
    for (float s : sound.right)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

float rmsLevel(const Sound& sound)
{
    double sum = 0.0;
    for (float s : sound.left)
        sum += (double)s * s;
    for (float s : sound.right)
        sum += (double)s * s;
    // Both sides share one average, so a stereo clip with one silent side reads about 3 dB lower
    // than its sounding side alone.
    size_t count = sound.left.size() + sound.right.size();
    return count ? (float)std::sqrt(sum / count) : 0.0f;
}

void scaleSound(Sound& sound, float gain)
{
    for (float& s : sound.left)
        s *= gain;
    for (float& s : sound.right)
        s *= gain;
}

// Brings the peak to peakDb unless that would push the RMS above its ceiling, in which case the
// ceiling sets the gain. With peak 0.5, RMS 0.2 and limits of -1.5 and -12 dB, the peak asks for
// 1.68, but 0.2 * 1.68 exceeds 0.251, so the gain becomes about 1.26.
void normaliseSound(Sound& sound, float peakDb, float rmsCeilingDb)
{
    float peak = peakLevel(sound), rms = rmsLevel(sound);
    // A silent clip is left as it is; past this point both peak and RMS can be divided by.
    if (peak <= 0.0f)
        return;
    float gain = dbToGain(peakDb) / peak;
    if (rms * gain > dbToGain(rmsCeilingDb))
        gain = dbToGain(rmsCeilingDb) / rms;
    scaleSound(sound, gain);
}

