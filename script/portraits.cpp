// Face portraits: ten slots of speaking characters, their places, slides,
// faces, trembling and emphasis, and their drawing.
#include "script/portraits.h"

#include <cstring>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include "base/frame_state.h"
#include "base/language.h"
#include "base/text.h"
#include "field/characters.h"
#include "resources/sprites.h"
#include "script/interpreter.h"
#include "script/keyword_keys.h"
#include "base/sfml_compat.h"

// Keeps the portraits in fixed slots that script commands find by character name. Commands such as
// setFace, startFaceMove and editFace only change a slot's state; stepPortraitMoves and
// stepFaceEmphasis advance it once per update and report when the command is complete, and
// drawPortraits shows the result. buildPortraitPositions has to run before a face is placed or
// moved, because both look their position up in its map. The message window shares the emphasis
// field, which sets a portrait's size, its name plate and its place in the drawing order.
Portrait portraits[portraitCapacity];
PortraitAnimation portraitAnimation;
std::map<std::string, PortraitPosition> portraitPositions;

// Horizontal pixels. drawPortrait advances the step before reading, so a new tremble starts at -2
// and reaches -1 last.
static const int shakeOffsets[12] = {-1, -2, -3, 2, 1, 0, 1, 2, 3, 2, 1, 0};

struct PositionRow {
    const char* name;  // UTF-8 here
    PortraitPosition position;
};

// The x here is 180 left of the face's centre: 右中 at 240 centres on 420, and 右中サブ at 290 on 470,
// 50 pixels further right and in the back row.
static const PositionRow positionRows[] = {
    {"右外",      {550,  false, false}},  // face centre 730, off screen
    {"右中",      {240,  false, false}},
    {"左外",      {-280, true,  false}},  // face centre -100, off screen
    {"左中",      {40,   true,  false}},
    {"右外サブ",  {550,  false, true}},
    {"右中サブ",  {290,  false, true}},
    {"左外サブ",  {-330, true,  true}},
    {"左中サブ",  {-10,  true,  true}},
    {"右中サブB", {340,  false, true}},
    {"左中サブB", {90,   true,  true}},
};

// Keys are converted because the lookups use the Shift-JIS words of script lines.
void buildPortraitPositions()
{
    for (const PositionRow& row : positionRows) portraitPositions[sjis(row.name)] = row.position;
}

// An empty name matches the first cleared slot, since clearing empties the name.
int findPortrait(const char* name)
{
    for (int slot = 0; slot < portraitCapacity; slot++)
        if (std::strcmp(portraits[slot].name, name) == 0) return slot;
    return -1;
}

// leftSide, backRow and shakeStep keep their old values; setFace writes the first two and starting
// a tremble resets the third.
void clearPortrait(int slot)
{
    Portrait& p = portraits[slot];
    p.inUse = false;
    p.emphasis = -1;
    p.name[0] = '\0';
    p.x = 0;
    p.y = 0;
    p.moving = false;
    p.targetX = 0;
    p.faceNumber = 0;
    p.shaking = false;
}

void clearAllPortraits()
{
    for (int slot = 0; slot < portraitCapacity; slot++) clearPortrait(slot);
}

static void copyName(char* to, const char* from)
{
    std::strncpy(to, from, portraitNameBytes - 1);
    // strncpy writes no terminator when the source fills the 99 bytes.
    to[portraitNameBytes - 1] = '\0';
}

// A name already shown reuses its slot, so no name stands twice, and clearing that slot also ends
// its slide, tremble and emphasis. `name` must not point into the slot's own name, which is
// emptied before the copy.
void setFace(const char* name, const char* position)
{
    int slot = findPortrait(name);
    for (int s = 0; slot < 0 && s < portraitCapacity; s++)
        if (!portraits[s].inUse) slot = s;
    if (slot < 0) return;  // ten other portraits already stand: nowhere to show it
    clearPortrait(slot);
    Portrait& p = portraits[slot];
    // operator[] adds a zeroed row for an unknown position: x 0, right side, front row.
    const PortraitPosition& row = portraitPositions[position];
    copyName(p.name, name);
    p.inUse = true;
    p.y = 80;
    p.x = row.x;
    p.leftSide = row.leftSide;
    p.backRow = row.backRow;
}

void startFaceMove(const char* name, const char* position)
{
    int slot = findPortrait(name);
    if (slot < 0) return;
    Portrait& p = portraits[slot];
    const PortraitPosition& row = portraitPositions[position];
    p.targetX = row.x;
    // Side and row change at once, not on arrival, so the drawing order switches as the slide
    // begins.
    p.leftSide = row.leftSide;
    p.backRow = row.backRow;
    p.moving = true;
}

void deleteFace(const char* name)
{
    if (std::strcmp(name, "ALL") == 0) {
        clearAllPortraits();
        return;
    }
    int slot = findPortrait(name);
    if (slot >= 0) clearPortrait(slot);
}

void setFaceMotion(const char* name, int faceNumber)
{
    int slot = findPortrait(name);
    // The range keeps the number a valid index into the character's faceCells.
    if (slot >= 0 && faceNumber >= 0 && faceNumber <= 2) portraits[slot].faceNumber = faceNumber;
}

enum EditFaceKind { editFaceOther, editFaceGrow, editFaceShrink, editFaceTremble, editFaceStill };

struct EditFaceRow {
    const char* keyword;  // UTF-8 here
    EditFaceKind kind;
};

static const EditFaceRow editFaceRows[] = {
    {"大",       editFaceGrow},
    {"小",       editFaceShrink},
    {"震え",     editFaceTremble},
    {"震え解除", editFaceStill},
};

// The keys are built from the table in row order, so a key's index is also its row. Whole words
// are compared, so 震え does not match 震え解除.
static EditFaceKind editFaceKindOf(const char* keyword)
{
    static const std::vector<std::string> keys = keywordKeys(editFaceRows);
    int row = keywordIndex(keys, keyword);
    return row < 0 ? editFaceOther : editFaceRows[row].kind;
}

void editFace(const char* name, const char* keyword)
{
    // Set before anything can return, so that trembling, an unknown keyword or an unknown name
    // makes stepFaceEmphasis complete at once instead of animating an earlier slot.
    portraitAnimation.emphasisSlot = -1;
    int slot = findPortrait(name);
    if (slot < 0) return;
    switch (editFaceKindOf(keyword)) {
    case editFaceGrow:
    case editFaceShrink:
        // The direction is not stored here: stepFaceEmphasis reads it again from
        // runningEvent.subcommand, which must hold the same keyword.
        portraitAnimation.emphasisSlot = slot;
        portraitAnimation.emphasisFrame = 0;
        break;
    case editFaceTremble:
        portraits[slot].shaking = true;
        portraits[slot].shakeStep = 0;
        break;
    case editFaceStill:
        portraits[slot].shaking = false;
        break;
    default:
        break;
    }
}

// Each slide stops exactly on its target even when the speed does not divide the distance: from
// 550 to 240 at 12, update 25 reaches 250, update 26 overshoots to 238 and is set to 240. With
// nothing moving it returns true immediately.
bool stepPortraitMoves()
{
    int speed = portraitAnimation.portraitSpeed > 0 ? portraitAnimation.portraitSpeed : defaultFaceSpeed;
    bool anyMoving = false;
    for (Portrait& p : portraits) {
        if (!p.inUse || !p.moving) continue;
        bool arrived = p.x == p.targetX;
        if (p.x < p.targetX) {
            p.x += speed;
            arrived = p.x >= p.targetX;
        } else if (p.x > p.targetX) {
            p.x -= speed;
            arrived = p.x <= p.targetX;
        }
        if (arrived) {
            p.x = p.targetX;
            p.moving = false;
        } else {
            anyMoving = true;
        }
    }
    return !anyMoving;
}

bool stepFaceEmphasis()
{
    int slot = portraitAnimation.emphasisSlot;
    if (slot < 0 || slot >= portraitCapacity) return true;
    Portrait& p = portraits[slot];
    const EditFaceKind kind = editFaceKindOf(runningEvent.subcommand);
    if (kind == editFaceGrow) {
        portraitAnimation.emphasisFrame++;
        // Six updates set 1 to 6 and the seventh finds 6 and completes. A portrait already at 6
        // completes on the first update.
        if (p.emphasis > 5) return true;
        p.emphasis = portraitAnimation.emphasisFrame;
        return false;
    }
    if (kind == editFaceShrink) {
        portraitAnimation.emphasisFrame++;
        if (p.emphasis < 1) return true;
        // The mirror of growing: from 6 it goes 5 down to 0, and the seventh update completes.
        p.emphasis = 6 - portraitAnimation.emphasisFrame;
        return false;
    }
    return true;
}

void drawFaceCell(const char* name, int faceNumber, float px, float py, float scale)
{
    sf::Sprite* bound = boundSprite(faceNumber == 0 ? &sprMstnFace : &sprMstnFaceMotion);
    if (bound == nullptr) return;
    sf::Sprite& sprite = *bound;
    int face = faceNumber >= 0 && faceNumber <= 2 ? faceNumber : 0;
    int cell = characterDef(name).faceCells[face];
    sprite.setScale({scale, scale});
    sprite.setPosition({px, py});
    // The origin is the centre of a 200 by 160 cell, so px, py is the face's centre and scaling
    // grows it evenly around that point.
    sprite.setOrigin({100, 80});
    // Five cells to a row: cell 7 is column 2, row 1, at (400, 160).
    sprite.setTextureRect(sf::IntRect({cell % 5 * 200, cell / 5 * 160}, {200, 160}));
    screen->draw(sprite);
}

// The English edition shows the name the character table gives; a key
// without one (the boss, a name the table lacks) shows as it is.
std::string plateName(const char* key)
{
    if (gameLanguage == languageEnglish) {
        int id = characterIdOf(key);
        if (id >= 0 && characterRows[id].english != nullptr) return characterRows[id].english;
    }
    return key;
}

// Also advances the tremble, so a second call in one frame would double its rate. Only the face
// shakes; the bar and name stay still.
void drawPortrait(int slot)
{
    Portrait& p = portraits[slot];
    int shake = 0;
    if (p.shaking) {
        p.shakeStep = (p.shakeStep + 1) % 12;
        shake = shakeOffsets[p.shakeStep];
    }
    if (p.emphasis < 1) {
        drawFaceCell(p.name, p.faceNumber, (float)(p.x + 180 + shake), (float)(p.y + 80), 0.7f);
        return;
    }
    // Scale runs from 0.75 at emphasis 1 to 1.0 at 6.
    drawFaceCell(p.name, p.faceNumber, (float)(p.x + 180 + shake), (float)(p.y + 80), 0.7f + 0.05f * (float)p.emphasis);
    fillRect((float)(p.x + 80), (float)(p.y + 140), 200, 30, sf::Color(80, 80, 180, 140));
    if (!gameFontLoaded) return;  // a text on a font that did not open cannot even be measured
    sf::Text plate = makeText(languageFont(), wideFromSjis(plateName(p.name)), 26);
    plate.setFillColor(sf::Color(255, 255, 255, 255));
    // Half the measured width is taken off so that the name centres on x + 180, the middle of the
    // 200-pixel bar.
    plate.setPosition({(float)(p.x + 180) - rectSize(plate.getLocalBounds()).x / 2, (float)(p.y + 138)});
    drawGameText(plate);
}

// Later passes cover earlier ones: back row, front row, then emphasised portraits from either row.
// The conditions exclude one another, so each portrait in use is drawn, and its tremble stepped,
// once per call.
void drawPortraits()
{
    for (int slot = 0; slot < portraitCapacity; slot++)
        if (portraits[slot].inUse && portraits[slot].backRow && portraits[slot].emphasis <= 0) drawPortrait(slot);
    for (int slot = 0; slot < portraitCapacity; slot++)
        if (portraits[slot].inUse && !portraits[slot].backRow && portraits[slot].emphasis <= 0) drawPortrait(slot);
    for (int slot = 0; slot < portraitCapacity; slot++)
        if (portraits[slot].inUse && portraits[slot].emphasis >= 1) drawPortrait(slot);
}
