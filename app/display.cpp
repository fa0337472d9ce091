// The window's mode and scale, how the 640 × 480 frame is shown in it, the mouse through that, and display.cfg.
#include "app/display.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/VideoMode.hpp>

#include "app/desktop.h"
#include "base/frame_state.h"
#include "base/game_paths.h"
#include "resources/textures.h"
#include "base/sfml_compat.h"

DisplayChoice displayChoice = {false, 1};
DisplayLayout displayLayout = {frameWidth, frameHeight, 1, 0, 0, frameWidth, frameHeight};

// The run's choice came from the command line: a resize does not save it.
// F11 or Alt+Enter makes it the player's, saved from then on.
static bool choiceFromCommandLine = false;

bool windowScaleFrom(const char* text, int& scale)
{
    if (text == nullptr) return false;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > maxWindowScale) return false;
    scale = (int)value;
    return true;
}

// One "key=value" line (its end of line removed) into `choice`; false when it means nothing.
static bool readConfigLine(const char* line, DisplayChoice& choice)
{
    char key[32];
    int used = 0;
    if (std::sscanf(line, "%31[a-z]=%n", key, &used) != 1 || used == 0) return false;
    // The value is plain digits and nothing after them; more than four digits
    // is out of range anyway, so it never reaches a conversion that could wrap.
    const char* digits = line + used;
    size_t count = std::strspn(digits, "0123456789");
    if (count == 0 || count > 4 || digits[count] != '\0') return false;
    int value = std::atoi(digits);
    if (std::strcmp(key, "fullscreen") == 0 && (value == 0 || value == 1)) {
        choice.fullscreen = value == 1;
        return true;
    }
    if (std::strcmp(key, "scale") == 0 && value >= 1 && value <= maxWindowScale) {
        choice.windowScale = value;
        return true;
    }
    return false;
}

DisplayConfigStatus readDisplayConfig(const char* path, DisplayChoice& choice, std::string& problem)
{
    const DisplayChoice standard = {false, 1};
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        choice = standard;
        return displayConfigMissing;
    }
    DisplayChoice read = standard;
    char line[128];
    int number = 0, settings = 0;
    problem.clear();
    while (problem.empty() && std::fgets(line, sizeof line, file) != nullptr) {
        number++;
        size_t length = std::strlen(line);
        bool whole = length > 0 && line[length - 1] == '\n';
        if (whole) line[--length] = '\0';
        if (length > 0 && line[length - 1] == '\r') line[--length] = '\0';
        if (!whole && !std::feof(file)) problem = "line " + std::to_string(number) + " is too long";
        else if (length > 0 && !readConfigLine(line, read)) problem = "line " + std::to_string(number) + " is not understood";
        else if (length > 0) settings++;
    }
    if (problem.empty() && std::ferror(file)) problem = "could not be read";
    // Every save writes both settings: a file with none (empty, or zeros where
    // the text was) is what a power cut leaves of one, not a choice.
    if (problem.empty() && number == 0) problem = "is empty";
    else if (problem.empty() && settings == 0) problem = "holds no setting";
    std::fclose(file);
    choice = problem.empty() ? read : standard;
    return problem.empty() ? displayConfigRead : displayConfigBad;
}

bool writeDisplayConfig(const char* path, const DisplayChoice& choice)
{
    char text[64];
    int length = std::snprintf(text, sizeof text, "fullscreen=%d\nscale=%d\n", choice.fullscreen ? 1 : 0, choice.windowScale);
    return savePlayerFile(path, text, (size_t)length);
}

int fittingScale(int scale, int areaWidth, int areaHeight)
{
    while (scale > 1 && (frameWidth * scale > areaWidth || frameHeight * scale > areaHeight)) scale--;
    return scale < 1 ? 1 : scale;
}

void chooseStartDisplay(const Desktop& desktop, const DisplayOptions& options)
{
    std::string problem;
    const std::string path = playerPath(displayConfigFile);
    DisplayConfigStatus status = displayConfigMissing;
    if (hasPlayerFolder()) status = readDisplayConfig(path.c_str(), displayChoice, problem);
    else displayChoice = DisplayChoice{false, 1};
    if (status == displayConfigBad)
        std::fprintf(stderr, "hollowmarch: %s %s: using the 640 × 480 window\n", path.c_str(), problem.c_str());
    // A first start: a window as large to the eye as the desktop's own.
    if (status == displayConfigMissing)
        displayChoice.windowScale = desktop.scale < maxWindowScale ? desktop.scale : maxWindowScale;
    if (options.scaleGiven) {
        displayChoice.windowScale = options.scale;
        if (!options.modeGiven) displayChoice.fullscreen = false;  // a scale asks for a window of that size
    }
    if (options.modeGiven) displayChoice.fullscreen = options.fullscreen;
    choiceFromCommandLine = options.scaleGiven || options.modeGiven;

    // The window opens on the primary monitor and must fit its work area.
    ScreenRect area = workAreaOf(desktop, monitorAt(desktop, -1, -1));
    int fitted = fittingScale(displayChoice.windowScale, area.width, area.height);
    if (fitted < displayChoice.windowScale && options.scaleGiven)
        std::fprintf(stderr, "hollowmarch: --scale %d does not fit the screen's %d × %d: using scale %d\n", options.scale,
                     area.width, area.height, fitted);
    displayChoice.windowScale = fitted;
}

DisplayLayout layoutFor(int w, int h)
{
    DisplayLayout layout;
    layout.windowWidth = w;
    layout.windowHeight = h;
    int across = w / frameWidth, down = h / frameHeight;
    layout.scale = across < down ? across : down;
    if (layout.scale >= 1) {
        layout.width = frameWidth * layout.scale;
        layout.height = frameHeight * layout.scale;
    } else if (w * frameHeight <= h * frameWidth) {
        layout.width = w;  // a small screen: as wide as it is, the aspect kept
        layout.height = w * frameHeight / frameWidth;
    } else {
        layout.height = h;
        layout.width = h * frameWidth / frameHeight;
    }
    // Too thin to hold a line of the picture: none is shown, and nothing is clicked.
    if (layout.width <= 0 || layout.height <= 0) layout.width = layout.height = 0;
    layout.left = (w - layout.width) / 2;
    layout.top = (h - layout.height) / 2;
    return layout;
}

// Scaled or shrunk, the scene draws into the frame canvas, which presentFrame
// shows in the window; the window's own view is then its pixels. At 1× it
// draws straight into the picture's rectangle of the window: through the
// canvas a 1× frame cost 25 to 60 % more CPU on the software GL, for the same
// pixels. So does a GL without render textures, at any scale.
// The canvas is made the first time the picture leaves 1×, and kept: a game
// that stays at 1× never pays its 1.2 MB.
void applyDisplayLayout()
{
    sf::Vector2u size = window->getSize();
    displayLayout = layoutFor((int)size.x, (int)size.y);
    const DisplayLayout& l = displayLayout;
    const float w = (float)l.windowWidth, h = (float)l.windowHeight;
    if (l.scale != 1 && frameCanvas != nullptr && frameCanvas->getSize().x == 0) {
        [[maybe_unused]] const bool made = resizeRenderTexture(*frameCanvas, {(unsigned)frameWidth, (unsigned)frameHeight});
    }
    bool canvasMade = frameCanvas != nullptr && frameCanvas->getSize().x != 0;
    screen = l.scale == 1 || !canvasMade ? (sf::RenderTarget*)window : frameCanvas;
    sf::View view(sf::FloatRect({0, 0}, {w, h}));
    if (screen == window) {
        view = sf::View(sf::FloatRect({0, 0}, {(float)frameWidth, (float)frameHeight}));
        view.setViewport(sf::FloatRect({l.left / w, l.top / h}, {l.width / w, l.height / h}));
    } else {
        // Whole scales repeat each game pixel exactly; a shrunk picture is averaged, not torn.
        frameCanvas->setSmooth(l.scale < 1);
    }
    window->setView(view);
}

sf::VideoMode fullscreenModeWithoutMonitors()
{
    return sf::VideoMode::getDesktopMode();  // exactly as reported, depth included: SFML then switches nothing
}

void openGameWindow(sf::RenderWindow& target)
{
    Desktop desktop;
    readDesktop(desktop);
    // The monitor that holds the window's centre, or the primary one at the start.
    int monitor = monitorAt(desktop, -1, -1);
    if (target.isOpen()) {
        sf::Vector2i at = target.getPosition();
        sf::Vector2u size = target.getSize();
        monitor = monitorAt(desktop, at.x + (int)size.x / 2, at.y + (int)size.y / 2);
    }
    if (displayChoice.fullscreen && monitor >= 0) {
        // A borderless window over that one monitor, the desktop's mode untouched.
        ScreenRect m = monitorRect(desktop, monitor);
        openWindow(target, videoModeOf({(unsigned)m.width, (unsigned)m.height}), "Hollowmarch", windowBorderless);
        // Shown again marked fullscreen, as a new window asks for it; then
        // asked of a window manager that manages it already.
        target.setVisible(false);
        target.setPosition(sf::Vector2i(m.x, m.y));
        markFullscreenBeforeShown(nativeWindowHandle(target), desktop, monitor);
        target.setVisible(true);
        askForFullscreen(nativeWindowHandle(target), desktop, monitor);
    } else if (displayChoice.fullscreen) {
        openWindow(target, fullscreenModeWithoutMonitors(), "Hollowmarch", windowFullscreen);
    } else {
        int s = displayChoice.windowScale;
        openWindow(target, videoModeOf({(unsigned)(frameWidth * s), (unsigned)(frameHeight * s)}), "Hollowmarch",
                   windowFramed);
        ScreenRect at = centredIn(workAreaOf(desktop, monitor), frameWidth * s, frameHeight * s);
        // SFML has shown the window centred on the whole X screen, across two
        // monitors, and mutter then places it by its own rule (F11 out of
        // fullscreen on the second monitor came back on the first): with more
        // than one monitor it is shown again, asking to keep its place. Not
        // under weston, which would then show it nowhere.
        const bool again = desktop.monitorCount > 1 && !desktop.placesOnlyAtCreation;
        if (again) target.setVisible(false);
        target.setPosition(sf::Vector2i(at.x, at.y));
        if (again) keepWindowPlace(nativeWindowHandle(target), at.x, at.y);
        if (again) target.setVisible(true);
    }
    target.setFramerateLimit(60);
    target.setKeyRepeatEnabled(false);  // F11 held down toggles once
    window = &target;
    // Once made (applyDisplayLayout), the canvas outlives the re-creations; it
    // draws in the window's GL context, and a new context has none of its GL
    // states set (left so, the first frame after F11 came out black).
    // A GL without render textures leaves the canvas empty: the scene then draws straight into the window.
    if (frameCanvas != nullptr && frameCanvas->getSize().x != 0) frameCanvas->resetGLStates();
    applyDisplayLayout();
}

bool resizeIsPlayers(bool fullscreen, bool fromCommandLine, bool arrangedByWindowManager)
{
    return !fullscreen && !fromCommandLine && !arrangedByWindowManager;
}

void windowResized()
{
    applyDisplayLayout();
    // Read when the resize comes: a window manager marks its layout before it sizes the window to it.
    if (!resizeIsPlayers(displayChoice.fullscreen, choiceFromCommandLine,
                         arrangedByWindowManager(nativeWindowHandle(*window))))
        return;
    int scale = displayLayout.scale >= 1 ? displayLayout.scale : 1;
    if (scale > maxWindowScale) scale = maxWindowScale;
    if (scale == displayChoice.windowScale) return;
    displayChoice.windowScale = scale;
    writeDisplayConfig(playerPath(displayConfigFile).c_str(), displayChoice);
}

void toggleFullscreen()
{
    displayChoice.fullscreen = !displayChoice.fullscreen;
    choiceFromCommandLine = false;  // the player's own choice now, saved below
    openGameWindow(*window);
    loadWindowIcon();  // a new window has none; before loading has read it, this does nothing
    mouseDown = 0;     // the button's release would go to the old window
    writeDisplayConfig(playerPath(displayConfigFile).c_str(), displayChoice);
}

// Whole game pixels, rounding down on both sides of the picture's edge.
static int toFrame(int windowPixel, int start, int size, int frameSize)
{
    if (size <= 0) return -1;  // no picture: outside it
    long scaled = (long)(windowPixel - start) * frameSize;
    return (int)(scaled >= 0 ? scaled / size : -((-scaled + size - 1) / size));
}

bool frameFromWindow(int windowX, int windowY, int& frameX, int& frameY)
{
    const DisplayLayout& l = displayLayout;
    frameX = toFrame(windowX, l.left, l.width, frameWidth);
    frameY = toFrame(windowY, l.top, l.height, frameHeight);
    return frameX >= 0 && frameX < frameWidth && frameY >= 0 && frameY < frameHeight;
}

void presentFrame()
{
    if (screen == window || !window->isOpen()) return;  // drawn straight into the window already
    const DisplayLayout& l = displayLayout;
    frameCanvas->display();
    // Bars only where the picture leaves some: a window of exactly 2× or 3× is all picture.
    if (l.left > 0 || l.top > 0 || l.width < l.windowWidth || l.height < l.windowHeight) window->clear(sf::Color::Black);
    sf::Sprite picture(frameCanvas->getTexture());
    picture.setPosition({(float)l.left, (float)l.top});
    picture.setScale({(float)l.width / frameWidth, (float)l.height / frameHeight});
    window->draw(picture, sf::RenderStates(sf::BlendNone));
}
