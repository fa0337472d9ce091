// The frame loop: start-up, events into the mouse state, frame rate, caption, scene dispatch.
#include "app/frame.h"

#include <cstdint>
#include <cstdio>
#include <malloc.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/String.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include "app/desktop.h"
#include "app/display.h"
#include "app/error_page.h"
#include "app/error_report.h"
#include "app/loading.h"
#include "audio/music.h"
#include "audio/sound_device.h"
#include "battle/battle_flow.h"
#include "battle/defeat.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "field/characters.h"
#include "field/field_draw.h"
#include "resources/sprites.h"
#include "resources/textures.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "field/map_points.h"
#include "script/overlays.h"
#include "script/portraits.h"
#include "script/screen_effects.h"
#include "ui/title_menu.h"
#include "base/sfml_compat.h"

// Frame-rate bookkeeping, private to the loop.
static int rateFrames = 0;       // frames in the current period
static int rateSumMs = 0;        // milliseconds in the current period
static const int ratePeriod = 60;
static sf::Clock frameClock;
static bool captionShown = false;  // the window's caption shows captionFps
static float captionFps = 0.0f;

// Blocks of 1 MiB and more are mapped for as long as they live and handed back
// when freed. glibc does so only until the first such block is freed; then it
// raises its threshold to that block's size and serves later ones from the
// heap, where their space stays resident once freed. The large blocks the game
// makes and lets go are decoded pictures, the GL driver's texture copies and,
// on SFML 3.1, the whole 4 MB font file that HarfBuzz reads into memory for
// the texts it lays out (thousands of times a game): from the heap, a block that no longer fitted the space
// freed before it grew the heap by another 4 MB, at a moment that varied from
// run to run (about 8 MB of freed heap stayed resident at the end of a game).
static const int largeBlockBytes = 1 << 20;

void startGame(RenderObjects& objects)
{
    mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
    frameCanvas = &objects.frameCanvas;  // made by applyDisplayLayout when the picture first leaves 1x
    openGameWindow(objects.window);
    openAudio(objects.audio, stderr);
    gameFont = &objects.font;
    englishFont = &objects.englishFont;
    loadStage = 0;
    scene = sceneLoading;
    forgetDataErrorReports();
    openingCountdown = -1;
    musicFadeStep = -1.0f;
    musicFadeLevel = 100.0f;
    mouseDown = 0;
    mapCanvas = &objects.mapCanvas;
    fillCanvas = &objects.fillCanvas;
    bindGlobalSprites();
    rateFrames = 0;
    rateSumMs = 0;
    captionShown = false;
    frameClock.restart();
}

void collectFrameInput(sf::Window& source, FrameInput& input)
{
    input.count = 0;
    input.source = &source;
    input.focused = false;  // read from the source once its events are in
}

// Set by F11 or Alt+Enter, acted on once the frame's events are read.
static bool fullscreenToggleAsked = false;

// A press or move in window pixels, as game pixels; a drag over the bars
// holds to the picture's nearest edge.
static void mousePosition(int windowX, int windowY, int& x, int& y)
{
    frameFromWindow(windowX, windowY, x, y);
    if (mouseDown == 0) return;
    x = x < 0 ? 0 : x >= frameWidth ? frameWidth - 1 : x;
    y = y < 0 ? 0 : y >= frameHeight ? frameHeight - 1 : y;
}

static bool isFullscreenKey(const InputEvent& key)
{
    return key.key == sf::Keyboard::Key::F11 || (key.key == enterKey && key.alt);
}

bool handleFrameEvent(const InputEvent& event)
{
    switch (event.kind) {
    case inputClosed:
        if (window != nullptr) window->close();
        return true;
    case inputMouseButtonPressed:
        if (event.button == sf::Mouse::Button::Left) {
            int x = 0, y = 0;
            // A press on the black bars, or in a window too thin to show the picture, clicks nothing.
            if (!frameFromWindow(event.position.x, event.position.y, x, y)) return false;
            mouseX = x;
            mouseY = y;
            mouseDown = 1;
            mouseClicked = 1;
        }
        return false;
    case inputMouseButtonReleased:
        if (event.button == sf::Mouse::Button::Left) mouseDown = 0;
        return false;
    case inputMouseMoved:
        mousePosition(event.position.x, event.position.y, mouseX, mouseY);
        return false;
    case inputMouseLeft:
        mouseDown = 0;
        return false;
    case inputResized:
        if (window != nullptr) windowResized();
        return false;
    case inputKeyPressed:
        if (isFullscreenKey(event)) fullscreenToggleAsked = true;
        return false;
    default:
        return false;  // other keys and the rest mean nothing to the game
    }
}

bool handleFrameEvents(const FrameInput& input)
{
    bool closed = false;
    fullscreenToggleAsked = false;
    for (int i = 0; i < input.count; i++) closed |= handleFrameEvent(input.events[i]);
    // Every pending event, however many: a press or a close behind a burst of
    // moves belongs to this frame. Reading goes on after a close, as it must.
    if (input.source != nullptr) {
        InputEvent event;
        while (pollInput(*input.source, event)) closed |= handleFrameEvent(event);
    }
    // Re-created after the reading, so no event of the old window is read from the new one.
    if (fullscreenToggleAsked && !closed && window != nullptr && window->isOpen()) {
        toggleFullscreen();
        captionShown = false;
    }
    return closed;
}

void measureFrameRate(int elapsedMs)
{
    if (rateFrames == 0) rateSumMs = 0;
    rateSumMs += elapsedMs;
    if (rateFrames == ratePeriod) {
        fps = 1000.0f / ((float)rateSumMs / 60.0f);
        rateSumMs = 0;
        rateFrames = 0;
    }
    rateFrames++;
}

std::string captionFor(float framesPerSecond)
{
    char text[64];
    std::snprintf(text, sizeof text, " / FPS : %3.2f", framesPerSecond);
    return std::string("Hollowmarch") + text;
}

void updateCaption(bool focused)
{
    windowFocused = focused;
    if (scene == sceneErrorPage) {  // the page's first line instead of the frame rate
        if (!captionShown) {
            const std::string caption = errorCaption();
            window->setTitle(sf::String::fromUtf8(caption.begin(), caption.end()));
            setUtf8Caption(nativeWindowHandle(*window), caption);
        }
        captionShown = true;
        return;
    }
    // The rate changes once a period; setting the same caption every frame
    // cost six allocations and a window property write per frame.
    if (captionShown && captionFps == fps) return;
    const std::string caption = captionFor(fps);
    window->setTitle(caption);
    setUtf8Caption(nativeWindowHandle(*window), caption);
    captionShown = true;
    captionFps = fps;
}

// A scene change a lower folder asked for, carried out as soon as the step
// that asked returns, before the rest of the frame draws: the frame is as if
// the step had set the title up itself (the script's pictures, drawn after
// its step, are already gone).
static void enterRequestedScene()
{
    if (sceneRequest == sceneRequestNone) return;
    sceneRequest = sceneRequestNone;
    setupTitle();
}

// The play scene: battle, field, the opening's title picture, then the event.
static void runPlayScene()
{
    updatePlayScene();  // may start an event whose first line returns to the title
    enterRequestedScene();
    updateParticles();
    screen->draw(*sprMap);
    drawField();
    drawParticles();
    if (openingCountdown >= 0) {
        sprBgTitle->setColor(sf::Color(255, 255, 255, (std::uint8_t)openingOverlayAlpha));
        screen->draw(*sprBgTitle);
    }
    stepDefeatSequence();
    enterRequestedScene();
    if (scriptStepPending) {
        scriptStepPending = false;
        runScriptLine();
        enterRequestedScene();
    }
    if (currentEvent >= 0) {
        updateScript();
        enterRequestedScene();
        drawPortraits();
        drawScreenTints();
        drawImageOverlays();
    }
}

// The title scene: menu, map picture, title, then a defeat finishing behind it.
static void runTitleScene()
{
    updateTitleMenu();
    if (!window->isOpen()) return;  // exit was chosen: nothing more to draw
    screen->draw(*sprMap);
    drawTitleScreen();
    stepDefeatSequence();
    enterRequestedScene();
}

// The active scene's update and drawing for this frame.
static void runScene()
{
    enterRequestedScene();  // one asked between frames, by an event started outside them
    switch (scene) {
    case sceneLoading:
        runLoadingScene();
        // A file the game cannot be played without: the page, in this frame already.
        tellDataProblems(stderr);
        if (fatalProblemNoted()) {
            scene = sceneErrorPage;
            captionShown = false;
            drawErrorPage();
        }
        break;
    case sceneErrorPage:
        drawErrorPage();
        break;
    case sceneTitle:
        runTitleScene();
        break;
    case scenePlay:
        runPlayScene();
        break;
    default:
        break;  // no scene of that number: only the black background
    }
}

bool drawFrame(const FrameInput& input)
{
    mouseClicked = 0;
    if (handleFrameEvents(input)) return false;
    screen->clear(sf::Color(0, 0, 0, 255));
    measureFrameRate(frameClock.restart().asMilliseconds());
    updateCaption(input.source != nullptr ? input.source->hasFocus() : input.focused);
    if (musicFadeStep >= 1.0f) stepMusicFade();
    tendSoundDevice();  // a clock read; the device checked twice a second at most
    runScene();
    tellDataProblems(stderr);  // what later frames find: a sound, a tune, a save
    presentFrame();
    return true;
}

bool runFrame(const FrameInput& input)
{
    if (!drawFrame(input)) return false;
    if (window->isOpen()) window->display();  // the title's exit closes it mid-frame
    return true;
}

void runGameLoop()
{
    static FrameInput input;
    while (window->isOpen()) {
        collectFrameInput(*window, input);
        runFrame(input);
    }
}

void shutdownGame()
{
    // Unbound first, so no sprite points at a texture freed below.
    unbindGlobalSprites();
    clearTextureRegistry();
    characterDefs.clear();
    mapPoints.clear();
    actorRegistry.clear();
}
