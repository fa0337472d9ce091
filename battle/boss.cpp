// The boss: its patrol, burning, freezing and draining, and the overlays drawn over it.
#include "battle/boss.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/frame_state.h"
#include "base/text.h"
#include "audio/sound.h"
#include "battle/map_triggers.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "field/movement.h"
#include "resources/sprites.h"
#include "script/map_points.h"

int bossHp = bossStartHp;
int bossHpMax = bossStartHp;
int bossWaypoint = 1;
bool bossWaypointDescending = false;
int burnEmitter = -1;

static const float patrolSpeed = 0.04f;  // tiles per frame
static const int freezeFrames = 600;
static const int gaugeWidth = 52, gaugeHeight = 12;  // pixels

void pickBossWaypoint()
{
    if (boss.moving) return;
    if (!bossWaypointDescending) {
        bossWaypoint += 1;
        if (bossWaypoint >= bossPatrolPoints) bossWaypointDescending = true;
    } else {
        bossWaypoint -= 1;
        if (bossWaypoint <= 1) bossWaypointDescending = false;
    }
    char name[16];
    std::snprintf(name, sizeof name, "boss_%d", bossWaypoint);
    const MapPoint p = mapPointFor(name);  // a copy: GCC 14 cannot see that the entry outlives the temporary key
    float fx = boss.x - 0.5f;
    float fy = boss.y - 0.5f;
    // Differences and squares in single precision, as every other walk is
    // aimed: the patrol's step counts depend on it.
    float dx = p.x - fx;
    float dy = p.y - fy;
    float d = (float)std::sqrt((double)(dx * dx + dy * dy));
    float angle = (float)std::atan2((double)dy, (double)dx);
    startActorMove(boss, truncToInt(d / patrolSpeed), angle, patrolSpeed);
}

void updateBoss()
{
    if (boss.burning >= 1) bossHp -= 1;
    if (boss.frozenFrames >= 1) {
        boss.frozenFrames -= 1;
        bossHp -= 1;
        return;  // a frozen boss neither walks nor feels the areas
    }
    pickBossWaypoint();
    if (boss.moving) stepActor(boss);
    checkAreaTriggers(boss);
}

void igniteBoss()
{
    playSound(sjis("炎").c_str());
    if (burnEmitter != -1) return;
    burnEmitter = startEmitter(flameTemplate, &boss);
    boss.burning = 1;
}

void freezeBoss()
{
    playSound(sjis("凍結").c_str());
    boss.frozenFrames = freezeFrames;
}

void drainBoss(int amount)
{
    bossHp = bossHp - amount < 0 ? 0 : bossHp - amount;
}

void stopBossFlames()
{
    if (burnEmitter >= 0) stopEmitting(burnEmitter);
    burnEmitter = -1;
}

void quenchBoss()
{
    if (boss.burning < 1) return;
    playSound(sjis("ミス").c_str());
    boss.burning = 0;
    stopBossFlames();
}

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

void resetBoss()
{
    burnEmitter = -1;
    bossHpMax = bossStartHp;
    bossHp = bossStartHp;
    bossWaypoint = 1;
    bossWaypointDescending = false;
}
