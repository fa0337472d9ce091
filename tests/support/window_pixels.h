// Game pixels to window pixels, for tests that play in a scaled window.
#pragma once
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "base/sfml_compat.h"

// The window pixel at the top left of game pixel (x, y) as the window shows it now.
sf::Vector2i windowPixelOf(int x, int y);
// The events with their positions moved from game pixels to window pixels.
std::vector<InputEvent> inWindowPixels(const std::vector<InputEvent>& events);
