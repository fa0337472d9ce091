// What the event script uses of the battle: the operations its SYSTEM and
// EFFECT commands call, LAST_DIE, and the defeat sequence it holds still for.
// The battle's own headers include this one rather than repeat it.
#pragma once

extern int lastDie;        // the script's LAST_DIE; 999 = the member now 結晶魔族; -1 none
extern int defeatCounter;  // frames into the defeat sequence; -1 none

// SYSTEM's operations.
void removeLeavingMember();     // 仲間離脱: the member whose leave event runs
void reviveLastDie();           // 仲間復活: member lastDie, or the one now 結晶魔族
void rankUpMember(int member);  // ランクアップ: out-of-range numbers change nothing
// ボス炎上: the sound, and flames and burning unless it already burns visibly.
void igniteBoss();
// ボス凍結: 600 frames standing still.
void freezeBoss();
void removeTree();              // 木消去: the road past the tree opens
void removeStatue();            // 石像消去

// EFFECT's operations on the boss.
void startBossLight();          // 光パーティクル: the light particles around the boss
void startBossCrystal();        // 結晶魔族パーティクル: the crystal particles around the boss
void drainBoss(int amount);     // hit points down by `amount`, not below 0
