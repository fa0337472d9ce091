/*
 * Gives eight painters empty bodies: calling them leaves the passed image unchanged.
 */
#include "sprites/sprites.h"
void paintPartFlame(sf::Image&) {}
void paintPartLight(sf::Image&) {}
void paintPartShard(sf::Image&) {}
void paintPageCursor(sf::Image&) {}
void paintBossHp(sf::Image&) {}
void paintIceBox(sf::Image&) {}
void paintTree(sf::Image&) {}
void paintStatue(sf::Image&) {}
