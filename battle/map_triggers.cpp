// Trigger areas on the road: who starts which event where, and the tree and
// statue the events remove.
#include "battle/map_triggers.h"

#include <string>

#include "base/text.h"
#include "audio/sound_names.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/characters.h"
#include "field/map.h"
#include "script/event_start.h"

// A name the table lacks, and a character without an event for the area, start nothing.
static void startIfNamed(const std::string& event)
{
    if (!event.empty()) startEvent(event);
}

static bool inside(const TriggerArea& area, const Actor& actor)
{
    // The +1 takes in the whole last tile: an area from 3 to 5 accepts x from 3 up to and
    // including 6.
    return area.left <= actor.x && actor.x <= area.right + 1 && area.top <= actor.y && actor.y <= area.bottom + 1;
}

void checkAreaTriggers(Actor& actor)
{
    const std::string& water = fieldName(nameWaterArea);
    const std::string& tree = fieldName(nameTreeArea);
    const std::string& statue = fieldName(nameStatueArea);

    for (int k = 0; k < triggerAreaCount && k < triggerAreaCapacity; k++) {
        const TriggerArea& area = triggerAreas[k];
        if (!area.active || !inside(area, actor)) continue;
        if (actor.isBoss) {
            if (area.name == water) quenchBoss();
            continue;  // the boss feels nothing but water
        }
        if (area.name == tree) {
            startIfNamed(characterKeys(characterIdOf(actor.name)).treeEvent);
        } else if (area.name == statue && !actor.statueSeen) {
            actor.statueSeen = true;
            startIfNamed(characterKeys(characterIdOf(actor.name)).statueEvent);
        }
    }
}

static void deactivate(int areaIndex, int objectIndex)
{
    // Each index is checked on its own, so an out-of-range one skips only its own half.
    if (areaIndex >= 0 && areaIndex < triggerAreaCapacity) triggerAreas[areaIndex].active = false;
    if (objectIndex >= 0 && objectIndex < mapObjectCapacity) mapObjects[objectIndex].active = false;
}

void removeTree()
{
    playSound(soundFlame);
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, 2, -1);
    deactivate(treeAreaIndex, treeObjectIndex);
}

void removeStatue()
{
    // Unlike removeTree, this plays no sound and changes no map cells.
    deactivate(statueAreaIndex, statueObjectIndex);
}
