// The title scene: title picture, logo and the four menu windows (start or
// retry, music volume, effect volume, exit).
#pragma once
#include <string>

#include "ui/ui_window.h"

constexpr int titleNothingChosen = 0;
constexpr int titleStartChosen = 1;
constexpr int titleExitChosen = 2;

// Title state; setupTitle gives each its start value whenever the title is entered.
extern int titleChoice;  // titleNothingChosen, titleStartChosen or titleExitChosen
extern UiWindow menuStart;
extern UiWindow menuBgm;
extern UiWindow menuSe;
extern UiWindow menuExit;

// Enters the title scene: title music, pictures, windows sliding in from the left,
// particle emitters and script pictures freed.
void setupTitle();

// Once per frame in the title scene, first. May start a game (the play scene) or close the window.
void updateTitleMenu();

// After the frame loop has drawn the map picture.
void drawTitleScreen();

// The windows' labels, Shift-JIS: "リトライ" after a lost game, the volumes as
// percent ("ＢＧＭ /  60 ％", right-aligned in three places; "Music: 60%").
std::string startLabel();
std::string bgmLabel();
std::string seLabel();
std::string exitLabel();
