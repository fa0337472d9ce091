// The benchmark's figures: per-scene frame-time statistics and the printed table.
#pragma once
#include "bench/bench_scenes.h"
#include "bench/memory_map.h"
#include "bench/memory_owned.h"

struct FrameStats {
    double mean, median, p99, worst;  // milliseconds
};

// Over `count` samples (count ≥ 1); p99 is the nearest-rank 99th percentile.
FrameStats frameStats(const double* samples, int count);
// The index of the largest sample.
int worstFrameIndex(const double* samples, int count);

constexpr int memoryStepCapacity = 10;

// Run-wide figures printed under the table.
struct RunFigures {
    int memorySteps;                                 // steps of the memory run
    char memoryStepName[memoryStepCapacity][32];
    double memoryStepResidentMb[memoryStepCapacity]; // VmRSS after the step
    double memoryStepPeakMb[memoryStepCapacity];     // VmHWM after the step
    double titleSecondsLimited;    // memory run, the game's own 60 fps limit
    double titleCpuSeconds;        // memory run: process CPU time spent by the title's first frame
    double bareFirstFrameSeconds;  // the bare window's first frame, from its process start
    double bareFirstFrameCpuSeconds;
    double gameMemoryMb;           // VmHWM of the memory run
    double bareMemoryMb;           // VmHWM of a bare window with the font
    MemoryMap gameMap, bareMap;    // resident by mapping at the end of each memory run
    OwnedMemory owned;             // the game's own tables at the end of its run
    double audioDeviceMb;          // resident memory the sound device and its mixer add, measured alone
    int loadingFrames;             // memory run: each loading frame's stage and game-thread CPU ms
    int loadingStage[loadingFrameCapacity];
    double loadingCpuMs[loadingFrameCapacity];
};

// Prints the scene table, what each scene draws, the run-wide figures and the goals.
void printReport(const RunFigures& figures, const char* problem);
