// Game pixels to window pixels, for tests that play in a scaled window.
#include "support/window_pixels.h"

#include <SFML/System/Vector2.hpp>

#include "app/display.h"

sf::Vector2i windowPixelOf(int x, int y)
{
    const DisplayLayout& l = displayLayout;
    if (l.scale >= 1) return {l.left + x * l.scale, l.top + y * l.scale};
    // Multiplying before dividing keeps the integer result: x 320 in a 640-wide frame shown 480
    // wide gives 240, whereas 480 / 640 first would give 0.
    return {l.left + x * l.width / frameWidth, l.top + y * l.height / frameHeight};
}

std::vector<InputEvent> inWindowPixels(const std::vector<InputEvent>& events)
{
    // Works on a copy; events without a pointer position pass through unchanged.
    std::vector<InputEvent> moved = events;
    for (InputEvent& e : moved)
        if (e.kind == inputMouseButtonPressed || e.kind == inputMouseButtonReleased || e.kind == inputMouseMoved)
            e.position = windowPixelOf(e.position.x, e.position.y);
    return moved;
}
