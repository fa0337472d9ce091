// The texture registry, the picture load table and the window icon.
#pragma once
#include <optional>
#include <string>

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

// The registry texture under `key`, created empty when absent. Its address
// stays valid until clearTextureRegistry().
sf::Texture& textureFor(const std::string& key);
// Frees the picture under `key` once nothing will draw from it again; the key
// keeps an empty texture at the same address.
void releaseTexture(const std::string& key);
void clearTextureRegistry();

constexpr int textureTableCapacity = 30;
constexpr int textureFileBytes = 32;  // entry name, NUL included

struct TextureRow {
    sf::Texture* texture;
    std::optional<sf::Sprite>* sprite;  // none for pictures the script shows by key
    char file[textureFileBytes];     // entry in Graphic.dat
    sf::IntRect area;                // the part of the picture to load; empty for all of it
};

extern TextureRow textureTable[textureTableCapacity];
extern int textureCount;

// Appends a row; refuses (returns false) past the capacity or for a file name
// that does not fit.
bool addTextureRow(const char* file, sf::Texture* texture, std::optional<sf::Sprite>* sprite, sf::IntRect area = sf::IntRect());

// Fills the table with the game's pictures, in load order.
void buildTextureTable();

// Decodes up to 6 rows from row `first` on, with one open of Graphic.dat, and
// returns the row after the last one decoded; when it does not open, the
// remaining rows stay empty and it returns textureCount, so loading never waits on it.
int decodeTextureBatch(int first);

// Sets the window icon from "icon.png".
void loadWindowIcon();
