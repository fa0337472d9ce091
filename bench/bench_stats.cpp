// The benchmark's figures: per-scene frame-time statistics and the printed table.
#include "bench/bench_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "bench/bench_frame.h"
#include "bench/memory_report.h"

// Goals: a scene costs at most this many times the bare loop, and so on.
static const double ratioGoal = 1.25;
// Compared with the process CPU time of a frame, not wall time. Both the 1x scenes after loading
// and the frames between scenes are held to it.
static const double worstFrameGoalMs = 25.0;
static const double titleGoalSeconds = 0.1;  // above the floor: the loading frames at 60 fps and a bare first frame
static const double restGoalMb = 4.0;  // the game's peak above the floor's, less the game's data
static const double scaleStepGoalMs = 1.0;  // a scaled frame's CPU time above the same scene's 1x frame

// Needs at least one sample, which is why the callers skip runs with no frames before calling.
// Samples past sceneFrameCapacity are ignored, and the caller's array keeps its order because the
// sort works on a copy.
FrameStats frameStats(const double* samples, int count)
{
    // Static, so the array takes no stack space. Each call overwrites it, so two calls must not
    // overlap; the results leave by value.
    static double sorted[sceneFrameCapacity];
    int n = count < sceneFrameCapacity ? count : sceneFrameCapacity;
    std::copy(samples, samples + n, sorted);
    std::sort(sorted, sorted + n);
    double sum = 0.0;
    for (int i = 0; i < n; i++) sum += sorted[i];
    FrameStats s;
    s.mean = sum / n;
    // An even count has no middle sample, so the two around the middle are averaged: 300 samples
    // use indices 149 and 150, while 301 use index 150 alone.
    s.median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
    // Ranks count from 1 and indices from 0: 300 samples give rank 297 and index 296, leaving
    // three samples above it. Below 100 samples the rank equals the count, so p99 and worst are
    // the same figure.
    int rank = (int)std::ceil(0.99 * n);
    s.p99 = sorted[rank > 0 ? rank - 1 : 0];
    s.worst = sorted[n - 1];
    return s;
}

// The strict comparison keeps the earliest frame when several tie. The result counts from 0 at the
// scene's first measured frame.
int worstFrameIndex(const double* samples, int count)
{
    int worst = 0;
    for (int i = 1; i < count; i++)
        if (samples[i] > samples[worst]) worst = i;
    return worst;
}

static const char* verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// The last two columns divide the summary figures, so the median column is a ratio of two medians
// and not the median of per-frame ratios.
static void printSceneTable()
{
    std::printf("CPU time per frame, ms (process CPU time around the whole frame, display included)\n\n");
    std::printf("%-13s %6s | %28s | %28s | %13s\n", "", "", "game", "bare SFML loop", "game / bare");
    std::printf("%-13s %6s | %6s %6s %6s %6s | %6s %6s %6s %6s | %6s %6s\n", "scene", "frames", "mean", "median",
                "p99", "worst", "mean", "median", "p99", "worst", "mean", "median");
    for (int i = 0; i < sceneRunCount; i++) {
        const SceneRun& run = sceneRuns[i];
        // A run without frames would divide by zero in frameStats.
        if (run.frames < 1) continue;
        FrameStats g = frameStats(run.gameMs, run.frames);
        FrameStats b = frameStats(run.bareMs, run.frames);
        std::printf("%-13s %6d | %6.2f %6.2f %6.2f %6.2f | %6.2f %6.2f %6.2f %6.2f | %6.2f %6.2f\n", run.name, run.frames,
                    g.mean, g.median, g.p99, g.worst, b.mean, b.median, b.p99, b.worst, g.mean / b.mean,
                    g.median / b.median);
    }
}

// The counters in a run are totals over its frames and are divided by the frame count here. The
// texture count is printed as it stands, since it is the number of distinct textures in the scene,
// and so are the worst frame's index and the highest count of operator new.
static void printDrawTable()
{
    std::printf("\nWhat each frame draws (means), and heap allocations per frame on the main thread\n\n");
    std::printf("%-13s %7s %6s %8s %7s %5s | %20s | %20s | %23s | %15s\n", "", "", "", "", "", "worst",
                "game CPU ms by thread", "bare CPU ms by thread", "game allocations", "bare allocs");
    std::printf("%-13s %7s %6s %8s %7s %5s | %6s %6s %6s | %6s %6s %6s | %7s %7s %7s | %7s %7s\n", "scene", "sprites",
                "texts", "textures", "record", "frame", "main", "raster", "other", "main", "raster", "other", "new",
                "new max", "malloc", "new", "malloc");
    for (int i = 0; i < sceneRunCount; i++) {
        const SceneRun& run = sceneRuns[i];
        if (run.frames < 1) continue;
        // A double, so that whole-number totals divided by it keep their fraction: 450 sprites
        // over 300 frames print as 1.5.
        double f = run.frames;
        // Process CPU time summed over the frames. Taking the main and raster threads' totals away
        // leaves what the remaining threads used: 10 ms in all with 6 on main and 3 on raster puts
        // 1 ms under "other".
        double gameAll = 0.0, bareAll = 0.0;
        for (int k = 0; k < run.frames; k++) {
            gameAll += run.gameMs[k];
            bareAll += run.bareMs[k];
        }
        std::printf("%-13s %7.1f %6.1f %8d %5.3fms %5d | %6.2f %6.2f %6.2f | %6.2f %6.2f %6.2f | %7.1f %7ld %7.1f | %7.1f %7.1f\n",
                    run.name, run.drawn.sprites / f, run.drawn.texts / f, run.drawn.textures, run.drawn.recordMs / f,
                    worstFrameIndex(run.gameMs, run.frames), run.gameThreadMs / f, run.gameRasterMs / f,
                    (gameAll - run.gameThreadMs - run.gameRasterMs) / f, run.bareThreadMs / f, run.bareRasterMs / f,
                    (bareAll - run.bareThreadMs - run.bareRasterMs) / f, run.gameNews / f, run.gameMaxNews,
                    run.gameMallocs / f, run.bareNews / f, run.bareMallocs / f);
        // The difference is kept as a fraction, so 0.02 prints as 2.000%. A high figure means the
        // bare loop did not draw the same picture, and the ratios then compare unlike work.
        std::printf("%13s   the bare loop's picture of %d frame(s) differed from the game's in %.3f%% of the pixels\n", "",
                    run.checkedFrames, 100.0 * run.differentPixels);
        // Printed only when some draw had no replay. The bare loop then did less than the game,
        // which pushes the game / bare ratio up.
        if (run.drawn.otherDrawables + run.drawn.otherTargets + run.drawn.refused > 0)
            std::printf("%13s   not replayed: %d other drawables, %d draws onto other targets, %d refused\n", "",
                        run.drawn.otherDrawables, run.drawn.otherTargets, run.drawn.refused);
    }
}

// Each scaled scene against the same scene at 1x and against the bare loop
// drawing its frame in the same big window; returns the largest mean cost
// above the 1x frame (-1e10 when no scene was scaled).
static double printScaleSteps()
{
    // Lies below any real difference, so the first scaled scene replaces it. printReport tests
    // against -1e9 to tell that no scene was compared.
    double worst = -1e10;
    bool header = false;
    for (int i = 0; i < sceneRunCount; i++) {
        const SceneRun& scaled = sceneRuns[i];
        if (scaled.scale <= 1 || scaled.frames < 1) continue;
        const SceneRun* one = nullptr;
        // The partner is the 1x run whose whole name starts the scaled name and is followed by a
        // space: "battle 3x" finds "battle". The space test is reached only after the prefix
        // matched, so its index stays inside the scaled name. If several runs match, the last one
        // is used.
        for (int k = 0; k < sceneRunCount; k++)
            if (sceneRuns[k].scale == 1 && std::strncmp(sceneRuns[k].name, scaled.name, std::strlen(sceneRuns[k].name)) == 0 &&
                scaled.name[std::strlen(sceneRuns[k].name)] == ' ')
                one = &sceneRuns[k];
        // A scaled scene without a measured partner gets no row and has no say in the returned
        // figure.
        if (one == nullptr || one->frames < 1) continue;
        if (!header) {
            std::printf("\nThe scale step, CPU ms per frame (means)\n\n");
            std::printf("%-13s | %8s %8s %8s | %10s %10s\n", "scene", "1x game", "game", "bare", "above 1x", "above bare");
            header = true;
        }
        double oneMs = frameStats(one->gameMs, one->frames).mean;
        double gameMs = frameStats(scaled.gameMs, scaled.frames).mean;
        double bareMs = frameStats(scaled.bareMs, scaled.frames).mean;
        std::printf("%-13s | %8.2f %8.2f %8.2f | %10.2f %10.2f\n", scaled.name, oneMs, gameMs, bareMs, gameMs - oneMs,
                    gameMs - bareMs);
        if (gameMs - oneMs > worst) worst = gameMs - oneMs;
    }
    if (header)
        std::printf("  \"above bare\" is the frame canvas and its scaled draw alone: the bare loop draws the same frame\n"
                    "  straight into the same window, unscaled; \"above 1x\" adds the larger window's clear and display.\n");
    // The fill floor is measured apart from the scenes, so it prints even when the table above is
    // empty. Both of its means include clear and display, and their difference leaves the fill: 5
    // ms less 2 ms is 3 ms.
    if (fillFloor.frames > 0)
        std::printf("The software GL's floor at %dx, CPU ms per frame over %d frames: clear and display %.2f; clear, one\n"
                    "  full-window draw of a 640 x 480 texture and display %.2f; the textured fill alone %.2f\n",
                    fillFloor.scale, fillFloor.frames, fillFloor.clearMs, fillFloor.quadMs, fillFloor.quadMs - fillFloor.clearMs);
    return worst;
}

// The loading frames whose own work took longer than a 60 fps frame: what
// keeps the title's first frame from its floor.
static void printLoadingOverruns(const RunFigures& figures)
{
    // About 16.7 ms, the time one frame has at the game's frame limit.
    const double frameMs = 1000.0 / 60.0;
    double over = 0.0, all = 0.0;
    std::printf("  loading frames whose game-thread CPU passed a 60 fps frame (%.1f ms):", frameMs);
    int shown = 0;
    for (int i = 0; i < figures.loadingFrames; i++) {
        all += figures.loadingCpuMs[i];
        if (figures.loadingCpuMs[i] <= frameMs) continue;
        // Only the part beyond the frame counts, since the rest fits in the wait for the next
        // frame anyway: a 20 ms frame adds about 3.3 ms. The other sum takes in every loading
        // frame whole.
        over += figures.loadingCpuMs[i] - frameMs;
        std::printf("%s stage %d %.1f ms", shown++ == 0 ? "" : ",", figures.loadingStage[i], figures.loadingCpuMs[i]);
    }
    if (shown == 0) std::printf(" none");
    std::printf("\n    together %.0f ms past their frames; all %d loading frames %.0f ms of game-thread CPU\n", over,
                figures.loadingFrames, all);
}

// One pass over the runs gathers the worst figures and finds the battle; the text and the goals
// below draw on them. Goals are judged only in the printed text, so a missed one changes nothing
// for the caller.
void printReport(const RunFigures& figures, const char* problem)
{
    printSceneTable();
    printDrawTable();

    double worstRatio = 0.0, worstFrame = 0.0, worstLaterRatio = 0.0;
    const char* worstRatioScene = "";
    const char* worstLaterRatioScene = "";
    const char* worstFrameScene = "";
    const SceneRun* battle = nullptr;
    for (int i = 0; i < sceneRunCount; i++) {
        const SceneRun& run = sceneRuns[i];
        if (run.frames < 1) continue;
        // An exact match, so "battle 3x" is not taken. The pointer stays null when the battle has
        // no frames, and each later use has to allow for that.
        if (std::strcmp(run.name, "battle") == 0) battle = &run;
        FrameStats g = frameStats(run.gameMs, run.frames);
        FrameStats b = frameStats(run.bareMs, run.frames);
        if (run.scale > 1) continue;  // the scaled scenes have a goal of their own
        // Two maxima are kept: this one includes loading and decides the goal, the next leaves
        // loading out and is printed beside it.
        if (g.mean / b.mean > worstRatio) {
            worstRatio = g.mean / b.mean;
            worstRatioScene = run.name;
        }
        if (std::strcmp(run.name, "loading") != 0 && g.mean / b.mean > worstLaterRatio) {
            worstLaterRatio = g.mean / b.mean;
            worstLaterRatioScene = run.name;
        }
        // Loading frames are left out because their stages may overrun a frame;
        // printLoadingOverruns lists those instead.
        if (std::strcmp(run.name, "loading") != 0 && g.worst > worstFrame) {
            worstFrame = g.worst;
            worstFrameScene = run.name;
        }
    }
    double battleNews = battle != nullptr ? (double)battle->gameNews / battle->frames : -1.0;
    double battleMallocs = battle != nullptr ? (double)battle->gameMallocs / battle->frames : -1.0;

    // Relies on loading being the first scene run. The count in figures belongs to the memory run
    // and is not used for the title's floor.
    int loadingFrames = sceneRunCount > 0 ? sceneRuns[0].frames : 0;
    std::printf("\nStart to the title's first frame: %.2f s (%.2f s of CPU), the median of %d starts at the game's 60 fps\n"
                "  limit (each:", figures.titleSecondsLimited, figures.titleCpuSeconds, startRuns);
    for (int i = 0; i < startRuns; i++) std::printf(" %.2f", figures.titleSecondsEach[i]);
    std::printf("), under which its %d loading frames alone take at least %.2f s; the floor to its\n"
                "  first frame: %.2f s (%.2f s of CPU), the median of %d (each:",
                loadingFrames, loadingFrames / 60.0, figures.bareFirstFrameSeconds, figures.bareFirstFrameCpuSeconds,
                startRuns);
    for (int i = 0; i < startRuns; i++) std::printf(" %.2f", figures.bareFirstFrameEach[i]);
    std::printf(")\n");
    printLoadingOverruns(figures);
    std::printf("Frames between the measured scenes after loading, at 1x (the walk from one to the next): %d,\n"
                "  the slowest %.2f ms of CPU (after %s); the first frame in the window made anew after a 3x\n"
                "  scene, the bench's own switch, is left out of the goal: at most %.2f ms\n",
                betweenScenes.frames, betweenScenes.worstMs, betweenScenes.after, betweenScenes.newWindowWorstMs);
    double gameData = gameDataMb(figures);
    // What neither the bare window nor the game's own tables account for: a peak of 60 MB over a
    // floor of 40 with 15 MB of data leaves 5, which misses the goal of 4.
    double rest = figures.gameMemoryMb - figures.bareMemoryMb - gameData;
    std::printf("Peak resident memory (VmHWM), MB:\n");
    std::printf("  %-34s %6.1f\n", "the game's peak", figures.gameMemoryMb);
    std::printf("  %-34s %6.1f  (a bare window with the game's two fonts and sound device, a silent clip played)\n",
                "the floor's peak", figures.bareMemoryMb);
    std::printf("  %-34s %6.1f  (the game's own tables, below, less what the floor holds of the same kinds)\n",
                "the game's data", gameData);
    std::printf("  %-34s %6.1f  (the game's peak less the floor's and the game's data)\n", "the rest", rest);
    std::printf("  the game's resident / peak MB after each step:");
    for (int i = 0; i < figures.memorySteps; i++)
        std::printf("%s %s %.1f / %.1f", i == 0 ? "" : ",", figures.memoryStepName[i], figures.memoryStepResidentMb[i],
                    figures.memoryStepPeakMb[i]);
    std::printf("\n");
    printMemoryBreakdown(figures);
    if (battle != nullptr)
        std::printf("Battle allocations per frame: %.2f operator new (most %ld), %.2f heap blocks in all (most %ld); bare loop %.2f and %.2f\n",
                    battleNews, battle->gameMaxNews, battleMallocs, battle->gameMaxMallocs,
                    (double)battle->bareNews / battle->frames, (double)battle->bareMallocs / battle->frames);

    // Called before the goals because it prints its own table and also returns the figure the last
    // goal is judged by.
    double worstStep = printScaleSteps();

    std::printf("\nGoals\n");
    std::printf("  every scene at most %.2f x bare:     %-6s (highest %.2f, %s; after loading %.2f, %s)\n", ratioGoal,
                verdict(worstRatio <= ratioGoal), worstRatio, worstRatioScene, worstLaterRatio, worstLaterRatioScene);
    // Stands outside the block below because worstFrameScene may point into it until the goal line
    // is printed. A name too long for it is cut off.
    static char betweenName[64];
    if (betweenScenes.worstMs > worstFrame) {
        worstFrame = betweenScenes.worstMs;
        std::snprintf(betweenName, sizeof betweenName, "between scenes, after %s", betweenScenes.after);
        worstFrameScene = betweenName;
    }
    std::printf("  no frame over %.0f ms after loading:  %-6s (worst %.2f ms, %s)\n", worstFrameGoalMs,
                verdict(worstFrame <= worstFrameGoalMs), worstFrame, worstFrameScene);
    // The frame limit holds each loading frame to a sixtieth of a second: 48 of them take 0.80 s,
    // and a bare first frame of 0.10 s makes the floor 0.90 s, so a start of up to 1.00 s meets
    // the goal.
    double titleFloor = loadingFrames / 60.0 + figures.bareFirstFrameSeconds;
    std::printf("  title within %.1f s of its floor:     %-6s (%.2f s at the frame limit, floor %.2f s: %d loading frames\n"
                "      at 60 fps and the floor's first frame)\n",
                titleGoalSeconds,
                verdict(figures.titleSecondsLimited >= 0 && figures.bareFirstFrameSeconds >= 0 &&
                        figures.titleSecondsLimited <= titleFloor + titleGoalSeconds),
                figures.titleSecondsLimited, titleFloor, loadingFrames);
    std::printf("  the rest at most %.0f MB:              %-6s (%.1f MB: the peak %.1f above the floor's, less the\n"
                "      game's data %.1f)\n",
                restGoalMb, verdict(rest <= restGoalMb), rest, figures.gameMemoryMb - figures.bareMemoryMb, gameData);
    double bareNews = battle != nullptr ? (double)battle->bareNews / battle->frames : -1.0;
    double bareMallocs = battle != nullptr ? (double)battle->bareMallocs / battle->frames : -1.0;
    // The goal counts frames and not the mean, so a single allocating frame among 600 misses it.
    // Without a battle the count is -1, which also reads as missed, although the two differences
    // printed beside it come out as 0.
    int allocatingFrames = battle != nullptr ? battle->framesAllocatingMore : -1;
    std::printf("  no allocation per frame in battle:   %-6s (%d of %d frames allocate beyond the bare loop drawing them;\n"
                "      per frame %.2f operator new and %.2f heap blocks beyond the %.2f and %.2f SFML makes for the same draws)\n",
                verdict(allocatingFrames == 0), allocatingFrames, battle != nullptr ? battle->frames : 0,
                battleNews - bareNews, battleMallocs - bareMallocs, bareNews, bareMallocs);
    // The lower bound turns the "no scaled scene" value into a miss; without it, -1e10 would pass
    // as a very cheap step.
    std::printf("  3x frame at most %.0f ms above 1x:     %-6s (most %.2f ms)\n", scaleStepGoalMs,
                verdict(worstStep >= -1e9 && worstStep <= scaleStepGoalMs), worstStep);
    // Comes last, so the figures gathered before the walk went wrong are still printed.
    if (problem != nullptr && problem[0] != '\0') std::printf("\nThe walk through the game went wrong: %s\n", problem);
}
