// Trigger areas on the road: who starts which event where, and the tree and
// statue the events remove.
#include "battle/map_triggers.h"

#include <iterator>
#include <string>

#include "base/text.h"
#include "audio/sound.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/map.h"
#include "script/event_start.h"

// Member name to event, both Shift-JIS; built once, so a frame only compares bytes.
struct AreaEvent {
    std::string member;
    std::string event;
};

static const AreaEvent* treeEvents(int& count)
{
    static const AreaEvent rows[] = {
        {sjis("弾力マグマ"), sjis("弾力マグマの木消し")},
        {sjis("フレイム"),   sjis("フレイムの木消し")},
    };
    count = (int)std::size(rows);
    return rows;
}

static const AreaEvent* statueEvents(int& count)
{
    static const AreaEvent rows[] = {
        {sjis("スライム"),     sjis("スライムがランクアップ")},
        {sjis("弾力マグマ"),   sjis("弾力マグマがランクアップ")},
        {sjis("冷凍プリン"),   sjis("冷凍プリンがランクアップ")},
        {sjis("エンゼルアイ"), sjis("エンゼルアイと石像")},
        {sjis("フレイム"),     sjis("フレイムと石像")},
    };
    count = (int)std::size(rows);
    return rows;
}

// A name the table lacks (結晶魔族 among them) starts nothing.
static void startEventFor(const std::string& name, const AreaEvent* rows, int count)
{
    for (int i = 0; i < count; i++)
        if (rows[i].member == name) {
            startEvent(rows[i].event);
            return;
        }
}

static bool inside(const TriggerArea& area, const Actor& actor)
{
    return area.left <= actor.x && actor.x <= area.right + 1 && area.top <= actor.y && actor.y <= area.bottom + 1;
}

void checkAreaTriggers(Actor& actor)
{
    static const std::string water = sjis("水"), tree = sjis("木の手前"), statue = sjis("石像の手前");
    int count = 0;

    for (int k = 0; k < triggerAreaCount && k < triggerAreaCapacity; k++) {
        const TriggerArea& area = triggerAreas[k];
        if (!area.active || !inside(area, actor)) continue;
        if (actor.isBoss) {
            if (area.name == water) quenchBoss();
            continue;  // the boss feels nothing but water
        }
        if (area.name == tree) {
            const AreaEvent* rows = treeEvents(count);
            startEventFor(actor.name, rows, count);
        } else if (area.name == statue && !actor.statueSeen) {
            actor.statueSeen = true;
            const AreaEvent* rows = statueEvents(count);
            startEventFor(actor.name, rows, count);
        }
    }
}

static void deactivate(int areaIndex, int objectIndex)
{
    if (areaIndex >= 0 && areaIndex < triggerAreaCapacity) triggerAreas[areaIndex].active = false;
    if (objectIndex >= 0 && objectIndex < mapObjectCapacity) mapObjects[objectIndex].active = false;
}

void removeTree()
{
    playSound(sjis("炎").c_str());
    for (const sf::Vector2i& cell : treeBlockerCells) setLayerSheet(cell.x, cell.y, 2, -1);
    deactivate(treeAreaIndex, treeObjectIndex);
}

void removeStatue()
{
    deactivate(statueAreaIndex, statueObjectIndex);
}
