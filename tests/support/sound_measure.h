// Measuring what a sound server's null sink gave back (support/sound_server.h):
// levels in dBFS, where a known signal lies in a recording, and gaps.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Interleaved samples at 44100 Hz, full scale 1.0.
struct Signal {
    std::vector<float> samples;
    int channels = 2;
    size_t frames() const { return samples.size() / (size_t)channels; }
    double seconds() const { return (double)frames() / 44100.0; }
};

// An entry of one of the game's archives decoded as the game's sound library
// decodes it (SFML), as floats.
Signal decodeArchiveEntry(const std::string& archive, const char* entry);

// The highest |sample| and the RMS of every channel together, over frames
// [from, to) (to = 0: the end), in dBFS (RMS of a full-scale sine: -3.01);
// -inf for digital silence.
double peakDbfs(const Signal& signal, size_t from = 0, size_t to = 0);
double rmsDbfs(const Signal& signal, size_t from = 0, size_t to = 0);

// The first frame where any channel reaches `threshold`, or frames() when none does.
size_t firstSoundingFrame(const Signal& signal, float threshold = 1e-4f);

// Where `known` (its first `length` frames, from frame `knownFrom`) best lies
// in `heard`, the channels summed, searched from frame 0 to maxLag: the lag
// (heard's frame that matches knownFrom), the normalised correlation there
// (1: the same waveform at any level) and the gain (heard's amplitude over
// known's, least squares).
struct Match {
    long lag = -1;
    double correlation = 0;
    double gain = 0;
};
Match locate(const Signal& heard, const Signal& known, size_t knownFrom, size_t length, size_t maxLag);
// The same, searched from heard's frame heardFrom to heardFrom + maxLag (the lag is still from frame 0).
Match locate(const Signal& heard, size_t heardFrom, const Signal& known, size_t knownFrom, size_t length,
             size_t maxLag);

// `known` followed through `heard` window by window (windowFrames each, from
// known's frame knownFrom for `frames`, the first found at firstLag): how far
// the stream fell behind at worst from one window to the next (a gap, in
// frames; a window heard early counts as none; one that matches poorly, as
// one holding the gap does, is passed over), the total it fell behind, and
// the worst window's correlation.
struct Followed {
    size_t longestJump = 0;
    long drift = 0;
    double worstCorrelation = 1;
    size_t windows = 0;
};
Followed follow(const Signal& heard, long firstLag, const Signal& known, size_t knownFrom, size_t frames,
                size_t windowFrames);

// Runs of frames, inside [from, to), where every channel stays below
// `threshold` for longer than minFrames: what a stream that starves leaves.
struct Gap {
    size_t at;
    size_t frames;
    double ms() const { return (double)frames * 1000.0 / 44100.0; }
};
std::vector<Gap> silentRuns(const Signal& signal, size_t from, size_t to, size_t minFrames, float threshold = 1e-4f);

// A recording as a Signal.
struct Recording;
Signal signalOf(const Recording& recording);
