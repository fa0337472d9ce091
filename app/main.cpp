// Entry point: reads the command line, opens the window and runs frames until it closes.
#include <cstdio>
#include <string>

#include <SFML/System/Err.hpp>

#include "app/command_line.h"
#include "app/desktop.h"
#include "app/display.h"
#include "app/frame.h"
#include "app/game_folders.h"
#include "base/language.h"

int main(int argc, char** argv)
{
    sf::err().rdbuf(nullptr);  // the library's own messages stay quiet; the game names broken data itself
    // --help and --version answer without a display.
    CommandLine line;
    int status = handleCommandLine(argc, argv, line, stdout, stderr);
    if (status >= 0) return status;
    gameLanguage = line.languageGiven ? line.language : languageFromEnvironment();
    std::string problem, notes;
    if (!findGameFolders(line.dataFolder, problem, notes)) {
        std::fprintf(stderr, "hollowmarch: %s\n", problem.c_str());
        return 2;
    }
    std::fputs(notes.c_str(), stderr);
    // Without a display the window library aborts; say why instead.
    if (!displayReachable(problem)) {
        std::fprintf(stderr, "hollowmarch: %s\n", problem.c_str());
        return 1;
    }
    Desktop desktop;
    readDesktop(desktop);
    chooseStartDisplay(desktop, line.display);
    RenderObjects objects;
    startGame(objects);
    if (objects.window.isOpen()) runGameLoop();
    shutdownGame();
    releaseDisplay();
    return 0;
}
