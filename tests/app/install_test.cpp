// The installed game: installed into a scratch prefix, started through its
// launcher with a scratch home, a volume clicked, closed by the close button.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/test_support.h"

// After gtest and the game's headers: Xlib's macros (None, Bool, Status) would clash with them.
#include "support/private_display.h"

namespace {

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

TEST(InstallTest, TheLauncherRunsTheGameFromThePlayersOwnFolder)
{
    // A display server of the test's own, so no other test's game window (they
    // all bear the same caption) can be taken for the installed game's.
    PrivateDisplay ownDisplay;
    ASSERT_FALSE(ownDisplay.name.empty()) << "no display server of our own";
    ScratchDir scratch;
    const std::string prefix = scratch.path + "/prefix", home = scratch.path + "/home";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    std::string install = "cmake --install '" HOLLOW_BUILD_DIR "' --prefix '" + prefix + "' > install.log 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file : {"bin/hollowmarch", "share/hollowmarch/hollowmarch", "share/hollowmarch/Graphic.dat",
                             "share/hollowmarch/font.ttf", "share/applications/hollowmarch.desktop",
                             "share/icons/hicolor/32x32/apps/hollowmarch.png",
                             "share/icons/hicolor/64x64/apps/hollowmarch.png", "share/doc/hollowmarch/font-license.txt"})
        EXPECT_TRUE(exists(prefix + "/" + file)) << file;
    std::string validate = "desktop-file-validate '" + prefix + "/share/applications/hollowmarch.desktop'";
    EXPECT_EQ(std::system(validate.c_str()), 0);

    pid_t game = fork();
    ASSERT_GE(game, 0);
    // Whatever the test's outcome, the game does not outlive it.
    struct Reaper {
        pid_t pid;
        ~Reaper()
        {
            if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } reaper{game};
    if (game == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // even a test that dies on the spot takes the game with it
        setenv("HOME", home.c_str(), 1);
        setenv("DISPLAY", ownDisplay.name.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        std::string launcher = prefix + "/bin/hollowmarch";
        execl(launcher.c_str(), launcher.c_str(), (char*)nullptr);
        _exit(127);
    }

    Display* display = XOpenDisplay(ownDisplay.name.c_str());
    ASSERT_NE(display, nullptr);
    // Loading, the title's slide-in and the first frame-rate measurement all
    // come within the first 61 frames.
    Window window = 0;
    std::string name;
    for (int tries = 0; tries < 1200; tries++) {  // up to two minutes on a busy machine
        window = findWindow(display, "Hollowmarch / FPS : ", name);
        if (window != 0 && name != "Hollowmarch / FPS : 0.00") break;
        usleep(100 * 1000);
    }
    ASSERT_NE(window, 0u) << "no game window";
    EXPECT_NE(name, "Hollowmarch / FPS : 0.00") << "the caption shows the frame rate";

    const std::string userDir = home + "/.local/share/hollowmarch";
    EXPECT_TRUE(exists(userDir + "/Graphic.dat"));
    clickAt(display, window, 135 + 300, 270 + 25);  // the music volume's right arrow
    std::string saved = userDir + "/option.sav";
    for (int tries = 0; tries < 300 && !exists(saved); tries++) usleep(100 * 1000);
    ASSERT_TRUE(exists(saved)) << "the click saves the options in the player's folder";
    std::vector<char> bytes = readFile(saved);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[4], 7) << "music one step up from 6";
    EXPECT_FALSE(exists(prefix + "/share/hollowmarch/option.sav")) << "nothing is written into the install";

    pressCloseButton(display, window);
    int status = -1;
    bool ended = false;
    for (int tries = 0; tries < 600 && !ended; tries++) {
        ended = waitpid(game, &status, WNOHANG) == game;
        if (!ended) usleep(100 * 1000);
    }
    ASSERT_TRUE(ended) << "the close button ends the game";
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    XCloseDisplay(display);
}

}  // namespace
