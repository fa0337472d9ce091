// The play scene's driver: the opening fade, dragging members, contact with
// the boss, the leave events, victory and defeat, the boss's vanishing, and
// the party operations the script calls.
#pragma once

constexpr int openingFrames = 40;  // the field fades in under the title picture for this long

// Battle state, alive for the run; startPlay gives each its start-of-game value.
extern int openingOverlayAlpha;  // 0..200, the title picture over the opening
extern int draggedMember;        // -1 none; not reset by startPlay
extern int leavingMember;        // member whose leave event runs
extern int lastDie;              // the script's LAST_DIE; 999 = the member now 結晶魔族; -1 none
extern bool retryMode;           // after a lost game: retry title, short opening
extern int defeatCounter;        // frames into the defeat sequence; -1 none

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

// The script's SYSTEM operations.
void removeLeavingMember();
void reviveLastDie();
void rankUpMember(int member);  // out-of-range numbers change nothing

// A new game: no defeat, no LAST_DIE, and the opening fade from its start
// (the field transparent under the title picture). retryMode is kept.
void resetBattleFlow();
