// Test helpers: a scratch working directory, small archives, a real game window.
#include "support/test_support.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/display.h"
#include "base/sfml_compat.h"
#include "resources/data_manifest.h"
#include "resources/graphic_manifest.h"
#include "resources/music_manifest.h"
#include "resources/sound_manifest.h"
#include "resources/sprites.h"
#include "resources/textures.h"

// The working directory belongs to the whole process, so scratch directories must nest: each one
// returns to the directory it found, and the inner one has to go first.
ScratchDir::ScratchDir()
{
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    char pattern[] = "/tmp/hollowtest-XXXXXX";
    // mkdtemp writes the chosen name over the X's, which is why the pattern is a writable array
    // and not a pointer to a literal.
    path = mkdtemp(pattern);
    if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

ScratchDir::~ScratchDir()
{
    // When the way back fails, the directory stays on disk, since removing it would delete the one
    // the process still stands in.
    if (chdir(previous.c_str()) != 0) return;
    std::error_code ignored;
    // The error_code form reports a failed removal instead of throwing, and an exception leaving a
    // destructor would end the test program.
    std::filesystem::remove_all(path, ignored);
}

bool parseArguments(std::vector<std::string> args, CommandLine& line, std::string& problem)
{
    args.insert(args.begin(), "hollowmarch");
    std::vector<char*> argv;
    // argv points into the strings of args, so args must not grow or change from here until the
    // parser returns.
    for (std::string& arg : args) argv.push_back(&arg[0]);
    char text[100] = "";
    bool accepted = parseCommandLine((int)argv.size(), argv.data(), line, text, sizeof text);
    problem = text;
    return accepted;
}

std::vector<char> bytesOf(const std::string& text)
{
    return std::vector<char>(text.begin(), text.end());
}

void writeFile(const std::string& path, const std::vector<char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    // ASSERT_NE needs a function returning void and leaves only this one: the failure is recorded,
    // but the caller carries on without the file.
    ASSERT_NE(file, nullptr) << path;
    // An empty vector may have a null data(), so nothing is written then; fopen has already made
    // the file, with length 0.
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::vector<char> readFile(const std::string& path)
{
    std::vector<char> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened reads the same as an empty one, with no failure recorded.
    if (file == nullptr) return bytes;
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    return bytes;
}

void packArchive(const std::string& path, const std::vector<PackInput>& entries)
{
    EXPECT_EQ(writeArchiveFile(path.c_str(), entries), "");
}

void forgeArchive(const std::string& path, const std::vector<PackInput>& entries)
{
    writeFile(path, buildArchiveImage(entries));
}

std::vector<char> pngBytes(unsigned w, unsigned h, sf::Color color)
{
    sf::Image image;
    resizeImage(image, {w, h}, color);
    // The image is encoded through a file in /tmp. The process id keeps test programs running side
    // by side apart, but calls within one process share the name and must not overlap.
    std::string temp = std::string("/tmp/hollowtest-png-") + std::to_string(getpid()) + ".png";
    if (!image.saveToFile(temp)) {
        ADD_FAILURE() << "cannot write " << temp;
        return {};
    }
    std::vector<char> bytes = readFile(temp);
    std::remove(temp.c_str());
    return bytes;
}

std::vector<char> oggBytes(float seconds, unsigned channels)
{
    const unsigned rate = 44100;
    // Frames are cut to a whole number before the channels multiply them, so no frame is left
    // partial: 0.2 s in mono gives 8820 samples, 1 s in stereo 88200.
    std::vector<std::int16_t> samples((size_t)(seconds * rate) * channels);
    // i / channels is the frame number, so all channels of a frame get the same value: in stereo,
    // samples 0 and 1 are both frame 0. The 440 Hz tone peaks at 3000 of 32767.
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = (std::int16_t)(3000 * std::sin(2 * 3.14159 * 440 * (double)(i / channels) / rate));
    std::string temp = std::string("/tmp/hollowtest-ogg-") + std::to_string(getpid()) + ".ogg";
    {
        // The inner block destroys the writer before the file is read back; the encoder finishes
        // the Ogg stream only on closing, and an earlier read could miss its end.
        sf::OutputSoundFile file;
        if (!openSoundFileForWriting(file, temp, rate, channels)) return {};
        file.write(samples.data(), samples.size());
    }
    std::vector<char> bytes = readFile(temp);
    std::remove(temp.c_str());
    return bytes;
}

GameWindow::GameWindow()
{
    // A window starts the global sprites unbound, as a fresh process has them,
    // so a test sees nothing an earlier one loaded or bound by hand.
    unbindGlobalSprites();
    gameFontLoaded = false;  // the fonts it was true for died with the last window
    englishFontLoaded = false;
    startGame(objects);
}

GameWindow::~GameWindow()
{
    // objects is a member, so it is still alive during this call and is destroyed only afterwards.
    shutdownGame();
}

bool runFrameWith(const std::vector<InputEvent>& events, bool focused, sf::Image* shot)
{
    // The window's own events are read and dropped, as the game's loop reads
    // them; left unread they pile up in the X client's queue frame after frame.
    InputEvent pending;
    while (window->isOpen() && pollInput(*window, pending)) {
    }
    FrameInput input{};
    for (const InputEvent& e : events) input.events[input.count++] = e;
    input.focused = focused;
    // A frame that drawFrame ends with false is neither captured nor displayed, and shot keeps
    // what it held.
    if (!drawFrame(input)) return false;
    // The capture has to come before display(), which swaps the buffers and leaves the back
    // buffer's contents undefined.
    if (shot != nullptr) *shot = captureWindow();
    window->display();
    return true;
}

static InputEvent buttonEvent(InputKind kind, int x, int y, sf::Mouse::Button button)
{
    InputEvent e;
    e.kind = kind;
    e.button = button;
    e.position = {x, y};
    return e;
}

InputEvent pressEvent(int x, int y, sf::Mouse::Button button)
{
    return buttonEvent(inputMouseButtonPressed, x, y, button);
}

InputEvent releaseEvent(int x, int y, sf::Mouse::Button button)
{
    return buttonEvent(inputMouseButtonReleased, x, y, button);
}

InputEvent moveEvent(int x, int y)
{
    InputEvent e;
    e.kind = inputMouseMoved;
    e.position = {x, y};
    return e;
}

InputEvent plainEvent(InputKind kind)
{
    InputEvent e;
    e.kind = kind;
    return e;
}

// Graphic.dat's manifest leads with the load table, then the icon.
static std::vector<const char*> picturesToTheIcon()
{
    std::vector<const char*> files;
    for (const GraphicEntry& row : graphicManifest) {
        // The entry is added before the test for the icon, so the icon itself closes the list.
        files.push_back(row.entry);
        if (std::string(row.entry) == "icon.png") break;
    }
    return files;
}
// Filled before main runs, so a static initialiser in another source file must not count on
// finding it filled.
const std::vector<const char*> pictureFiles = picturesToTheIcon();

std::vector<PackInput> smallestDataEntries()
{
    std::vector<PackInput> entries;
    for (const DataEntry& e : dataManifest) {
        const std::string name = e.entry;
        // The contents are all zero bytes, so the entries differ only in length.
        const size_t bytes = name == "MapPass.dat" ? 6400 : name == "Road.map" ? 58 : 2;  // Road.ev: a count of 0
        entries.push_back({name, std::vector<char>(bytes, 0)});
    }
    return entries;
}

void writeGameFiles()
{
    std::vector<PackInput> pictures;
    // The width tells the pictures apart: picture 0 is 1 × 2 with red 0, picture 3 is 4 × 2 with
    // red 30. Red fits its byte up to picture 25 and would wrap after that, while the width keeps
    // growing.
    for (int i = 0; i < (int)pictureFiles.size(); i++)
        pictures.push_back({pictureFiles[i], pngBytes((unsigned)i + 1, 2, sf::Color(10 * i, 200, 100))});
    packArchive("Graphic.dat", pictures);
    std::vector<PackInput> sounds;
    for (const SoundEntry& e : soundManifest) sounds.push_back({e.entry, oggBytes(0.2f)});
    packArchive("Sound.dat", sounds);
    std::vector<PackInput> tunes;
    for (const MusicEntry& e : musicManifest) tunes.push_back({e.entry, oggBytes(1.0f, 2)});
    packArchive("Music.dat", tunes);
    packArchive("Data.dat", smallestDataEntries());
    // The fonts are copied from the machine's own VL Gothic files, the monospaced face first and
    // the proportional one second.
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
    writeFile("font-en.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf"));
}

sf::Image captureWindow()
{
    sf::Texture texture;
    // update() copies the window at its full size, so the texture needs to be at least that large
    // beforehand.
    if (!resizeTexture(texture, window->getSize())) {
        ADD_FAILURE() << "cannot make a texture of the window's size";
        return sf::Image();
    }
    texture.update(*window);
    return texture.copyToImage();
}

bool saveScreenshot(const sf::Image& shot, const std::string& path)
{
    const sf::Vector2u size = shot.getSize();
    if (size.x == 0 || size.y == 0) {
        ADD_FAILURE() << path << ": the screenshot is empty";
        return false;
    }
    // One colour all over, give or take a rasteriser's rounding.
    const std::uint8_t* first = shot.getPixelsPtr();
    const std::uint8_t* end = first + (size_t)size.x * size.y * 4;
    int spread = 0;
    // Each pixel is compared with the first one, not with its neighbour, and alpha is left out. A
    // largest channel difference of 8 still counts as one colour; 9 ends the scan and lets the
    // picture pass.
    for (const std::uint8_t* p = first; p < end && spread <= 8; p += 4)
        for (int c = 0; c < 3; c++) spread = std::max(spread, std::abs(p[c] - first[c]));
    if (spread <= 8) {
        ADD_FAILURE() << path << ": the screenshot is one colour all over (" << int(first[0]) << ", " << int(first[1])
                      << ", " << int(first[2]) << ")";
        return false;
    }
    if (!shot.saveToFile(path)) {
        ADD_FAILURE() << "cannot save " << path;
        return false;
    }
    return true;
}

sf::Image captureFrame()
{
    if (screen == frameCanvas) {
        // A render texture's drawing is sure to be in its texture only after display().
        frameCanvas->display();
        return frameCanvas->getTexture().copyToImage();
    }
    // Drawn straight into the window: the picture's rectangle of it.
    const DisplayLayout& l = displayLayout;
    sf::Image whole = captureWindow();
    if (l.left == 0 && l.top == 0 && l.width == l.windowWidth && l.height == l.windowHeight) return whole;
    sf::Image picture;
    // This also keeps a negative size from becoming a huge unsigned one below. saveScreenshot
    // fails the empty image returned here.
    if (l.width <= 0 || l.height <= 0) return picture;  // a window too thin shows no picture
    resizeImage(picture, {(unsigned)l.width, (unsigned)l.height});
    // Cuts away the bars around the picture: with left at 80, the window's column 80 becomes the
    // picture's column 0.
    EXPECT_TRUE(copyImage(picture, whole, 0, 0, sf::IntRect({l.left, l.top}, {l.width, l.height})));
    return picture;
}
