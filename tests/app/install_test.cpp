// The installed game: installed into a scratch prefix (or unpacked from the
// Debian package), started through games/hollowmarch (a link to the binary)
// from a scratch home, a volume clicked, closed by the close button.
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>

#include "support/test_support.h"

// After gtest and the game's headers: Xlib's macros (None, Bool, Status) would clash with them.
#include "support/private_display.h"

namespace {

bool exists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A link counts even when its target is only there inside another root.
bool linkOrFileExists(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// Starts `game` in a scratch home (its working folder) on a display of its
// own, waits for the frame rate in the caption, clicks the music volume up,
// checks that the click made the player's folder with option.sav in it (not in
// `dataDir`, not in the home), closes the window and checks that the game ended
// with 0 and named no broken data file on stderr. The player's folder is the
// scratch home's unless `playerDir` names another (a wrapper that runs the game
// in a tree of its own, with a home of its own).
void playInstalledGame(const std::string& game, const std::string& dataDir, const std::string& scratch,
                       const std::string& playerDir = "")
{
    PrivateDisplay ownDisplay;
    ASSERT_FALSE(ownDisplay.name.empty()) << "no display server of our own";
    const std::string home = scratch + "/home", errors = scratch + "/stderr.txt";
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);

    pid_t child = fork();
    ASSERT_GE(child, 0);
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
    } reaper{child};
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);  // even a test that dies on the spot takes the game with it
        setenv("HOME", home.c_str(), 1);
        setenv("DISPLAY", ownDisplay.name.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        if (!freopen(errors.c_str(), "w", stderr) || chdir(home.c_str()) != 0) _exit(126);
        execl(game.c_str(), game.c_str(), (char*)nullptr);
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

    const std::string userDir = playerDir.empty() ? home + "/.local/share/hollowmarch" : playerDir;
    EXPECT_FALSE(linkOrFileExists(userDir)) << "the player's folder waits for the first save";
    clickAt(display, window, 135 + 300, 270 + 25);  // the music volume's right arrow
    std::string saved = userDir + "/option.sav";
    for (int tries = 0; tries < 300 && !exists(saved); tries++) usleep(100 * 1000);
    ASSERT_TRUE(exists(saved)) << "the click saves the options in the player's folder";
    std::vector<char> bytes = readFile(saved);
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[4], 7) << "music one step up from 6";
    EXPECT_FALSE(exists(dataDir + "/option.sav")) << "nothing is written into the install";
    EXPECT_FALSE(exists(home + "/option.sav")) << "nor into the working folder";
    EXPECT_FALSE(linkOrFileExists(userDir + "/Graphic.dat")) << "no links to the data";

    pressCloseButton(display, window);
    int status = -1;
    bool ended = false;
    for (int tries = 0; tries < 600 && !ended; tries++) {
        ended = waitpid(child, &status, WNOHANG) == child;
        if (!ended) usleep(100 * 1000);
    }
    ASSERT_TRUE(ended) << "the close button ends the game";
    reaper.pid = 0;
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    XCloseDisplay(display);
    // A machine without a sound device (a test tree, a server) is told so in
    // one line; any other line of the game's would name a broken file.
    std::vector<char> said = readFile(errors);
    std::string lines(said.begin(), said.end());
    const std::string noSound = "hollowmarch: no sound device could be opened: playing without sound\n";
    if (lines.find(noSound) != std::string::npos) lines.erase(lines.find(noSound), noSound.size());
    EXPECT_EQ(lines.find("hollowmarch:"), std::string::npos) << "a whole install names no broken file: " << lines;
}

TEST(InstallTest, TheInstalledGameFindsItsDataFromItsOwnPlace)
{
    ScratchDir scratch;
    const std::string prefix = scratch.path + "/prefix";
    std::string install = "cmake --install '" HOLLOW_BUILD_DIR "' --prefix '" + prefix + "' > install.log 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file :
         {"games/hollowmarch", "lib/games/hollowmarch/hollowmarch", "bin/hollowpack",
          "share/games/hollowmarch/Graphic.dat", "share/games/hollowmarch/Sound.dat",
          "share/games/hollowmarch/Music.dat", "share/games/hollowmarch/Data.dat",
          "share/games/hollowmarch/font.ttf", "share/games/hollowmarch/font-en.ttf",
          "share/applications/org.hollowmarch.Hollowmarch.desktop",
          "share/metainfo/org.hollowmarch.Hollowmarch.metainfo.xml", "share/icons/hicolor/32x32/apps/hollowmarch.png",
          "share/icons/hicolor/64x64/apps/hollowmarch.png", "share/icons/hicolor/128x128/apps/hollowmarch.png",
          "share/icons/hicolor/256x256/apps/hollowmarch.png", "share/man/man6/hollowmarch.6",
          "share/man/man1/hollowpack.1"})
        EXPECT_TRUE(exists(prefix + "/" + file)) << file;
    // Each font is a link to its face in fonts-vlgothic, which the package depends on.
    const char* const fonts[][2] = {{"font.ttf", "/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"},
                                    {"font-en.ttf", "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"}};
    for (const auto& font : fonts) {
        char linked[256] = {};
        ASSERT_GT(readlink((prefix + "/share/games/hollowmarch/" + font[0]).c_str(), linked, sizeof linked - 1), 0)
            << font[0] << " is linked, not copied";
        EXPECT_STREQ(linked, font[1]) << font[0];
    }
    char target[256] = {};
    ASSERT_GT(readlink((prefix + "/games/hollowmarch").c_str(), target, sizeof target - 1), 0)
        << "games/hollowmarch is a link, no launcher script";
    EXPECT_STREQ(target, "../lib/games/hollowmarch/hollowmarch");

    // Whole pixels: each pixel of the 64-pixel icon becomes a 2 × 2 and a 4 × 4 square.
    sf::Image icon64, icon128, icon256;
    ASSERT_TRUE(icon64.loadFromFile(prefix + "/share/icons/hicolor/64x64/apps/hollowmarch.png"));
    ASSERT_TRUE(icon128.loadFromFile(prefix + "/share/icons/hicolor/128x128/apps/hollowmarch.png"));
    ASSERT_TRUE(icon256.loadFromFile(prefix + "/share/icons/hicolor/256x256/apps/hollowmarch.png"));
    ASSERT_EQ(icon128.getSize(), sf::Vector2u(128, 128));
    ASSERT_EQ(icon256.getSize(), sf::Vector2u(256, 256));
    int mismatches = 0;
    for (unsigned y = 0; y < 256; y++)
        for (unsigned x = 0; x < 256; x++) {
            if (pixelAt(icon256, x, y) != pixelAt(icon64, x / 4, y / 4)) mismatches++;
            if (x < 128 && y < 128 && pixelAt(icon128, x, y) != pixelAt(icon64, x / 2, y / 2)) mismatches++;
        }
    EXPECT_EQ(mismatches, 0);

    std::string validate =
        "desktop-file-validate '" + prefix + "/share/applications/org.hollowmarch.Hollowmarch.desktop'";
    EXPECT_EQ(std::system(validate.c_str()), 0);
    playInstalledGame(prefix + "/games/hollowmarch", prefix + "/share/games/hollowmarch", scratch.path);
}

// The Debian package unpacked by the package test (make deb-test), which says
// where; the normal suite has no package to play.
TEST(PackageTest, TheUnpackedPackagePlays)
{
    const char* root = std::getenv("HOLLOW_PACKAGE_ROOT");
    if (root == nullptr) GTEST_SKIP() << "HOLLOW_PACKAGE_ROOT is not set: no unpacked package";
    ScratchDir scratch;
    playInstalledGame(std::string(root) + "/usr/games/hollowmarch", std::string(root) + "/usr/share/games/hollowmarch",
                      scratch.path);
}

// The package installed with apt into a fresh tree of its release and run
// there as an ordinary user, through a wrapper that make distro-test writes.
TEST(PackageTest, TheInstalledPackagePlays)
{
    const char* game = std::getenv("HOLLOW_INSTALLED_GAME");
    const char* data = std::getenv("HOLLOW_INSTALLED_DATA");
    const char* playerDir = std::getenv("HOLLOW_INSTALLED_PLAYER_DIR");
    if (game == nullptr || data == nullptr || playerDir == nullptr)
        GTEST_SKIP() << "HOLLOW_INSTALLED_GAME, _DATA and _PLAYER_DIR are not set: no installed package";
    ScratchDir scratch;
    playInstalledGame(game, data, scratch.path, playerDir);
}

}  // namespace
