// What is drawn over the boss in its turn of the y-order: the ice box while it
// is frozen, and its hit point badge and gauge.
#include "field/boss_overlays.h"

#include <cstdint>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "base/frame_state.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "resources/sprites.h"

int bossHp = bossStartHp;
int bossHpMax = bossStartHp;

static const int gaugeWidth = 52, gaugeHeight = 12;  // pixels

void drawBossOverlays(float px, float py)
{
    if (boss.frozenFrames >= 1) {
        sprIceBox->setPosition({px, py - 7});
        screen->draw(*sprIceBox);
    }
    std::uint8_t alpha = (std::uint8_t)(fieldAlpha & 0xFF);
    sprBossHp->setPosition({px - 50, py - 60});
    sprBossHp->setColor(sf::Color(255, 255, 255, alpha));
    screen->draw(*sprBossHp);
    fillRect(px - 22, py - 46, gaugeWidth, gaugeHeight, sf::Color(100, 30, 100, alpha));
    // A zero maximum would divide by zero; an empty gauge shows instead.
    int w = bossHpMax != 0 ? (int)((long long)bossHp * gaugeWidth / bossHpMax) : 0;
    if (w > 0) fillRect(px - 22, py - 46, w, gaugeHeight, sf::Color(250, 140, 250, alpha));
}
