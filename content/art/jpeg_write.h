// jpeg_write.h -- a baseline JPEG encoder of our own, so that the pictures
// shipped as JPEG come out byte for byte the same whichever SFML the build has
// (each SFML carries its own JPEG writer, and they differ).
#pragma once

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

// Baseline JFIF, YCbCr without chroma subsampling, the standard tables scaled
// to `quality` (1 to 100); alpha is ignored. Empty for an empty image.
std::vector<unsigned char> encodeJpeg(const sf::Image& image, int quality);

bool writeJpeg(const sf::Image& image, int quality, const std::string& path);
