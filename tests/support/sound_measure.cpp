// Measuring what a sound server's null sink gave back: see sound_measure.h.
#include "support/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <limits>

#include <SFML/Audio/InputSoundFile.hpp>

#include "resources/archive.h"
#include "support/sound_server.h"

// Turns audio into interleaved float Signals and measures them. The level and silence measures
// clamp their frame span with range(), then walk the raw samples. locate() sums the channels to
// mono, correlates through fft() and divides by the energy, so level does not sway the match.
// follow() calls it once a window and aims each search by the last good match. No state is kept
// between calls.
Signal decodeArchiveEntry(const std::string& archivePath, const char* entry)
{
    Signal out;
    PackedArchive archive;
    readArchiveDirectory(archive, archivePath.c_str());
    std::vector<char> bytes = readArchiveEntry(archive, entry);
    sf::InputSoundFile file;
    // An entry that is empty or will not open gives a Signal without samples. bytes must outlive
    // file: SFML decodes from that memory and does not copy it.
    if (bytes.empty() || !file.openFromMemory(bytes.data(), bytes.size())) return out;
    out.channels = (int)file.getChannelCount();
    std::vector<std::int16_t> samples((size_t)file.getSampleCount());
    // Cut to what was really decoded, so a short read leaves no false silence at the end.
    samples.resize((size_t)file.read(samples.data(), samples.size()));
    out.samples.resize(samples.size());
    for (size_t i = 0; i < samples.size(); i++) out.samples[i] = (float)samples[i] / 32768.0f;
    return out;
}

Signal signalOf(const Recording& recording)
{
    Signal out;
    out.channels = Recording::channels;
    out.samples = recording.samples;
    return out;
}

// Clamps a span in place. With 100 frames, from 150 and to 0 become 100 and 100: an empty span,
// not a read past the end.
static void range(const Signal& s, size_t& from, size_t& to)
{
    if (to == 0 || to > s.frames()) to = s.frames();
    if (from > to) from = to;
}

double peakDbfs(const Signal& signal, size_t from, size_t to)
{
    range(signal, from, to);
    float peak = 0;
    for (size_t i = from * signal.channels; i < to * signal.channels; i++) peak = std::max(peak, std::fabs(signal.samples[i]));
    return peak > 0 ? 20 * std::log10((double)peak) : -std::numeric_limits<double>::infinity();
}

double rmsDbfs(const Signal& signal, size_t from, size_t to)
{
    range(signal, from, to);
    double sum = 0;
    size_t n = (to - from) * signal.channels;
    for (size_t i = from * signal.channels; i < to * signal.channels; i++) sum += (double)signal.samples[i] * signal.samples[i];
    if (n == 0 || sum == 0) return -std::numeric_limits<double>::infinity();
    // 10 and not 20, as this is a mean square with no root taken: a sine of amplitude 0.5 has
    // 0.125, so -9.03 dB.
    return 10 * std::log10(sum / (double)n);
}

size_t firstSoundingFrame(const Signal& signal, float threshold)
{
    for (size_t f = 0; f < signal.frames(); f++)
        for (int c = 0; c < signal.channels; c++)
            if (std::fabs(signal.samples[f * signal.channels + c]) >= threshold) return f;
    return signal.frames();
}

namespace {

using Complex = std::complex<double>;

// In place, radix 2: the size must be a power of two, which locate() sees to by padding. The
// inverse divides by n, so a round trip gives the input back.
void fft(std::vector<Complex>& a, bool inverse)
{
    const size_t n = a.size();
    // j is i with its bits reversed: for n = 8, i = 1, 2, 3 give j = 4, 2, 6. Swapping only when i
    // < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; i++) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = 2 * M_PI / (double)len * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len) {
            Complex w(1);
            for (size_t k = 0; k < len / 2; k++) {
                const Complex u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
    if (inverse)
        for (Complex& x : a) x /= (double)n;
}

// Frames past the signal's end stay 0, so the result has count entries whatever the signal's
// length.
std::vector<double> summed(const Signal& s, size_t from, size_t count)
{
    std::vector<double> out(count, 0.0);
    for (size_t f = 0; f < count && from + f < s.frames(); f++)
        for (int c = 0; c < s.channels; c++) out[f] += s.samples[(from + f) * s.channels + c];
    return out;
}

}  // namespace

Match locate(const Signal& heard, const Signal& known, size_t knownFrom, size_t length, size_t maxLag)
{
    return locate(heard, 0, known, knownFrom, length, maxLag);
}

Match locate(const Signal& heard, size_t heardFrom, const Signal& known, size_t knownFrom, size_t length,
             size_t maxLag)
{
    Match best;
    if (knownFrom + length > known.frames()) length = known.frames() > knownFrom ? known.frames() - knownFrom : 0;
    // The default Match (lag -1) says there was nothing to compare. This test also keeps the
    // unsigned subtraction below from wrapping.
    if (length == 0 || heard.frames() < heardFrom + length) return best;
    maxLag = std::min(maxLag, heard.frames() - heardFrom - length);
    // Mono sums, compared on the same footing whatever their channel counts.
    const std::vector<double> k = summed(known, knownFrom, length);
    const std::vector<double> h = summed(heard, heardFrom, maxLag + length);
    // An FFT correlates in a circle; the zero padding keeps the wrapped part out of the lags read.
    // 44100 and 22050 samples take n = 131072.
    size_t n = 1;
    while (n < h.size() + k.size()) n <<= 1;
    std::vector<Complex> fh(n), fk(n);
    for (size_t i = 0; i < h.size(); i++) fh[i] = h[i];
    for (size_t i = 0; i < k.size(); i++) fk[i] = k[i];
    fft(fh, false);
    fft(fk, false);
    // The conjugate makes this a correlation: after the inverse, fh[lag] is the sum of k[i] *
    // h[lag + i].
    for (size_t i = 0; i < n; i++) fh[i] *= std::conj(fk[i]);
    fft(fh, true);
    double kk = 0;
    for (double x : k) kk += x * x;
    // The energy of heard's window at each lag, running.
    std::vector<double> prefix(h.size() + 1, 0.0);
    for (size_t i = 0; i < h.size(); i++) prefix[i + 1] = prefix[i] + h[i] * h[i];
    for (size_t lag = 0; lag <= maxLag; lag++) {
        const double hh = prefix[lag + length] - prefix[lag];
        if (hh <= 0 || kk <= 0) continue;
        const double dot = fh[lag].real();
        const double r = dot / std::sqrt(hh * kk);
        // Strictly greater: the earliest of equal lags wins, and lag stays -1 when nothing
        // correlates above 0.
        if (r > best.correlation) {
            best.correlation = r;
            best.lag = (long)(heardFrom + lag);
            best.gain = dot / kk;
        }
    }
    return best;
}

std::vector<Gap> silentRuns(const Signal& signal, size_t from, size_t to, size_t minFrames, float threshold)
{
    std::vector<Gap> gaps;
    range(signal, from, to);
    size_t runStart = from;
    bool inRun = false;
    for (size_t f = from; f < to; f++) {
        bool quiet = true;
        for (int c = 0; c < signal.channels && quiet; c++)
            quiet = std::fabs(signal.samples[f * signal.channels + c]) < threshold;
        if (quiet && !inRun) {
            inRun = true;
            runStart = f;
        } else if (!quiet && inRun) {
            inRun = false;
            if (f - runStart > minFrames) gaps.push_back({runStart, f - runStart});
        }
    }
    // A run that lasts to the end has no sounding frame to close it.
    if (inRun && to - runStart > minFrames) gaps.push_back({runStart, to - runStart});
    return gaps;
}

Followed follow(const Signal& heard, long firstLag, const Signal& known, size_t knownFrom, size_t frames,
                size_t windowFrames)
{
    Followed out;
    // Where the last window was heard, against where the known track had it.
    long offset = firstLag - (long)knownFrom;
    const size_t slack = windowFrames;  // how far a window is looked for either side of where it is due
    for (size_t at = knownFrom; at + windowFrames <= knownFrom + frames; at += windowFrames) {
        const long due = (long)at + offset;
        // Clamping at frame 0 shortens the search but leaves its far end: due 100 and slack 11025
        // search 0 to 11125.
        const long from = std::max(0L, due - (long)slack);
        const Match m = locate(heard, (size_t)from, known, at, windowFrames, (size_t)(due + (long)slack - from));
        out.windows++;
        if (m.lag < 0) {
            out.worstCorrelation = 0;
            break;
        }
        out.worstCorrelation = std::min(out.worstCorrelation, m.correlation);
        // A window that holds a gap matches nowhere well, and its best place
        // can be anywhere: the next clean window says where the track went.
        if (m.correlation < 0.95) continue;
        const long jump = m.lag - due;
        if (jump > 0) out.longestJump = std::max(out.longestJump, (size_t)jump);
        // The offset takes in the jump, so a gap of 661 frames counts once and later windows are
        // due 661 frames later.
        offset = m.lag - (long)at;
    }
    out.drift = offset - (firstLag - (long)knownFrom);
    return out;
}
