// The play scene's driver: the opening fade, dragging members, contact with
// the boss, the leave events, victory and defeat, the boss's vanishing, and
// the party operations the script calls.
#include "battle/battle_flow.h"

#include <cmath>

#include "base/frame_state.h"
#include "base/text.h"
#include "audio/sound_names.h"
#include "battle/boss.h"
#include "battle/map_triggers.h"
#include "field/actors.h"
#include "field/characters.h"
#include "field/field_draw.h"
#include "field/map_format.h"
#include "field/movement.h"
#include "script/event_start.h"

// Drives the play scene one frame at a time. updatePlayScene first plays the opening fade; after
// that it advances the boss's vanishing, turns the drag into a walk, steps the party and the boss,
// and tests for victory or defeat, in that order. Once the opening is over, a running event or the
// defeat sequence holds everything except the vanishing. The steps work together through the
// party, the boss and a few counters, where -1 means idle.
int openingOverlayAlpha = 0;
int draggedMember = -1;
int leavingMember = 0;
int lastDie = -1;
bool retryMode = false;
int defeatCounter = -1;

static const float grabRadius = 16.0f;     // pixels
static const float dragDeadZone = 3.0f;    // pixels
static const float dragSpeed = 0.12f;      // tiles per frame
static const float dragStepPixels = dragSpeed * tileSize;  // pixels per frame
static const float contactDistance2 = 4.0f; // tiles², under 2 tiles
static const int vanishFrames = 20;

// BattleEvent indexes these rows, so their order must follow the enum.
static const char* const battleEventRows[battleEventCount] = {
    "オープニング",   // eventOpening
    "オープニングB",  // eventOpeningRetry
    "エンディング",   // eventEnding
};
static SjisNames battleEvents = {battleEventRows, battleEventCount, {}};

const std::string& battleEventLabel(BattleEvent event)
{
    return sjisName(battleEvents, event);
}

int memberNearPointer()
{
    int nearest = -1;
    float nearestDistance = grabRadius;
    for (int i = 0; i < partyCapacity; i++) {
        if (!party[i].active) continue;
        int px = truncToInt(party[i].x * tileSize);
        int py = truncToInt(party[i].y * tileSize);
        float dx = (float)(mouseX - px);
        float dy = (float)(mouseY - py);
        float d = std::sqrt(dx * dx + dy * dy);
        if (d < nearestDistance) {
            nearest = i;
            nearestDistance = d;
        }
    }
    return nearest;
}

void updateDrag()
{
    if (draggedMember == -1) {
        if (mouseClicked) {
            int member = memberNearPointer();
            if (member >= 0) draggedMember = member;
        }
        return;
    }
    Actor& m = party[draggedMember];
    if (!mouseDown) {
        m.moving = false;
        m.stepsLeft = 0;
        draggedMember = -1;
        return;
    }
    int px = truncToInt(m.x * tileSize);
    int py = truncToInt(m.y * tileSize);
    float dx = (float)(mouseX - px);
    float dy = (float)(mouseY - py);
    float d = std::sqrt(dx * dx + dy * dy);
    // Within 3 pixels no new walk is set, which keeps the member from jittering around the
    // pointer; steps left from an earlier walk still run.
    if (d < dragDeadZone) return;
    // Double, as every angle of the game: the float overload gives a velocity one step off.
    float angle = (float)std::atan2((double)dy, (double)dx);
    // Re-aimed each frame while the button is held. Dropping the fraction of a step keeps the walk
    // from passing the pointer.
    startActorMove(m, truncToInt(d / dragStepPixels), angle, dragSpeed);
}

// The character's leaveChoice decides whether a recorded lastDie or a burning boss selects the
// second event. An unknown name gives an empty label, which starts nothing.
static std::string leaveEventFor(const std::string& name)
{
    int id = characterIdOf(name);
    if (id < 0) return "";
    bool second = false;
    switch (characterRows[id].leaveChoice) {
    case leaveSecondIfMarked: second = lastDie >= 0; break;
    case leaveSecondIfBurning: second = boss.burning >= 1; break;
    default: break;  // leaveFirst
    }
    return characterKeys(id).leaveEvents[second ? 1 : 0];
}

// The caller sets leavingMember first, since removeLeavingMember acts on that and not on this
// argument.
void startLeaveEvent(int member)
{
    playSound(soundDamage);
    boss.motion = motionAttack;
    boss.animTimer = 0;
    boss.animFrame = 0;
    std::string event = leaveEventFor(party[member].name);
    if (!event.empty()) startEvent(event);
}

void updateBattle()
{
    for (int i = 0; i < partyCapacity; i++) {
        Actor& member = party[i];
        if (!member.active) continue;
        if (member.moving) stepActor(member);
        float dx = boss.x - member.x;
        float dy = boss.y - member.y;
        // Squared tiles: 1.4 off on both axes gives 3.92, a contact; 1.5 gives 4.5, none. A frozen
        // boss touches nobody.
        if (boss.frozenFrames < 1 && dx * dx + dy * dy < contactDistance2) {
            leavingMember = i;
            startLeaveEvent(i);
            // The first contact ends the update, so one frame starts at most one leave event.
            return;
        }
        checkAreaTriggers(member);
    }
    if (boss.active) updateBoss();
}

void checkBattleEnd()
{
    // Without the countdown test, hit points still at zero would set the countdown back to 20
    // every frame and the vanishing would never finish.
    if (boss.vanishCountdown >= 0 || currentEvent >= 0) return;
    // Tested before the party, so a win takes precedence when both sides are finished.
    if (bossHp <= 0) {
        playSound(soundErase);
        boss.vanishCountdown = vanishFrames;
        return;
    }
    for (const Actor& member : party)
        if (member.active) return;
    defeatCounter = 0;
    retryMode = true;
}

void updateBossVanish()
{
    if (boss.vanishCountdown < 0) return;
    boss.vanishCountdown--;
    // Opacity goes from 19 * 12 = 228 on the first frame to 0 on the twentieth.
    if (boss.vanishCountdown < vanishFrames) boss.opacity = boss.vanishCountdown * 12;
    if (boss.vanishCountdown > 0) return;
    boss.active = false;
    stopBossFlames();
    endingReached = true;
    retryMode = false;
    boss.vanishCountdown = -1;
    startEvent(battleEventLabel(eventEnding));
}

void updatePlayScene()
{
    if (!windowFocused) return;
    if (openingCountdown >= 0) {
        openingCountdown--;
        if (openingCountdown < 0) {
            fieldAlpha = 255;
            startEvent(battleEventLabel(retryMode ? eventOpeningRetry : eventOpening));
            return;
        }
        // Countdown 39 of 40 gives the field 255 - 248 = 7 and the picture 195; countdown 0 gives
        // 255 and 0, and the event starts one frame later.
        fieldAlpha = 255 - openingCountdown * 255 / openingFrames;
        openingOverlayAlpha = openingCountdown * 200 / openingFrames;
        return;
    }
    updateBossVanish();
    if (defeatCounter >= 0 || currentEvent >= 0) return;
    updateDrag();
    updateBattle();
    checkBattleEnd();
}

void removeLeavingMember()
{
    if (leavingMember >= 0 && leavingMember < partyCapacity) party[leavingMember].active = false;
}

void reviveLastDie()
{
    // 999 means the member now bearing the crystal's name, found by lookup; other values are party
    // indices.
    int member = lastDie == 999 ? partyIndexOf(characterKeys(characterCrystal).name) : lastDie;
    if (member >= 0 && member < partyCapacity) party[member].active = true;
}

void rankUpMember(int member)
{
    if (member < 0 || member >= partyCapacity) return;
    const std::string& crystal = characterKeys(characterCrystal).name;
    // Leave, tree and statue events are chosen by name, so from here on the member uses the
    // crystal's row.
    party[member].name = crystal;
    actorRegistry[crystal] = member;
}

void resetBattleFlow()
{
    defeatCounter = -1;
    lastDie = -1;
    // Both alphas equal what the fade formulas give at a full countdown, so the fade starts
    // without a jump.
    fieldAlpha = 0;
    openingOverlayAlpha = 200;
    openingCountdown = openingFrames;
}
