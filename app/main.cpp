// Entry point: opens the window and runs frames until it closes.
#include <cstdio>
#include <cstdlib>

#include <SFML/System/Err.hpp>

#include "app/frame.h"

int main(int, char**)
{
    // Without a display the window library aborts; say why instead.
    if (std::getenv("DISPLAY") == nullptr) {
        std::fputs("hollowmarch: no display to open the game window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    sf::err().rdbuf(nullptr);  // the game shows no errors; missing data just stays empty
    RenderObjects objects;
    startGame(objects);
    if (objects.window.isOpen()) runGameLoop();
    shutdownGame();
    return 0;
}
