// Actors on the field (party, boss, map objects), trigger areas and their set-up.
#include "field/actors.h"

#include "base/text.h"
#include "field/characters.h"
#include "field/map_points.h"
#include "resources/sprites.h"

Actor party[partyCapacity] = {};
int partyCount = 0;
Actor boss = {};
Actor mapObjects[mapObjectCapacity] = {};
int mapObjectCount = 0;
TriggerArea triggerAreas[triggerAreaCapacity] = {};
int triggerAreaCount = 0;
// Maps a member's name to its slot in `party`. The boss is never entered here, and a name added
// twice points to the later slot.
std::map<std::string, int> actorRegistry;

// These four hold what the add functions return: a slot number, or -1 when the array was full.
// They are refreshed only when setupFieldObjects runs past its ending check.
int treeObjectIndex = 0;
int treeAreaIndex = 0;
int statueObjectIndex = 0;
int statueAreaIndex = 0;
bool endingReached = false;

static const char* const fieldNameRows[fieldNameCount] = {
    "木の手前",            // nameTreeArea
    "水",                  // nameWaterArea
    "石像の手前",          // nameStatueArea
    "マップオブジェクト",  // nameMapObject
};
static SjisNames fieldNames = {fieldNameRows, fieldNameCount, {}};

const std::string& fieldName(FieldName name)
{
    return sjisName(fieldNames, name);
}

int partyIndexOf(const std::string& name)
{
    return actorRegistry[name];
}

// What members and the boss share when they are placed on a point; the fields
// not set here (motion, flash, velocity, steps, queued target) carry over.
static void placeCharacter(Actor& r, const std::string& name, const std::string& pointName, int direction)
{
    const MapPoint& p = mapPointFor(pointName);
    r.name = name;
    // Half a unit moves the actor from the point's corner to its middle: a point at 12, 7 gives
    // 12.5, 7.5.
    r.x = p.x + 0.5f;
    r.y = p.y + 0.5f;
    r.direction = direction;
    r.animTimer = 0;
    r.animFrame = 0;
    r.moving = false;
    r.hasQueuedMove = false;
    r.passThrough = false;
    r.opacity = 255;
    r.active = true;
    r.vanishCountdown = -1;
    r.frozenFrames = 0;
}

// Returns the slot just filled, or -1 with nothing changed when the party is full.
int addPartyActor(const std::string& name, const std::string& pointName, int direction)
{
    if (partyCount >= partyCapacity) return -1;
    Actor& r = party[partyCount];
    placeCharacter(r, name, pointName, direction);
    r.isBoss = false;
    r.statueSeen = false;
    actorRegistry[name] = partyCount;
    return partyCount++;
}

// There is a single boss record, so a second call overwrites the first boss.
void placeBoss(const std::string& name, const std::string& pointName, int direction)
{
    placeCharacter(boss, name, pointName, direction);
    boss.isBoss = true;
    boss.burning = 0;
}

// Keeps the point's four edges as they are, without the half-unit shift that actors and objects
// get.
int addTriggerArea(const std::string& name, const std::string& pointName)
{
    if (triggerAreaCount >= triggerAreaCapacity) return -1;
    const MapPoint& p = mapPointFor(pointName);
    TriggerArea& area = triggerAreas[triggerAreaCount];
    area.active = true;
    area.left = p.x;
    area.top = p.y;
    area.right = p.right;
    area.bottom = p.bottom;
    area.name = name;
    return triggerAreaCount++;
}

// Only the fields assigned here are renewed; others keep what the slot held before a reset.
int addMapObject(const std::string& pointName, std::optional<sf::Sprite>* sprite)
{
    if (mapObjectCount >= mapObjectCapacity) return -1;
    const MapPoint& p = mapPointFor(pointName);
    Actor& o = mapObjects[mapObjectCount];
    o.active = true;
    o.sprite = sprite;
    o.x = p.x + 0.5f;
    o.y = p.y + 0.5f;
    o.kind = kindMapObject;
    o.name = fieldName(nameMapObject);
    return mapObjectCount++;
}

void setupFieldObjects()
{
    // The add functions append at these counts, so without zeroing them a second set-up would pile
    // new entries behind the old ones until the arrays were full.
    partyCount = 0;
    actorRegistry.clear();
    triggerAreaCount = 0;
    mapObjectCount = 0;
    // Members take slots in table order, so the first roleMember row becomes party slot 0.
    for (int id = 0; id < characterCount; id++)
        if (characterRows[id].role == roleMember) addPartyActor(characterKeys(id).name, characterRows[id].point, characterRows[id].direction);
    if (endingReached) return;  // the boss has vanished: no boss, areas or objects any more
    for (int id = 0; id < characterCount; id++)
        if (characterRows[id].role == roleBoss) placeBoss(characterKeys(id).name, characterRows[id].point, characterRows[id].direction);
    // With the count back at 0, the tree area gets slot 0, water 1 and the statue 2.
    treeAreaIndex = addTriggerArea(fieldName(nameTreeArea), "rect_tree");
    addTriggerArea(fieldName(nameWaterArea), "water");
    statueAreaIndex = addTriggerArea(fieldName(nameStatueArea), "rect_statue");
    treeObjectIndex = addMapObject("obj_tree", &sprObjTree);
    statueObjectIndex = addMapObject("obj_statue", &sprStatue);
}

void resetFieldObjects()
{
    // Must be cleared before the set-up, which reads it and would otherwise stop after the party.
    endingReached = false;
    setupFieldObjects();
}
