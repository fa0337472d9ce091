// Character definitions: which sheet, cells and timing draw each character name.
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

// Keyed by the Shift-JIS character name; filled at loading, alive for the run.
extern std::map<std::string, CharacterDef> characterDefs;

// The definition under `name`; a name not in the table gets an all-zero entry.
CharacterDef& characterDef(const std::string& name);

// Loading: the tile sheet origins, the seven characters, smoothing for the
// scaled pictures and the origins of three sprites that are placed by a point.
void defineCharacters();
