// The particle effects the script starts around the boss.
#include "battle/script_calls.h"

#include "battle/particles.h"
#include "field/actors.h"

void startBossLight()
{
    startEmitter(lightTemplate, &boss);
}

void startBossCrystal()
{
    startEmitter(crystalTemplate, &boss);
}
