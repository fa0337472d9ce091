// The EFFECT command: screen tints, the ending fade and the effects around the boss.
#include "script/screen_effects.h"

#include <cstdint>
#include <cstring>

#include <SFML/Graphics/RenderTarget.hpp>

#include "base/frame_size.h"
#include "base/frame_state.h"
#include "base/text.h"
#include "battle/script_calls.h"
#include "field/actors.h"
#include "resources/sprites.h"
#include "script/interpreter.h"
#include "script/keyword_keys.h"

ScreenEffects screenEffects;
int endingOverlayAlpha = -1;

static const int tintFrames = 50;        // 5 alpha a frame up to 250
static const int tintStep = 5;
static const int endingFrames = 40;
static const int endingTitleAlpha = 200;
static const int crystalFrames = 160;
static const int crystalDrain = 15;      // hit points a frame

enum EffectKind { effectOther, effectRed, effectWhite, effectNormal, effectEnding, effectLight, effectCrystal };

// Read from the stored name on every step, so the effect in progress is the
// script's own state and nothing else.
struct EffectRow {
    const char* keyword;  // UTF-8 here
    EffectKind kind;
};

static const EffectRow effectRows[] = {
    {"画面赤",               effectRed},
    {"画面白",               effectWhite},
    {"画面通常色",           effectNormal},
    {"エンディング",         effectEnding},
    {"光パーティクル",       effectLight},
    {"結晶魔族パーティクル", effectCrystal},
};

static EffectKind effectKindOf(const char* name)
{
    static const std::vector<std::string> keys = keywordKeys(effectRows);
    int row = keywordIndex(keys, name);
    return row < 0 ? effectOther : effectRows[row].kind;
}

void resetScreenEffects()
{
    screenEffects.tintColor = sf::Color(128, 128, 128, 0);
    endingOverlayAlpha = -1;
}

void startEffect(const std::string& name)
{
    std::strncpy(runningEvent.subcommand, name.c_str(), sizeof runningEvent.subcommand - 1);
    runningEvent.subcommand[sizeof runningEvent.subcommand - 1] = '\0';
    switch (effectKindOf(runningEvent.subcommand)) {
    case effectRed:
        screenEffects.tintColor = sf::Color(200, 64, 64, 0);
        screenEffects.effectFrame = 0;
        break;
    case effectWhite:
        screenEffects.tintColor = sf::Color(180, 240, 180, 0);
        screenEffects.effectFrame = 0;
        break;
    case effectNormal:
    case effectEnding:
        screenEffects.effectFrame = 0;
        break;
    case effectLight:
        startBossLight();
        break;
    case effectCrystal:
        screenEffects.effectFrame = 0;
        startBossCrystal();
        break;
    default:
        break;
    }
}

bool stepEffect()
{
    sf::Color& tint = screenEffects.tintColor;
    switch (effectKindOf(runningEvent.subcommand)) {
    case effectRed:
    case effectWhite:
        // Held at full: a tint started over one already up must not wrap to clear.
        tint.a = (std::uint8_t)(tint.a > 255 - tintStep ? 255 : tint.a + tintStep);
        screenEffects.effectFrame += 1;
        return screenEffects.effectFrame >= tintFrames;
    case effectNormal:
        // Stops at 0 even from an alpha that is not a multiple of the step.
        tint.a = (std::uint8_t)(tint.a < tintStep ? 0 : tint.a - tintStep);
        return tint.a == 0;
    case effectEnding: {
        int n = screenEffects.effectFrame + 1;
        screenEffects.effectFrame = n;
        endingOverlayAlpha = n * endingTitleAlpha / endingFrames;
        for (Actor& member : party) member.opacity = 255 - n * 255 / endingFrames;
        return n >= endingFrames;
    }
    case effectCrystal:
        screenEffects.effectFrame += 1;
        drainBoss(crystalDrain);
        return screenEffects.effectFrame >= crystalFrames;
    default:
        return true;
    }
}

void drawScreenTints()
{
    const sf::Color& tint = screenEffects.tintColor;
    if (tint.a >= 1) fillRect(0, 0, frameWidth, frameHeight, tint);
    if (endingOverlayAlpha >= 1) {
        sprBgTitle->setColor(sf::Color(255, 255, 255, (std::uint8_t)(endingOverlayAlpha & 0xFF)));
        screen->draw(*sprBgTitle);
    }
}
