// Benchmark frames: the game's own frame function, timed in process CPU time,
// its draws recorded, and right after it the bare loop's frame of the same draws.
#include "bench/bench_frame.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <unistd.h>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundSource.hpp>
#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/display.h"
#include "app/frame.h"
#include "app/loading.h"
#include "audio/music.h"
#include "audio/sound.h"
#include "base/frame_state.h"
#include "bench/alloc_count.h"

// Each measured game frame is played and its draws are then repeated by a plain loop, so both
// times land under the same index of one SceneRun. beginScene points measuring at the next entry,
// benchFrame adds to it, and endScene stores the draw summary and clears the pointer; while it is
// null, frames are played without figures. Clocks and counters are running totals, so a frame's
// figure is the difference between two readings.
SceneRun sceneRuns[sceneCapacity];
int sceneRunCount = 0;
bool timingRun = false;
FillFloor fillFloor = {0, 0, 0.0, 0.0};

static SceneRun* measuring = nullptr;

// What the window's back buffer holds after a display (the software GL keeps it).
static sf::Image windowPicture()
{
    sf::Texture texture;
    if (!resizeTexture(texture, window->getSize())) return sf::Image();
    texture.update(*window);
    return texture.copyToImage();
}

static bool isCheckFrame(int frame)
{
    for (int i = 0; i < checkFrameCount; i++)
        if (checkFrames[i] == frame) return true;
    return false;
}

// The share of the game picture's pixels that differ from the bare loop's
// (1 when the sizes differ). Scaled, the game shows each pixel the bare loop
// drew in the window's top-left 640 × 480 as an s × s block of the picture.
static double pixelDifference(const sf::Image& game, const sf::Image& bare)
{
    if (game.getSize() != bare.getSize() || game.getSize().x == 0) return 1.0;
    const DisplayLayout& l = displayLayout;
    const int s = l.scale > 1 ? l.scale : 1;
    const int width = (int)game.getSize().x, height = (int)game.getSize().y;
    // At scale 1 the whole window is compared and the layout's offsets are ignored; scaled, only
    // the game's area counts and the border is left out.
    const int left = s > 1 ? l.left : 0, top = s > 1 ? l.top : 0;
    const int across = s > 1 ? l.width : width, down = s > 1 ? l.height : height;
    const std::uint8_t* p = game.getPixelsPtr();
    const std::uint8_t* q = bare.getPixelsPtr();
    long different = 0;
    for (int y = 0; y < down; y++)
        for (int x = 0; x < across; x++) {
            const std::uint8_t* a = p + 4 * ((long)(top + y) * width + left + x);
            // Whole division maps a block back to its source pixel: at scale 2, columns 4 and 5
            // both compare with the bare loop's column 2. Alpha is not compared.
            const std::uint8_t* b = q + 4 * ((long)(y / s) * width + x / s);
            if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) different++;
        }
    return (double)different / ((double)across * down);
}

// Adds up all threads, so it can run faster than the wall clock, while time spent asleep adds
// nothing.
double cpuNowMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

double threadCpuNowMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

// Walks the process's threads, picks the rasteriser's by name and adds up the first schedstat
// number, the nanoseconds spent running. A thread that cannot be read is skipped; without a thread
// list the result is 0.
double rasteriserCpuMs()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return 0.0;
    double ms = 0.0;
    while (dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        char path[300], name[32] = "";
        std::snprintf(path, sizeof path, "/proc/self/task/%s/comm", entry->d_name);
        FILE* file = std::fopen(path, "r");
        if (file == nullptr) continue;
        bool read = std::fgets(name, sizeof name, file) != nullptr;
        std::fclose(file);
        if (!read || std::strncmp(name, "llvmpipe", 8) != 0) continue;
        std::snprintf(path, sizeof path, "/proc/self/task/%s/schedstat", entry->d_name);
        file = std::fopen(path, "r");
        if (file == nullptr) continue;
        unsigned long long ns = 0;
        if (std::fscanf(file, "%llu", &ns) == 1) ms += (double)ns / 1e6;
        std::fclose(file);
    }
    closedir(tasks);
    return ms;
}

double secondsSinceProcessStart()
{
    FILE* file = std::fopen("/proc/self/stat", "r");
    if (file == nullptr) return -1.0;
    char text[1024];
    size_t n = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[n] = '\0';
    // Field 22 (starttime, clock ticks after boot); the name in field 2 may hold spaces, so count after its ')'.
    const char* p = std::strrchr(text, ')');
    if (p == nullptr) return -1.0;
    unsigned long long startTicks = 0;
    // Counting starts just behind the bracket that ends field 2; the twentieth space makes it 22
    // and leaves p on the first digit of starttime.
    int field = 2;
    for (p++; *p != '\0' && field < 22; p++)
        if (*p == ' ') field++;
    if (std::sscanf(p, "%llu", &startTicks) != 1) return -1.0;
    timespec now;
    // starttime counts from boot, so this clock must too. With 100 ticks a second, 12345 ticks
    // mean a start 123.45 s after boot.
    clock_gettime(CLOCK_BOOTTIME, &now);
    double nowSeconds = (double)now.tv_sec + (double)now.tv_nsec / 1e9;
    return nowSeconds - (double)startTicks / (double)sysconf(_SC_CLK_TCK);
}

void beginScene(const char* name)
{
    if (!timingRun || sceneRunCount >= sceneCapacity) return;
    measuring = &sceneRuns[sceneRunCount++];
    std::memset(measuring, 0, sizeof *measuring);
    std::snprintf(measuring->name, sizeof measuring->name, "%s", name);
    measuring->scale = displayLayout.scale;
    clearDrawRecord();
}

void endScene()
{
    if (measuring == nullptr) return;
    measuring->drawn = drawRecordSummary();
    measuring = nullptr;
}

// The game's sounds hold still while the bare loop draws, so their decoding
// and mixing are not charged to it; they go on from where they were.
static bool musicHeld = false;
static sf::Sound* heldChannels[soundChannelCount];
static int heldChannelCount = 0;

// Remembers only what was really playing, so releaseGameSounds does not start sounds that were
// paused or finished. The channels must stay in place until then, as pointers to them are kept.
static void holdGameSounds()
{
    musicHeld = musicPlayer != nullptr && musicPlayer->getStatus() == sf::SoundSource::Status::Playing;
    if (musicHeld) musicPlayer->pause();
    heldChannelCount = 0;
    for (int c = 0; c < soundChannelCount && soundChannels != nullptr; c++) {
        std::optional<sf::Sound>& channel = soundChannels[c];
        if (!channel || channel->getStatus() != sf::SoundSource::Status::Playing) continue;
        channel->pause();
        heldChannels[heldChannelCount++] = &*channel;
    }
}

static void releaseGameSounds()
{
    if (musicHeld) musicPlayer->play();
    for (int i = 0; i < heldChannelCount; i++) heldChannels[i]->play();
    musicHeld = false;
    heldChannelCount = 0;
}

// The bare loop's frame for the game frame just recorded, measured the same
// way; returns its allocations.
static AllocCounts runBareFrame(SceneRun& run, int frame)
{
    // Preparation and pausing come before the first reading, and the sounds resume after the last,
    // so neither is charged to the bare loop.
    prepareBareFrame();
    holdGameSounds();
    // Reading /proc opens files and may allocate, so it stays outside the allocation counts and
    // both clocks.
    double rasterStart = rasteriserCpuMs();
    AllocCounts before = allocCounts();
    double threadStart = threadCpuNowMs();
    double start = cpuNowMs();
    drawBareFrame(*window);
    run.bareMs[frame] = cpuNowMs() - start;
    run.bareThreadMs += threadCpuNowMs() - threadStart;
    AllocCounts after = allocCounts();
    run.bareRasterMs += rasteriserCpuMs() - rasterStart;
    releaseGameSounds();
    run.bareNews += after.news - before.news;
    run.bareMallocs += after.mallocs - before.mallocs;
    return {after.news - before.news, after.mallocs - before.mallocs};
}

BetweenScenes betweenScenes{};

// A frame outside the measured scenes: the walk's way from one to the next. In
// the timing run after loading, at the window's 1x, its CPU time is kept too,
// so that no frame the player meets on the way escapes the frame-time goal.
static bool unmeasuredFrame(const FrameInput& input)
{
    if (!timingRun || scene == sceneLoading || loadStage < loadStageCount || displayLayout.scale != 1) return runFrame(input);
    double start = cpuNowMs();
    bool open = runFrame(input);
    double ms = cpuNowMs() - start;
    if (betweenScenes.windowNew) {  // the bench's own switch back from 3x: kept apart
        betweenScenes.windowNew = false;
        if (ms > betweenScenes.newWindowWorstMs) betweenScenes.newWindowWorstMs = ms;
        return open;
    }
    betweenScenes.frames++;
    if (ms > betweenScenes.worstMs) {
        betweenScenes.worstMs = ms;
        std::snprintf(betweenScenes.after, sizeof betweenScenes.after, "%s",
                      sceneRunCount > 0 ? sceneRuns[sceneRunCount - 1].name : "");
    }
    return open;
}

bool benchFrame(const InputEvent* events, int count)
{
    static FrameInput input;
    input.count = 0;
    for (int i = 0; i < count && i < frameEventCapacity; i++) input.events[input.count++] = events[i];
    input.focused = true;
    if (measuring == nullptr || measuring->frames >= sceneFrameCapacity) return unmeasuredFrame(input);

    SceneRun& run = *measuring;
    const int frame = run.frames++;
    double rasterStart = rasteriserCpuMs();
    beginRecordedFrame();
    AllocCounts before = allocCounts();
    double threadStart = threadCpuNowMs();
    double start = cpuNowMs();
    bool open = runFrame(input);
    run.gameMs[frame] = cpuNowMs() - start;
    run.gameThreadMs += threadCpuNowMs() - threadStart;
    AllocCounts after = allocCounts();
    endRecordedFrame();
    run.gameRasterMs += rasteriserCpuMs() - rasterStart;
    long news = after.news - before.news;
    long mallocs = after.mallocs - before.mallocs;
    run.gameNews += news;
    run.gameMallocs += mallocs;
    if (news > run.gameMaxNews) run.gameMaxNews = news;
    if (mallocs > run.gameMaxMallocs) run.gameMaxMallocs = mallocs;
    if (!open) return false;

    // Counting reads differences around the timed calls, so what happens between them is not charged.
    bool check = isCheckFrame(frame);
    sf::Image gamePicture;
    if (check) gamePicture = windowPicture();
    AllocCounts bare = runBareFrame(run, frame);
    if (news > bare.news || mallocs > bare.mallocs) run.framesAllocatingMore++;
    if (check) {
        double difference = pixelDifference(gamePicture, windowPicture());
        if (difference > run.differentPixels) run.differentPixels = difference;
        run.checkedFrames++;
    }
    return true;
}

bool benchFrame()
{
    return benchFrame(nullptr, 0);
}

// The two kinds of frame alternate, so a change in machine speed falls on both alike. An early
// return leaves fillFloor as it was, and needing one frame at least prevents a division by zero.
void measureFillFloor(int frames)
{
    if (!timingRun || frames < 1) return;
    sf::Image grey;
    resizeImage(grey, {frameWidth, frameHeight}, sf::Color(128, 128, 128));
    sf::Texture picture;
    if (!picture.loadFromImage(grey)) {
        std::fprintf(stderr, "bench: no texture for the fill floor\n");
        return;
    }
    const DisplayLayout& l = displayLayout;
    sf::Sprite quad(picture);
    quad.setPosition({(float)l.left, (float)l.top});
    quad.setScale({(float)l.width / frameWidth, (float)l.height / frameHeight});
    const sf::View kept = window->getView();
    // One view unit per window pixel lets the layout's numbers place the quad directly; an area
    // 1280 wide stretches the 640 texture by 2. The game's own view is put back after the loop.
    window->setView(sf::View(sf::FloatRect({0, 0}, {(float)l.windowWidth, (float)l.windowHeight})));
    double clearMs = 0.0, quadMs = 0.0;
    for (int frame = 0; frame < frames; frame++) {
        double start = cpuNowMs();
        window->clear(sf::Color::Black);
        window->display();
        clearMs += cpuNowMs() - start;
        start = cpuNowMs();
        window->clear(sf::Color::Black);
        window->draw(quad, sf::RenderStates(sf::BlendNone));
        window->display();
        quadMs += cpuNowMs() - start;
    }
    window->setView(kept);
    fillFloor = {l.scale, frames, clearMs / frames, quadMs / frames};
}

static InputEvent buttonEvent(InputKind kind, int x, int y)
{
    InputEvent e;
    e.kind = kind;
    e.button = sf::Mouse::Button::Left;
    e.position = {x, y};
    return e;
}

InputEvent pressAt(int x, int y)
{
    return buttonEvent(inputMouseButtonPressed, x, y);
}

InputEvent releaseAt(int x, int y)
{
    return buttonEvent(inputMouseButtonReleased, x, y);
}

InputEvent moveTo(int x, int y)
{
    InputEvent e;
    e.kind = inputMouseMoved;
    e.position = {x, y};
    return e;
}

// The array can live on the stack because benchFrame copies the events into its own input before
// the frame runs.
bool benchClick(int x, int y)
{
    const InputEvent click[2] = {pressAt(x, y), releaseAt(x, y)};
    return benchFrame(click, 2);
}
