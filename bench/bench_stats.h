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
// The game's start and the floor's are each run this many times (odd), and their medians reported.
constexpr int startRuns = 5;

// Run-wide figures printed under the table.
struct RunFigures {
    int memorySteps;                                 // steps of the memory run
    char memoryStepName[memoryStepCapacity][32];
    double memoryStepResidentMb[memoryStepCapacity]; // VmRSS after the step
    double memoryStepPeakMb[memoryStepCapacity];     // VmHWM after the step
    double titleSecondsLimited;    // the median start, at the game's own 60 fps limit
    double titleCpuSeconds;        // that start's process CPU time spent by the title's first frame
    double bareFirstFrameSeconds;  // the floor's median first frame, from its process start
    double bareFirstFrameCpuSeconds;
    double titleSecondsEach[startRuns], bareFirstFrameEach[startRuns];  // every start
    double gameMemoryMb;           // VmHWM of the memory run
    double bareMemoryMb;           // VmHWM of the floor: a bare window with the game's fonts and sound device
    MemoryMap gameMap, bareMap;    // resident by mapping at the end of each memory run
    OwnedMemory owned;             // the game's own tables at the end of its run
    double floorOwnedMb;           // what the floor holds of the kinds the game's tables count
    int loadingFrames;             // memory run: each loading frame's stage and game-thread CPU ms
    int loadingStage[loadingFrameCapacity];
    double loadingCpuMs[loadingFrameCapacity];
};

// Prints the scene table, what each scene draws, the run-wide figures and the goals.
void printReport(const RunFigures& figures, const char* problem);
