// Benchmark frames: the game's own frame function, timed in process CPU time,
// its draws recorded, and right after it the bare loop's frame of the same draws.
#pragma once
#include "base/sfml_compat.h"
#include "bench/draw_record.h"

constexpr int sceneCapacity = 12;
constexpr int sceneNameBytes = 32;
constexpr int sceneFrameCapacity = 2000;
// Frames whose picture is kept, when a scene reaches them, to compare the bare loop's with.
constexpr int checkFrameCount = 2;
constexpr int checkFrames[checkFrameCount] = {10, 100};

// One measured scene; the bare figures are for the same frames drawn by the bare loop.
struct SceneRun {
    char name[sceneNameBytes];
    int scale;                          // the window's whole scale while measured
    int frames;
    double gameMs[sceneFrameCapacity];  // process CPU time of each frame, display included
    double bareMs[sceneFrameCapacity];
    double gameThreadMs, bareThreadMs;  // the main thread's share, all frames
    double gameRasterMs, bareRasterMs;  // the software GL's rasteriser threads' share, all frames
    long gameNews, gameMallocs;         // totals over the scene's frames (main thread)
    long gameMaxNews, gameMaxMallocs;   // the most in one frame
    long bareNews, bareMallocs;
    int framesAllocatingMore;           // frames in which the game allocated more than the bare loop drawing them
    RecordSummary drawn;
    int checkedFrames;                  // frames whose picture was compared with the bare loop's
    double differentPixels;             // the largest share of pixels that differed, 0..1
};

// Filled by the timing run, in scene order.
extern SceneRun sceneRuns[sceneCapacity];
extern int sceneRunCount;

// The software GL's floor for showing a frame at the window's size now: process
// CPU ms per frame of a clear and a display, and of a clear, one full-window
// draw of a 640 × 480 texture (nearest) and a display.
struct FillFloor {
    int scale;
    int frames;  // of each kind, alternating
    double clearMs, quadMs;
};
extern FillFloor fillFloor;

// Measures fillFloor in the window as it is; does nothing outside the timing run.
void measureFillFloor(int frames);

// The timing run's frames after loading that no scene measured (the walk from
// one scene to the next), at 1x: how many, and the slowest, in CPU ms, with the
// scene measured last before it. The first frame in the window the bench makes
// anew at 1x after a 3x scene is kept apart: the bench's own window, not the walk.
struct BetweenScenes {
    int frames;
    double worstMs;
    char after[sceneNameBytes];
    bool windowNew;           // set when the bench has just made the window anew
    double newWindowWorstMs;  // the slowest of those first frames
};
extern BetweenScenes betweenScenes;

// True in the timing run; the memory run only plays.
extern bool timingRun;

// Process CPU time (every thread: the game, the GL rasteriser, audio) and the calling thread's, in milliseconds.
double cpuNowMs();
double threadCpuNowMs();
// CPU time of the software GL's rasteriser threads ("llvmpipe-N"), from their schedstat, in milliseconds.
double rasteriserCpuMs();
// Seconds since the process started (from /proc/self/stat, 10 ms steps).
double secondsSinceProcessStart();

// Later frames are measured as scene `name` until endScene: each game frame,
// then the bare loop's frame of the same draws. Both do nothing outside the timing run.
void beginScene(const char* name);
void endScene();

// One game frame with these mouse events and the window focused. False when
// the window closed.
bool benchFrame(const InputEvent* events, int count);
bool benchFrame();

// A left click at (x, y): press and release in one frame.
bool benchClick(int x, int y);

InputEvent pressAt(int x, int y);
InputEvent releaseAt(int x, int y);
InputEvent moveTo(int x, int y);
