// Entry point: opens the window and runs frames until it closes.
#include <cstdio>
#include <cstdlib>

#include <SFML/System/Err.hpp>

#include "app/display.h"
#include "app/frame.h"

int main(int argc, char** argv)
{
    for (int i = 1; i < argc;) {
        int taken = takeDisplayOption(argv[i], i + 1 < argc ? argv[i + 1] : nullptr);
        if (taken < 0) return 2;
        i += taken > 0 ? taken : 1;  // anything else is left alone
    }
    // Without a display the window library aborts; say why instead.
    if (std::getenv("DISPLAY") == nullptr) {
        std::fputs("hollowmarch: no display to open the game window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    sf::err().rdbuf(nullptr);  // the game shows no errors; missing data just stays empty
    chooseStartDisplay();
    RenderObjects objects;
    startGame(objects);
    if (objects.window.isOpen()) runGameLoop();
    shutdownGame();
    return 0;
}
