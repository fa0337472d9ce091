// The title scene: title picture, logo and the four menu windows (start or
// retry, music volume, effect volume, exit).
#include "ui/title_menu.h"

#include <cstdio>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "base/frame_size.h"
#include "base/frame_state.h"
#include "base/language.h"
#include "base/text.h"
#include "audio/music.h"
#include "audio/options.h"
#include "audio/sound.h"
#include "audio/sound_names.h"
#include "battle/battle_flow.h"
#include "battle/particles.h"
#include "resources/sprites.h"
#include "script/overlays.h"
#include "ui/start_play.h"

int titleChoice = titleNothingChosen;
UiWindow menuStart;
UiWindow menuBgm;
UiWindow menuSe;
UiWindow menuExit;

static const int menuWidth = 320;
static const int menuHeight = 50;
static const int menuSlideStep = 40;  // pixels per frame, both ways
static const int labelSize = 27;

struct MenuRow {
    UiWindow* menu;
    int kind;
    int y;
    int startX;      // off-screen left
    int slideFrames; // to its place at startX + 40 × slideFrames
};

// One frame apart, into a staircase that steps right as it goes down.
static const MenuRow menuRows[] = {
    {&menuStart, uiButton,  200, -330, 11},  // x 110
    {&menuBgm,   uiStepper, 270, -345, 12},  // x 135
    {&menuSe,    uiStepper, 340, -335, 13},  // x 185
    {&menuExit,  uiButton,  410, -350, 14},  // x 210
};

void setupTitle()
{
    scene = sceneTitle;
    titleChoice = titleNothingChosen;
    playMusic(tuneTitle);
    sprBgTitle->setPosition({0, 0});
    sprBgTitle->setColor(sf::Color(255, 255, 255, 200));
    sprLogo->setPosition({110, 0});
    for (const MenuRow& row : menuRows) {
        UiWindow& w = *row.menu;
        w = UiWindow{};
        w.kind = row.kind;
        w.x = row.startX;
        w.y = row.y;
        w.width = menuWidth;
        w.height = menuHeight;
        w.glow = false;
        w.state = uiSlidingIn;
        w.dx = menuSlideStep;
        w.dy = 0;
        w.moveFrames = row.slideFrames;
        w.alpha = 255;
    }
    freeAllEmitters();
    freeImageOverlays();
}

// Every window leaves to the right from wherever it is, ending past the frame's right edge.
static void slideMenuOut()
{
    for (const MenuRow& row : menuRows) {
        UiWindow& w = *row.menu;
        w.moveFrames = (frameWidth - w.x) / menuSlideStep + 1;
        w.state = uiSlidingOut;
        w.dx = menuSlideStep;
        w.dy = 0;
    }
}

// One step of a volume level inside 0..10; returns whether it changed.
static bool stepLevel(int32_t& level, int step)
{
    int32_t next = level + step;
    if (next < levelMin || next > levelMax) return false;
    level = next;
    saveOptions();
    return true;
}

void updateTitleMenu()
{
    anyUiWindowShown = false;
    for (const MenuRow& row : menuRows) updateUiWindow(*row.menu);
    if (titleChoice == titleStartChosen) {
        if (!anyUiWindowShown) startPlay();
        return;
    }
    if (titleChoice == titleExitChosen) {
        if (!anyUiWindowShown) window->close();
        return;
    }
    if (menuStart.state == uiClicked) {
        playSound(soundOk);
        titleChoice = titleStartChosen;
        slideMenuOut();
    } else if (menuBgm.state == uiLeftClicked || menuBgm.state == uiRightClicked) {
        playSound(soundCursor);
        if (stepLevel(bgmLevel, menuBgm.state == uiLeftClicked ? -1 : 1)) applyMusicVolume();
    } else if (menuSe.state == uiLeftClicked || menuSe.state == uiRightClicked) {
        stepLevel(seLevel, menuSe.state == uiLeftClicked ? -1 : 1);
        playSound(soundCursor);  // after the change, so it sounds at the new level
    } else if (menuExit.state == uiClicked) {
        playSound(soundOk);
        titleChoice = titleExitChosen;
        slideMenuOut();
    }
}

std::string startLabel()
{
    // Converted once per language, not every frame.
    static const std::string start[] = {sjis("ゲームスタート"), sjis("Start Game")};
    static const std::string retry[] = {sjis("リトライ"), sjis("Try Again")};
    return retryMode ? retry[gameLanguage] : start[gameLanguage];
}

// `format` is Shift-JIS with one %d conversion (and "%%" for a plain '%'); none
// of its trail bytes is '%'.
static std::string volumeLabel(const std::string& format, int level)
{
    char text[64];
    std::snprintf(text, sizeof text, format.c_str(), levelPercent(level));
    return text;
}

std::string bgmLabel()
{
    static const std::string formats[] = {sjis("ＢＧＭ / %3d ％"), sjis("Music: %d%%")};
    return volumeLabel(formats[gameLanguage], bgmLevel);
}

std::string seLabel()
{
    static const std::string formats[] = {sjis("効果音 / %3d ％"), sjis("Sound FX: %d%%")};
    return volumeLabel(formats[gameLanguage], seLevel);
}

std::string exitLabel()
{
    static const std::string labels[] = {sjis("ゲーム終了"), sjis("Quit")};
    return labels[gameLanguage];
}

static void drawButtonMenu(const UiWindow& w, const std::string& label)
{
    if (!drawUiWindowFrame(w)) return;
    drawUiText(uiTextOriginOf(w), label, colorLabel, labelSize, (float)w.width * 0.5f - 8.0f, 0.0f);
}

static void drawStepperMenu(const UiWindow& w, const std::string& label)
{
    if (drawUiWindowFrame(w)) drawStepperContent(w, label, labelSize);
}

void drawTitleScreen()
{
    screen->draw(*sprBgTitle);
    screen->draw(*sprLogo);
    drawButtonMenu(menuStart, startLabel());
    drawStepperMenu(menuBgm, bgmLabel());
    drawStepperMenu(menuSe, seLabel());
    drawButtonMenu(menuExit, exitLabel());
}
