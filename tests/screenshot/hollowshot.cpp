// make screenshot: the README's picture, drawn by the built game itself. The
// game runs on a display server of this program's own, in English; the title's
// Start is clicked, and the opening's talk is clicked through as a player
// would, a page each time its text has stood still, up to the page asked for;
// then the game's window is saved as a PNG and the game closed.
// Usage: hollowshot OUT.png [PAGE]   (in the game's folder; PAGE 5 by default)
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SFML/Graphics/Image.hpp>

#include "base/sfml_compat.h"
#include "support/private_display.h"

#include <X11/Xutil.h>

namespace {

const int gameWidth = 640, gameHeight = 480;

// The game's window as it shows now; false when it cannot be read.
bool grab(Display* display, Window window, sf::Image& picture)
{
    IgnoreXErrors windowMayBeGone(display);
    XImage* image = XGetImage(display, window, 0, 0, gameWidth, gameHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    resizeImage(picture, {(unsigned)gameWidth, (unsigned)gameHeight});
    for (int y = 0; y < gameHeight; y++)
        for (int x = 0; x < gameWidth; x++) {
            unsigned long p = XGetPixel(image, x, y);
            setPixelAt(picture, (unsigned)x, (unsigned)y, sf::Color((p >> 16) & 255, (p >> 8) & 255, p & 255));
        }
    XDestroyImage(image);
    return true;
}

// A print of the talk window's text lines, where the test bot reads them:
// equal twice running, the text stands still and waits for a click.
std::uint32_t textPrint(const sf::Image& picture)
{
    std::uint32_t h = 2166136261u;
    for (unsigned y = 308; y <= 424; y += 2)
        for (unsigned x = 130; x <= 540; x += 3) {
            sf::Color c = pixelAt(picture, x, y);
            h = (h ^ (std::uint32_t)(c.r << 16 | c.g << 8 | c.b)) * 16777619u;
        }
    return h;
}

// Waits until the text has stood still for half a second; false after `seconds`.
bool waitForStillText(Display* display, Window window, int seconds)
{
    sf::Image picture;
    std::uint32_t last = 0;
    int still = 0;
    for (int tries = 0; tries < seconds * 10; tries++) {
        usleep(100 * 1000);
        if (!grab(display, window, picture)) return false;
        std::uint32_t now = textPrint(picture);
        still = now == last ? still + 1 : 0;
        last = now;
        if (still >= 5) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: hollowshot OUT.png [PAGE]   (in the game's folder)\n");
        return 2;
    }
    const int page = argc == 3 ? std::atoi(argv[2]) : 5;
    PrivateDisplay screen("1024x768x24");
    if (screen.name.empty()) {
        std::fprintf(stderr, "hollowshot: no display server could be started (Xvfb)\n");
        return 1;
    }
    pid_t game = fork();
    if (game == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        setenv("DISPLAY", screen.name.c_str(), 1);
        execl("./hollowmarch", "./hollowmarch", "--language", "en", "--window", "--scale", "1", (char*)nullptr);
        _exit(127);
    }
    Display* display = XOpenDisplay(screen.name.c_str());
    int status = 1;
    Window window = 0;
    std::string caption;
    // Loaded and running: the caption's rate is first measured on the 61st frame.
    for (int tries = 0; tries < 600 && display != nullptr; tries++) {
        window = findWindow(display, "Hollowmarch / FPS : ", caption);
        if (window != 0 && caption != "Hollowmarch / FPS : 0.00") break;
        window = 0;
        usleep(100 * 1000);
    }
    if (window == 0) {
        std::fprintf(stderr, "hollowshot: the game's window did not come up on %s\n", screen.name.c_str());
    } else {
        usleep(1500 * 1000);           // the title's windows slide in
        clickAt(display, window, 270, 225);  // Start Game
        usleep(3000 * 1000);           // the opening's first talk opens
        bool shown = true;
        for (int p = 1; p <= page && shown; p++) {
            shown = waitForStillText(display, window, 30);
            if (shown && p < page) clickAt(display, window, 320, 240);
        }
        sf::Image picture;
        if (!shown) {
            std::fprintf(stderr, "hollowshot: the talk's page %d never stood still\n", page);
        } else if (!grab(display, window, picture) || !picture.saveToFile(argv[1])) {
            std::fprintf(stderr, "hollowshot: the window could not be saved to %s\n", argv[1]);
        } else {
            std::printf("hollowshot: %s, the opening's talk page %d\n", argv[1], page);
            status = 0;
        }
        pressCloseButton(display, window);
    }
    for (int tries = 0; tries < 50 && waitpid(game, nullptr, WNOHANG) == 0; tries++) usleep(100 * 1000);
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
    if (display != nullptr) XCloseDisplay(display);
    return status;
}
