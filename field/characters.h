// Characters: one row per character with all of its facts (sheet cells, faces,
// start point, English name, the events it starts), and the name-keyed lookups.
#pragma once
#include <map>
#include <optional>
#include <string>

#include <SFML/Graphics/Sprite.hpp>

// Pixel positions are of the first cell (frame 0, direction 0); a new entry is all zero.
struct CharacterDef {
    std::optional<sf::Sprite>* sprite;  // the global sprite whose texture holds the sheet
    int walkX, walkY;     // pixels
    int attackX, attackY; // pixels
    int walkFrames;       // cells of the walking cycle
    int attackFrames;     // cells of the attack strip
    int walkFrameTime;    // frames each walking cell stays
    int attackFrameTime;  // frames each attack cell stays
    int flashX, flashY;   // pixels
    int faceCells[3];     // [0] in "mstn_face", [1] and [2] in "mstn_face_motion"
};

// Rows of the character table; the first five are the party in member order.
enum CharacterId {
    characterSlime,
    characterMagma,
    characterFlame,
    characterEye,
    characterPudding,
    characterCrystal,  // what a member becomes at the statue
    characterGolem,    // the boss
    characterCount
};

// How a character is placed when play starts.
enum CharacterRole {
    roleMember,  // in the party, at its start point
    roleBoss,    // the boss, at its start point, until the ending
    roleRankUp,  // never placed: a member is renamed to it
};

// Which of a character's two leave events the boss's touch starts.
enum LeaveChoice {
    leaveFirst,           // always the first
    leaveSecondIfMarked,  // the second once the script has marked a leaver (LAST_DIE set)
    leaveSecondIfBurning, // the second while the boss burns
};

// Names are UTF-8 here; characterKeys holds them in Shift-JIS. A null event is none.
struct CharacterRow {
    const char* name;         // the script's name for it
    const char* english;      // the English edition's name plate; null: none
    int role;                 // CharacterRole
    const char* point;        // start point; null: not placed
    int direction;            // at the start point
    const char* leaveEvents[2];
    int leaveChoice;          // LeaveChoice
    const char* treeEvent;    // started in front of the tree
    const char* statueEvent;  // started in front of the statue, once per member
    CharacterDef def;
};

extern const CharacterRow characterRows[characterCount];

// A row's texts in Shift-JIS, converted once at first use; "" for a null one.
struct CharacterKeys {
    std::string name;
    std::string leaveEvents[2];
    std::string treeEvent;
    std::string statueEvent;
};
const CharacterKeys& characterKeys(int id);

// The row whose name is `name` (Shift-JIS), or -1.
int characterIdOf(const std::string& name);

// Keyed by the Shift-JIS character name; filled at loading, alive for the run.
extern std::map<std::string, CharacterDef> characterDefs;

// The definition under `name`; a name not in the table gets an all-zero entry.
CharacterDef& characterDef(const std::string& name);

// Loading: the tile sheet origins, the seven characters, smoothing for the
// scaled pictures and the origins of three sprites that are placed by a point.
void defineCharacters();
