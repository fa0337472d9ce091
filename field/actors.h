// Actors on the field (party, boss, map objects), trigger areas and their set-up.
#pragma once
#include <map>
#include <optional>
#include <string>

#include <SFML/Graphics/Sprite.hpp>

// Direction codes; also the row of a character's sprite cells.
constexpr int dirDown  = 0;
constexpr int dirLeft  = 1;
constexpr int dirRight = 2;
constexpr int dirUp    = 3;

constexpr int kindCharacter = 0;
constexpr int kindMapObject = 2;

constexpr int motionWalk   = 0;
constexpr int motionAttack = 1;  // one pass of the attack strip

struct Actor {
    bool active;            // on the field: drawn and updated
    bool isBoss;            // boss cell sizes and overlays
    std::optional<sf::Sprite>* sprite;  // map objects only
    std::string name;       // Shift-JIS character name; empty is never drawn
    int kind;               // kindCharacter or kindMapObject
    int direction;          // dirDown..dirUp
    int motion;             // motionWalk or motionAttack
    float x, y;             // tiles
    bool moving;
    float vx, vy;           // tiles per frame
    int stepsLeft;          // frames of movement left
    bool hasQueuedMove;
    float queuedX, queuedY; // tiles
    float queuedSpeed;      // tiles per frame
    int animTimer;          // frames since the current cell began
    int animFrame;          // cell column
    int opacity;            // 0..255, once the opening is over
    int flash;              // flash ramp index 0..16, 0 = none
    bool passThrough;       // movement ignores the map
    int vanishCountdown;    // boss: -1 idle
    int frozenFrames;       // boss: frames left frozen; the picture stands still meanwhile
    int burning;            // boss: 0 or 1
    bool statueSeen;        // member: has passed the statue's area
};

// A rectangle of cells: positions with left <= x <= right + 1 and top <= y <= bottom + 1.
struct TriggerArea {
    bool active;
    float left, right, top, bottom;  // cell indices
    std::string name;                // Shift-JIS
};

// The trigger areas' names and every map object's, Shift-JIS, converted once.
enum FieldName {
    nameTreeArea,    // in front of the tree
    nameWaterArea,   // the water that quenches the boss
    nameStatueArea,  // in front of the statue
    nameMapObject,   // every map object
    fieldNameCount
};
// "" outside the table.
const std::string& fieldName(FieldName name);

constexpr int partyCapacity       = 5;
constexpr int mapObjectCapacity   = 5;
constexpr int triggerAreaCapacity = 10;

// All records live for the run; setupFieldObjects refills them at the start of
// play and on a reset, from the start of each array (later records keep old contents).
extern Actor party[partyCapacity];  // 0 スライム, 1 弾力マグマ, 2 フレイム, 3 エンゼルアイ, 4 冷凍プリン
extern int partyCount;
extern Actor boss;
extern Actor mapObjects[mapObjectCapacity];
extern int mapObjectCount;
extern TriggerArea triggerAreas[triggerAreaCapacity];
extern int triggerAreaCount;

// Character name (Shift-JIS) to member index.
extern std::map<std::string, int> actorRegistry;

// Where the set-up put the tree and the statue, so they can be removed.
extern int treeObjectIndex;
extern int treeAreaIndex;
extern int statueObjectIndex;
extern int statueAreaIndex;

// Set when the boss has vanished; false at program start and at the start of play.
// A set-up after it places the party only.
extern bool endingReached;

// The member index under `name`; a name not registered is inserted as member 0.
int partyIndexOf(const std::string& name);

// The appending operations return the new record's index, or -1 when the array is full.
int addPartyActor(const std::string& name, const std::string& pointName, int direction);
void placeBoss(const std::string& name, const std::string& pointName, int direction);
int addTriggerArea(const std::string& name, const std::string& pointName);
int addMapObject(const std::string& pointName, std::optional<sf::Sprite>* sprite);

// Places the party, and unless the ending was reached the boss, the areas and the two objects.
void setupFieldObjects();
// A new game: the ending not reached, so everything is placed again.
void resetFieldObjects();
