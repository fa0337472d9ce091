// The sprite generator's painters: each fills one picture of the graphics archive.
#pragma once
#include <SFML/Graphics/Image.hpp>

// Sheet geometry the game cuts its cells by.
constexpr int cellSize       = 32;   // party walking and flash cell, pixels square
constexpr int attackCellW    = 40;   // party attack cell width (height = cellSize)
constexpr int bossCellSize   = 96;   // boss walking cell, pixels square
constexpr int bossAttackW    = 120;  // boss attack cell width (height = bossCellSize)
constexpr int directionCount = 4;    // rows: down, left, right, up

enum Facing { faceDown = 0, faceLeft = 1, faceRight = 2, faceUp = 3 };

void paintSlimeSheet(sf::Image& sheet);    // mstn_set_slime.png
void paintIcon(sf::Image& icon);           // icon.png
void paintIconLarge(sf::Image& icon);      // icon_64.png, the desktop icon at 64 × 64
void paintEyeSheet(sf::Image& sheet);      // mstn_set_eye.png
void paintFlameSheet(sf::Image& sheet);    // mstn_set_flame.png
void paintGolemSheet(sf::Image& sheet);    // mstn_golem_c.png
void paintPartFlame(sf::Image& image);     // part_flame.png
void paintPartLight(sf::Image& image);     // part_light.png
void paintPartShard(sf::Image& image);     // part_slime_e.png
void paintPageCursor(sf::Image& image);    // page_cursor.png
void paintBossHp(sf::Image& image);        // boss_hp.png
void paintIceBox(sf::Image& image);        // ice_box.png
void paintTree(sf::Image& image);          // obj_tree.png
void paintStatue(sf::Image& image);        // statue.png
