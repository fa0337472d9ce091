// Build tool: scales a PNG up by a whole factor, each pixel becoming a square.
#include <cstdio>
#include <cstdlib>

#include <SFML/Graphics/Image.hpp>

// The build gives this tool no include path of the game's: reach the seam by its place.
#include "../../base/sfml_compat.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fputs("usage: scale_icon IN.png FACTOR OUT.png\n", stderr);
        return 2;
    }
    int factor = std::atoi(argv[2]);
    sf::Image in;
    if (factor < 1 || !in.loadFromFile(argv[1])) {
        std::fprintf(stderr, "scale_icon: cannot scale %s by %s\n", argv[1], argv[2]);
        return 1;
    }
    sf::Vector2u size = in.getSize();
    sf::Image out;
    resizeImage(out, {size.x * factor, size.y * factor});
    for (unsigned y = 0; y < size.y * factor; y++)
        for (unsigned x = 0; x < size.x * factor; x++) setPixelAt(out, x, y, pixelAt(in, x / factor, y / factor));
    return out.saveToFile(argv[3]) ? 0 : 1;
}
