// Face portraits: ten slots of speaking characters, their places, slides,
// faces, trembling and emphasis, and their drawing.
#pragma once
#include <map>
#include <string>

constexpr int portraitCapacity = 10;
constexpr int portraitNameBytes = 100;  // Shift-JIS, NUL included
constexpr int defaultFaceSpeed = 12;    // pixels per frame of a slide whose line gives no speed (or none above 0)

struct Portrait {
    bool inUse;
    char name[portraitNameBytes];  // character name, also the name plate's text
    int emphasis;                  // -1 after SETFACE, 0 normal, 1..6 growing (6 full size)
    int x;                         // pixels; the face's centre is at x + 180
    int y;                         // pixels; the face's centre is at y + 80
    int targetX;                   // where a slide ends
    bool moving;
    bool leftSide;                 // decides the talk window's frame
    int faceNumber;                // 0, 1 or 2
    bool backRow;                  // drawn behind the front row
    bool shaking;
    int shakeStep;                 // 0..11 in the shake sequence
};

struct PortraitPosition {
    int x;
    bool leftSide;
    bool backRow;
};

// Lives for the run; emptied at every event's end.
extern Portrait portraits[portraitCapacity];

// The slide and the emphasis in progress: MOVEFACE sets the speed, EDITFACE
// the slot and its frame.
struct PortraitAnimation {
    int portraitSpeed;   // pixels per frame of the current slide
    int emphasisSlot;    // slot EDITFACE 大 or 小 animates; -1 none
    int emphasisFrame;   // frames into that animation
};
extern PortraitAnimation portraitAnimation;
// Filled once while loading; keyed by Shift-JIS position name.
extern std::map<std::string, PortraitPosition> portraitPositions;

void buildPortraitPositions();

// The first slot, in use or not, whose name is `name`; -1 if none.
int findPortrait(const char* name);
void clearPortrait(int slot);
void clearAllPortraits();

// SETFACE: shows `name` at `position` at once. With all ten slots taken by
// other names nothing is shown.
void setFace(const char* name, const char* position);
// One line's part of MOVEFACE / MOVEFACES: slides `name` toward `position`
// at portraitAnimation's speed.
void startFaceMove(const char* name, const char* position);
// DELFACE: one portrait, or every one for "ALL".
void deleteFace(const char* name);
// MOTION: face number 0, 1 or 2; any other number is ignored.
void setFaceMotion(const char* name, int faceNumber);
// EDITFACE: 大 and 小 start the emphasis animation on that portrait's slot;
// 震え and 震え解除 start and stop trembling. Anything else, or a name
// without a slot, leaves no emphasis to animate.
void editFace(const char* name, const char* keyword);

// One update of the sliding portraits; true when none is moving any more.
// A speed of 0 or less slides at the default 12 pixels, so a slide always ends.
bool stepPortraitMoves();
// One update of EDITFACE's emphasis animation; true when complete.
bool stepFaceEmphasis();

void drawPortraits();

// The name on a speaker's plate, Shift-JIS: the key itself in Japanese, its
// meaning in English (the character table's); a key without one is shown as it is.
std::string plateName(const char* key);
void drawPortrait(int slot);
void drawFaceCell(const char* name, int faceNumber, float px, float py, float scale);
