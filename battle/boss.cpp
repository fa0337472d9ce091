// The boss: its patrol, burning, freezing and draining.
#include "battle/boss.h"

#include <cmath>
#include <cstdio>

#include "base/frame_state.h"
#include "base/text.h"
#include "audio/sound.h"
#include "audio/sound_names.h"
#include "battle/map_triggers.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "field/map_points.h"
#include "field/movement.h"

int bossWaypoint = 1;
bool bossWaypointDescending = false;
int burnEmitter = -1;

static const float patrolSpeed = 0.04f;  // tiles per frame
static const int freezeFrames = 600;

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
    playSound(soundFlame);
    if (burnEmitter != -1) return;
    burnEmitter = startEmitter(flameTemplate, &boss);
    boss.burning = 1;
}

void freezeBoss()
{
    playSound(soundIce);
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
    playSound(soundMiss);
    boss.burning = 0;
    stopBossFlames();
}

void resetBoss()
{
    burnEmitter = -1;
    bossHpMax = bossStartHp;
    bossHp = bossStartHp;
    bossWaypoint = 1;
    bossWaypointDescending = false;
}
