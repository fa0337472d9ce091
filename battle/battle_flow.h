// The play scene's driver: the opening fade, dragging members, contact with
// the boss, the leave events, victory and defeat, the boss's vanishing, and
// the party operations the script calls.
#pragma once
#include <string>

#include "battle/script_calls.h"  // lastDie, defeatCounter and the party operations the script calls

constexpr int openingFrames = 40;  // the field fades in under the title picture for this long

// Battle state, alive for the run; startPlay gives each its start-of-game value.
extern int openingOverlayAlpha;  // 0..200, the title picture over the opening
extern int draggedMember;        // -1 none; not reset by startPlay
extern int leavingMember;        // member whose leave event runs
extern bool retryMode;           // after a lost game: retry title, short opening

// The events the battle starts by itself (the characters' own are in their rows).
enum BattleEvent {
    eventOpening,       // the first game's opening
    eventOpeningRetry,  // the opening after a lost game
    eventEnding,        // once the boss has vanished
    battleEventCount
};

// The Shift-JIS label of `event`, converted once; "" outside the table.
const std::string& battleEventLabel(BattleEvent event);

// Once per frame in the play scene, before anything is drawn.
void updatePlayScene();

// The active member within 16 pixels of the pointer, nearest first and the
// lower number on a tie; -1 when none.
int memberNearPointer();
void updateDrag();
void updateBattle();
void startLeaveEvent(int member);
void checkBattleEnd();
void updateBossVanish();

// A new game: no defeat, no LAST_DIE, and the opening fade from its start
// (the field transparent under the title picture). retryMode is kept.
void resetBattleFlow();
