// Test helpers: a scratch working directory, small archives, a real game window.
#pragma once
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "resources/archive_build.h"

struct CommandLine;

// parseCommandLine on `args`, after the program name, as main would give them;
// `problem` holds its line when it refuses them.
bool parseArguments(std::vector<std::string> args, CommandLine& line, std::string& problem);

// Makes a fresh directory, enters it, and on destruction leaves and removes it.
// The game opens its files by bare names, so tests run inside one of these.
struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    std::string path;
    std::string previous;
};

std::vector<char> bytesOf(const std::string& text);
void writeFile(const std::string& path, const std::vector<char>& bytes);
std::vector<char> readFile(const std::string& path);

// Packs the entries into `path` with the game's own archive writer.
void packArchive(const std::string& path, const std::vector<PackInput>& entries);
// Writes the entries' archive bytes as they are, past the writer's refusals:
// a hostile archive, with names no tool of the game would pack.
void forgeArchive(const std::string& path, const std::vector<PackInput>& entries);

// A PNG of w × h pixels of one colour, encoded in memory.
std::vector<char> pngBytes(unsigned w, unsigned h, sf::Color color);

// An Ogg Vorbis clip of `seconds` of a quiet tone, encoded through a temp file.
std::vector<char> oggBytes(float seconds, unsigned channels = 1);

// Opens the game window the way the entry point does (needs a display).
struct GameWindow {
    GameWindow();
    ~GameWindow();
    RenderObjects objects;
};

// The game's sound objects, for a test without a window.
struct GameAudio {
    GameAudio() { openAudio(objects, stderr); }
    std::optional<AudioObjects> objects;
};

// One frame with these events and focus, through the game's own frame code;
// with `shot`, what the frame drew is captured just before it is displayed.
bool runFrameWith(const std::vector<InputEvent>& events, bool focused = true, sf::Image* shot = nullptr);

// Events of the kinds a window delivers, made by hand.
InputEvent pressEvent(int x, int y, sf::Mouse::Button button = sf::Mouse::Button::Left);
InputEvent releaseEvent(int x, int y, sf::Mouse::Button button = sf::Mouse::Button::Left);
InputEvent moveEvent(int x, int y);
InputEvent plainEvent(InputKind kind);

// The picture entries of Graphic.dat, in load-table order, then "icon.png".
extern const std::vector<const char*> pictureFiles;

// Data.dat's entries, each the smallest that decodes: an open pass table, a
// 0 × 0 map, no points.
std::vector<PackInput> smallestDataEntries();

// Writes small but complete game files into the working directory: the four
// archives (picture i is a (i + 1) × 2 PNG of one colour), font.ttf and font-en.ttf.
void writeGameFiles();

// What the window shows right now.
sf::Image captureWindow();
// What the scene has drawn so far, before any scaling: the frame canvas, or
// at 1× the picture's rectangle of the window.
sf::Image captureFrame();
// Saves a screenshot for people to look at. A picture that is empty or one
// colour all over (read before the frame was drawn, or from a buffer it was
// not drawn into) fails the test instead of standing as its record.
bool saveScreenshot(const sf::Image& shot, const std::string& path);
