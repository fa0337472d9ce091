// Test helpers: a scratch working directory, small archives, a real game window.
#include "support/test_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <SFML/Audio/OutputSoundFile.hpp>
#include <gtest/gtest.h>

#include "app/display.h"
#include "resources/sprites.h"
#include "resources/textures.h"

ScratchDir::ScratchDir()
{
    char cwd[4096];
    previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
    char pattern[] = "/tmp/hollowtest-XXXXXX";
    path = mkdtemp(pattern);
    if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

ScratchDir::~ScratchDir()
{
    if (chdir(previous.c_str()) != 0) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::vector<char> bytesOf(const std::string& text)
{
    return std::vector<char>(text.begin(), text.end());
}

void writeFile(const std::string& path, const std::vector<char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

std::vector<char> readFile(const std::string& path)
{
    std::vector<char> bytes;
    FILE* file = std::fopen(path.c_str(), "rb");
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
    image.create(w, h, color);
    std::string temp = std::string("/tmp/hollowtest-png-") + std::to_string(getpid()) + ".png";
    image.saveToFile(temp);
    std::vector<char> bytes = readFile(temp);
    std::remove(temp.c_str());
    return bytes;
}

std::vector<char> oggBytes(float seconds, unsigned channels)
{
    const unsigned rate = 44100;
    std::vector<sf::Int16> samples((size_t)(seconds * rate) * channels);
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = (sf::Int16)(3000 * std::sin(2 * 3.14159 * 440 * (double)(i / channels) / rate));
    std::string temp = std::string("/tmp/hollowtest-ogg-") + std::to_string(getpid()) + ".ogg";
    {
        sf::OutputSoundFile file;
        if (!file.openFromFile(temp, rate, channels)) return {};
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
    gameFontLoaded = false;  // the font it was true for died with the last window
    startGame(objects);
}

GameWindow::~GameWindow()
{
    shutdownGame();
}

bool runFrameWith(const std::vector<sf::Event>& events, bool focused, sf::Image* shot)
{
    // The window's own events are read and dropped, as the game's loop reads
    // them; left unread they pile up in the X client's queue frame after frame.
    sf::Event pending;
    while (window->isOpen() && window->pollEvent(pending)) {
    }
    FrameInput input{};
    for (const sf::Event& e : events) input.events[input.count++] = e;
    input.focused = focused;
    if (!drawFrame(input)) return false;
    if (shot != nullptr) *shot = captureWindow();
    window->display();
    return true;
}

static sf::Event buttonEvent(sf::Event::EventType type, int x, int y, sf::Mouse::Button button)
{
    sf::Event e{};
    e.type = type;
    e.mouseButton.button = button;
    e.mouseButton.x = x;
    e.mouseButton.y = y;
    return e;
}

sf::Event pressEvent(int x, int y, sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonPressed, x, y, button);
}

sf::Event releaseEvent(int x, int y, sf::Mouse::Button button)
{
    return buttonEvent(sf::Event::MouseButtonReleased, x, y, button);
}

sf::Event moveEvent(int x, int y)
{
    sf::Event e{};
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = x;
    e.mouseMove.y = y;
    return e;
}

sf::Event plainEvent(sf::Event::EventType type)
{
    sf::Event e{};
    e.type = type;
    return e;
}

const char* const pictureFiles[26] = {
    "bg_title.jpg",   "bg_transition.jpg", "mstn_face.png",   "mstn_face_motion.png", "mstn_set_slime.png",
    "mstn_set_eye.png", "mstn_set_flame.png", "mstn_golem_c.png", "TileSet.png",        "window.png",
    "window_talk.png", "part_flame.png",   "part_light.png",  "part_slime_e.png",     "page_cursor.png",
    "boss_hp.png",    "logo.png",          "ice_box.png",     "obj_tree.png",         "statue.png",
    "text_win_1.png", "text_win_2.png",    "text_win_3.png",  "text_win_4.png",       "text_end.png",
    "icon.png"};

void writeGameFiles()
{
    std::vector<PackInput> pictures;
    for (int i = 0; i < 26; i++)
        pictures.push_back({pictureFiles[i], pngBytes((unsigned)i + 1, 2, sf::Color(10 * i, 200, 100))});
    packArchive("Graphic.dat", pictures);
    const char* effects[] = {"se_ok.ogg",  "se_cursor.ogg", "se_damage.ogg",  "se_magic.ogg",
                             "se_erase.ogg", "se_flame.ogg", "se_ice.ogg",    "se_slime_e.ogg",
                             "se_miss.ogg", "se_heal2.ogg", "me_win.ogg",     "me_lose.ogg"};
    std::vector<PackInput> sounds;
    for (const char* e : effects) sounds.push_back({e, oggBytes(0.2f)});
    packArchive("Sound.dat", sounds);
    packArchive("Music.dat", {{"bgm_title.ogg", oggBytes(1.0f, 2)},
                              {"bgm_boss_a.ogg", oggBytes(1.0f, 2)},
                              {"bgm_dungeon_c.ogg", oggBytes(1.0f, 2)}});
    // The smallest entries that decode: an open pass table, a 0 × 0 map, no points.
    packArchive("Data.dat", {{"MapPass.dat", std::vector<char>(6400, 0)},
                             {"Road.map", std::vector<char>(58, 0)},
                             {"Road.ev", std::vector<char>(2, 0)}});
    writeFile("font.ttf", readFile("/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"));
}

sf::Image captureWindow()
{
    sf::Texture texture;
    texture.create(window->getSize().x, window->getSize().y);
    texture.update(*window);
    return texture.copyToImage();
}

sf::Image captureFrame()
{
    if (screen == frameCanvas) {
        frameCanvas->display();
        return frameCanvas->getTexture().copyToImage();
    }
    // Drawn straight into the window: the picture's rectangle of it.
    const DisplayLayout& l = displayLayout;
    sf::Image whole = captureWindow();
    if (l.left == 0 && l.top == 0 && l.width == l.windowWidth && l.height == l.windowHeight) return whole;
    sf::Image picture;
    picture.create((unsigned)l.width, (unsigned)l.height);
    picture.copy(whole, 0, 0, sf::IntRect(l.left, l.top, l.width, l.height));
    return picture;
}
