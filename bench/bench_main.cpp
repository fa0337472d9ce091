// The frame-time benchmark: the game's scenes against a bare SFML loop, the
// start-up time, peak memory and the battle's allocations.
//
// Runs in the game's folder, which holds the data files:
//   hollowbench          the timing run, then the two memory runs as child processes, then the report
//   hollowbench memory   plays to the title and through the scenes; prints its peak memory and start-up time
//   hollowbench bare     the floor: a bare window with the game's fonts and sound device; prints its peak memory
//                        and start-up time
//   hollowbench start    the game to the title's first frame; prints its start-up time
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Err.hpp>

#include "app/frame.h"
#include "app/loading.h"
#include "audio/audio_objects.h"
#include "base/frame_state.h"
#include "base/language.h"
#include "base/sfml_compat.h"
#include "bench/alloc_count.h"
#include "bench/bench_frame.h"
#include "bench/bench_scenes.h"
#include "bench/bench_stats.h"
#include "bench/memory_map.h"
#include "bench/memory_owned.h"

// The walk through the game every run takes, in order.
struct WalkStep {
    const char* name;
    bool (*play)();
};

static const WalkStep walkSteps[] = {
    {"loading",      playLoading},
    {"title",        playTitle},
    {"start",        startFromTitle},
    {"opening talk", playOpeningTalk},
    {"battle",       playBattle},
    {"rank-up",      playRankUp},
    {"defeat",       playDefeat},
    {"ending",       playEnding},
};

// Resident and peak memory in megabytes (10^6 bytes) from /proc/self/status; -1 when unreadable.
struct MemoryNow {
    double residentMb;
    double peakMb;
};

static MemoryNow memoryNow()
{
    MemoryNow m{-1.0, -1.0};
    FILE* file = std::fopen("/proc/self/status", "r");
    if (file == nullptr) return m;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, file) != nullptr) {
        if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) m.residentMb = kb * 1024.0 / 1e6;
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) m.peakMb = kb * 1024.0 / 1e6;
    }
    std::fclose(file);
    return m;
}

// Plays every step; with `reportMemory`, prints the memory after each. False when a step failed.
static bool playAllScenes(bool reportMemory)
{
    for (const WalkStep& step : walkSteps) {
        bool ok = step.play();
        if (reportMemory) {
            MemoryNow m = memoryNow();
            std::printf("step=%s;rss_mb=%.3f;peak_mb=%.3f\n", step.name, m.residentMb, m.peakMb);
        }
        if (!ok) return false;
    }
    return true;
}

// Prints the resident memory by mapping, for the parent to read.
static void printMemoryMap()
{
    MemoryMap map;
    if (!readMemoryMap(map)) return;
    for (int k = 0; k < mapClassCount; k++) std::printf("map=%d;mb=%.3f\n", k, map.residentMb[k]);
    std::printf("map_anonymous_mb=%.3f\n", map.anonymousMb);
}

static int runMemoryMode()
{
    RenderObjects objects;
    startGame(objects);  // the game's own 60 fps limit until the title's first frame
    notingTextFaces = true;
    bool ok = playAllScenes(true);
    for (int i = 0; i < loadingFramesTimed; i++)
        std::printf("loading_frame=%d;cpu_ms=%.3f\n", loadingFrameStage[i], loadingFrameCpuMs[i]);
    // At the walk's end, where its peak is: the mappings first, as the glyph
    // pages' query below may make pages of its own.
    printMemoryMap();
    OwnedMemory owned = ownedMemory();
    for (int k = 0; k < ownedKindCount; k++) std::printf("own=%d;mb=%.3f\n", k, owned.mb[k]);
    for (int i = 0; i < owned.sizeCount; i++)
        std::printf("size=%ux%u;n=%d\n", owned.sizeWidth[i], owned.sizeHeight[i], owned.sizeTextures[i]);
    std::printf("peak_mb=%.3f title_s=%.3f title_cpu_s=%.3f ok=%d\n", memoryNow().peakMb, titleReachedSeconds,
                titleReachedCpuSeconds, ok ? 1 : 0);
    if (!ok) std::fprintf(stderr, "hollowbench memory: %s\n", sceneProblem);
    shutdownGame();
    return ok ? 0 : 1;
}

// The floor: a bare window that opens the sound device as the game does
// (openAudio, the game's own), loads the game's two fonts (loadFont, the
// game's own), plays a silent clip once through the game's pool of players,
// and draws the loading caption for 60 frames. The game's peak is measured
// against this one's.
static int runBareMode()
{
    sf::RenderWindow bare(videoModeOf({640, 480}), "Hollowmarch", sf::Style::Titlebar | sf::Style::Close);
    std::optional<AudioObjects> audio;
    openAudio(audio, stderr);
    sf::Font font, english;
    gameFont = &font;
    englishFont = &english;
    loadFont();
    // A tenth of a second of silence, played once, as the title plays its music:
    // SFML 3 opens its device only for a first player.
    static const std::int16_t silence[4410] = {};
    if (soundEffects != nullptr && loadSamples(soundEffects[0].buffer, silence, 4410, 1, 44100)) {
        std::snprintf(soundEffects[0].name, sizeof soundEffects[0].name, "silence");
        soundEffects[0].volume = 100;
        soundEffectCount = 1;
        playSound("silence");
    }
    sf::Text text = makeText(languageFont(), loadingCaption(), 21);
    text.setPosition({8, 440});
    noteTextFace(&languageFont(), 21);
    double firstFrameSeconds = -1.0, firstFrameCpuSeconds = -1.0;
    for (int frame = 0; frame < 60; frame++) {
        bare.clear(sf::Color::Black);
        bare.draw(text);
        bare.display();
        if (frame != 0) continue;
        firstFrameSeconds = secondsSinceProcessStart();
        firstFrameCpuSeconds = cpuNowMs() / 1000.0;
    }
    double peakMb = memoryNow().peakMb;
    printMemoryMap();
    // What the floor holds of the kinds the game's tables count (its glyph page, the silent clip).
    OwnedMemory owned = ownedMemory();
    double ownedMb = 0.0;
    for (int k = 0; k < ownedKindCount; k++) ownedMb += owned.mb[k];
    std::printf("floor_owned_mb=%.3f\n", ownedMb);
    std::printf("peak_mb=%.3f title_s=%.3f title_cpu_s=%.3f ok=%d\n", peakMb, firstFrameSeconds,
                firstFrameCpuSeconds, gameFontLoaded ? 1 : 0);
    return gameFontLoaded ? 0 : 1;
}

// Start-up alone: the game from its start to the title's first frame, at its own frame limit.
static int runStartMode()
{
    RenderObjects objects;
    startGame(objects);
    bool ok = playLoading() && benchFrame();
    std::printf("peak_mb=%.3f title_s=%.3f title_cpu_s=%.3f ok=%d\n", memoryNow().peakMb, secondsSinceProcessStart(),
                cpuNowMs() / 1000.0, ok ? 1 : 0);
    shutdownGame();
    return ok ? 0 : 1;
}

// What a memory run prints: its last line, and the breakdown lines before it.
struct ChildFigures {
    double peakMb;
    double titleSeconds;     // wall, process start to the first frame of the title (or of the bare window)
    double titleCpuSeconds;  // process CPU time by then
    MemoryMap map;           // at the end of its run
    OwnedMemory owned;       // the game's run only
    double floorOwnedMb;     // the floor only: what it holds of the kinds the game's tables count
};

// One breakdown line into `child`; false when `line` is none.
static bool readBreakdownLine(const char* line, ChildFigures& child)
{
    int k = 0, n = 0;
    unsigned w = 0, h = 0;
    double mb = 0.0;
    if (std::sscanf(line, "map=%d;mb=%lf", &k, &mb) == 2 && k >= 0 && k < mapClassCount) {
        child.map.residentMb[k] = mb;
        child.map.totalMb += mb;
        return true;
    }
    if (std::sscanf(line, "map_anonymous_mb=%lf", &mb) == 1) {
        child.map.anonymousMb = mb;
        return true;
    }
    if (std::sscanf(line, "floor_owned_mb=%lf", &mb) == 1) {
        child.floorOwnedMb = mb;
        return true;
    }
    if (std::sscanf(line, "own=%d;mb=%lf", &k, &mb) == 2 && k >= 0 && k < ownedKindCount) {
        child.owned.mb[k] = mb;
        return true;
    }
    OwnedMemory& o = child.owned;
    if (std::sscanf(line, "size=%ux%u;n=%d", &w, &h, &n) == 3 && o.sizeCount < textureSizeCapacity) {
        o.sizeWidth[o.sizeCount] = w;
        o.sizeHeight[o.sizeCount] = h;
        o.sizeTextures[o.sizeCount++] = n;
        return true;
    }
    return false;
}

// Runs this program again with `mode` and reads its "peak_mb=… title_s=… title_cpu_s=…"
// line and, into `figures`, its "step=…;rss_mb=…;peak_mb=…" lines.
static bool runChild(const char* mode, ChildFigures& child, RunFigures& figures)
{
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return false;
    self[n] = '\0';
    char command[4200];
    std::snprintf(command, sizeof command, "'%s' %s", self, mode);
    std::fflush(stdout);
    FILE* output = popen(command, "r");
    if (output == nullptr) return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof line, output) != nullptr) {
        int k = figures.memorySteps;
        if (readBreakdownLine(line, child)) continue;
        int stage = 0;
        double ms = 0.0;
        if (std::sscanf(line, "loading_frame=%d;cpu_ms=%lf", &stage, &ms) == 2) {
            if (figures.loadingFrames < loadingFrameCapacity) {
                figures.loadingStage[figures.loadingFrames] = stage;
                figures.loadingCpuMs[figures.loadingFrames++] = ms;
            }
            continue;
        }
        if (k < memoryStepCapacity && std::sscanf(line, "step=%31[^;];rss_mb=%lf;peak_mb=%lf", figures.memoryStepName[k],
                                                  &figures.memoryStepResidentMb[k], &figures.memoryStepPeakMb[k]) == 3)
            figures.memorySteps++;
        else if (std::sscanf(line, "peak_mb=%lf title_s=%lf title_cpu_s=%lf", &child.peakMb, &child.titleSeconds,
                             &child.titleCpuSeconds) == 3)
            found = true;
    }
    return pclose(output) == 0 && found;
}

// The index of the run whose `field` is the median of the startRuns (an odd number).
static int medianRun(const ChildFigures* runs, double ChildFigures::*field)
{
    for (int i = 0; i < startRuns; i++) {
        int below = 0, same = 0;
        for (int k = 0; k < startRuns; k++) {
            below += runs[k].*field < runs[i].*field ? 1 : 0;
            same += runs[k].*field == runs[i].*field ? 1 : 0;
        }
        if (below <= startRuns / 2 && below + same > startRuns / 2) return i;
    }
    return 0;
}

static int runTimingMode()
{
    timingRun = true;
    {
        RenderObjects objects;
        startGame(objects);
        window->setFramerateLimit(0);  // frames as fast as the machine draws them
        initDrawRecord(&screen);
        startAllocCounting();
        bool ok = playAllScenes(false);
        stopAllocCounting();
        shutdownGame();
        if (!ok) {
            std::fprintf(stderr, "hollowbench: the walk through the game stopped: %s\n", sceneProblem);
            return 1;
        }
    }
    RunFigures figures{};
    RunFigures ignored{};
    ChildFigures game{};
    if (!runChild("memory", game, figures)) {
        std::fprintf(stderr, "hollowbench: the memory run failed\n");
        return 1;
    }
    // Start-up is noisy on a shared machine: the game's start and the floor's, each startRuns
    // times, their medians reported; the floor's peak and mappings are those of its median run.
    ChildFigures starts[startRuns]{}, floors[startRuns]{};
    for (int i = 0; i < startRuns; i++) {
        if (!runChild("start", starts[i], ignored) || !runChild("bare", floors[i], ignored)) {
            std::fprintf(stderr, "hollowbench: a start-up run failed\n");
            return 1;
        }
        figures.titleSecondsEach[i] = starts[i].titleSeconds;
        figures.bareFirstFrameEach[i] = floors[i].titleSeconds;
    }
    const ChildFigures& start = starts[medianRun(starts, &ChildFigures::titleSeconds)];
    const ChildFigures& bareStart = floors[medianRun(floors, &ChildFigures::titleSeconds)];
    const ChildFigures& bare = floors[medianRun(floors, &ChildFigures::peakMb)];
    figures.gameMemoryMb = game.peakMb;
    figures.titleSecondsLimited = start.titleSeconds;
    figures.titleCpuSeconds = start.titleCpuSeconds;
    figures.bareMemoryMb = bare.peakMb;
    figures.bareFirstFrameSeconds = bareStart.titleSeconds;
    figures.bareFirstFrameCpuSeconds = bareStart.titleCpuSeconds;
    figures.gameMap = game.map;
    figures.bareMap = bare.map;
    figures.owned = game.owned;
    figures.floorOwnedMb = bare.floorOwnedMb;
    printReport(figures, sceneProblem);
    return 0;
}

// Every run, the timing run and each child alike, starts with an empty shader
// cache of its own, as the game's first start after an install or a driver
// update does: the software GL keeps the shaders it compiled on disk
// (~/.cache/mesa_shader_cache*), and a run that found them there would take
// its first frames and its peak memory from whatever an earlier run left.
// HOLLOW_BENCH_SHADER_CACHE=keep leaves the cache as the machine has it.
static char shaderCacheDir[64] = "";

static void removeShaderCache()
{
    std::error_code ignored;
    if (shaderCacheDir[0] != '\0') std::filesystem::remove_all(shaderCacheDir, ignored);
}

static void useEmptyShaderCache()
{
    const char* keep = std::getenv("HOLLOW_BENCH_SHADER_CACHE");
    if (keep != nullptr && std::strcmp(keep, "keep") == 0) return;
    std::snprintf(shaderCacheDir, sizeof shaderCacheDir, "/tmp/hollowbench-shaders.XXXXXX");
    if (mkdtemp(shaderCacheDir) == nullptr) {
        shaderCacheDir[0] = '\0';
        return;
    }
    setenv("MESA_SHADER_CACHE_DIR", shaderCacheDir, 1);
    std::atexit(removeShaderCache);
}

int main(int argc, char** argv)
{
    if (std::getenv("DISPLAY") == nullptr) {
        std::fputs("hollowbench: no display (run it through make bench, which starts Xvfb)\n", stderr);
        return 1;
    }
    sf::err().rdbuf(nullptr);
    useEmptyShaderCache();
    if (argc > 1 && std::strcmp(argv[1], "memory") == 0) return runMemoryMode();
    if (argc > 1 && std::strcmp(argv[1], "bare") == 0) return runBareMode();
    if (argc > 1 && std::strcmp(argv[1], "start") == 0) return runStartMode();
    return runTimingMode();
}
