// Game pixels to window pixels, for tests that play in a scaled window.
#include "support/window_pixels.h"

#include "app/display.h"

sf::Vector2i windowPixelOf(int x, int y)
{
    const DisplayLayout& l = displayLayout;
    if (l.scale >= 1) return {l.left + x * l.scale, l.top + y * l.scale};
    return {l.left + x * l.width / frameWidth, l.top + y * l.height / frameHeight};
}

std::vector<sf::Event> inWindowPixels(const std::vector<sf::Event>& events)
{
    std::vector<sf::Event> moved = events;
    for (sf::Event& e : moved) {
        if (e.type == sf::Event::MouseButtonPressed || e.type == sf::Event::MouseButtonReleased) {
            sf::Vector2i at = windowPixelOf(e.mouseButton.x, e.mouseButton.y);
            e.mouseButton.x = at.x;
            e.mouseButton.y = at.y;
        } else if (e.type == sf::Event::MouseMoved) {
            sf::Vector2i at = windowPixelOf(e.mouseMove.x, e.mouseMove.y);
            e.mouseMove.x = at.x;
            e.mouseMove.y = at.y;
        }
    }
    return moved;
}
