// The contact sheet's pieces: labels lettered with FreeType and the cell grids the game cuts.
#pragma once
#include <SFML/Graphics/Image.hpp>

#include <string>

// Opens the label font; false when it cannot be read (labels are then left out).
bool openLabelFont(const char* path);
void closeLabelFont();
// Writes ASCII/UTF-8 text with its top-left at (x, y), `size` pixels high.
void drawLabel(sf::Image& sheet, int x, int y, const std::string& text, int size, sf::Color colour);

// Draws over the picture at (x, y), shown `scale` times its size, the cell
// grids the game cuts from the file with this name (nothing for other files).
void drawCellGrids(sf::Image& sheet, const std::string& fileName, sf::Vector2u size, int x, int y, int scale);
// Blends one pixel of colour c over the sheet.
void blendOnto(sf::Image& sheet, int x, int y, sf::Color c);
