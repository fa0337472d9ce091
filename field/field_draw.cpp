// Field drawing: everything that stands on the field, back to front, with its animation.
#include "field/field_draw.h"

#include <cstdint>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "base/frame_state.h"
#include "field/actors.h"
#include "field/boss_overlays.h"
#include "field/characters.h"
#include "field/map.h"
#include "field/movement.h"
#include "resources/sprites.h"

int openingCountdown = -1;
int fieldAlpha = 0;

// A flash counting down from 16 walks this table backwards: 16 gives alpha 0, 8 gives 255, 1 gives
// 32. Entry 0 is not reached by drawField, which skips the overlay at flash 0.
const int flashAlphaRamp[flashRampLength] = {16, 32, 48, 64, 96, 128, 160, 192, 255, 192, 160, 128, 64, 48, 32, 16, 0};

// Cell sizes, pixels: walking and flash cells, and the wider attack cells.
static const int memberCell = 32, memberAttackWidth = 40;
static const int bossCell = 96, bossAttackWidth = 120;

// A swap can carry an entry past others with its own key: keys 5a, 5b, 3 become 3, 5b, 5a. Another
// sorting method could change which of two level actors covers the other.
void sortByDepth(DrawEntry* entries, int n)
{
    for (int i = 0; i < n - 1; i++)
        for (int j = i + 1; j < n; j++)
            if (entries[i].key > entries[j].key) {
                DrawEntry swap = entries[i];
                entries[i] = entries[j];
                entries[j] = swap;
            }
}

void advanceAnimation(Actor& r)
{
    // Leaving before the timer moves lets the animation resume on the same cell and frame count
    // after the thaw.
    if (r.frozenFrames >= 1) return;
    const CharacterDef& d = characterDef(r.name);
    r.animTimer += 1;
    if (r.motion == motionAttack) {
        // With 5 attack cells of 6 frames the strip lasts 30 steps. A character whose attack
        // values are both 0 drops back to walking on its first step.
        if (r.animTimer >= d.attackFrameTime) {
            r.animFrame += 1;
            r.animTimer = 0;
            if (r.animFrame >= d.attackFrames) {
                r.motion = motionWalk;
                r.animFrame = 0;
            }
        }
        return;
    }
    if (r.animTimer >= d.walkFrameTime) {
        r.animTimer = 0;
        // A name without a definition has no cycle; it stays on cell 0.
        r.animFrame = d.walkFrames > 0 ? (r.animFrame + 1) % d.walkFrames : 0;
    }
}

// Keeps the table index within 0..16, whatever value the actor's flash holds.
static int clampFlash(int flash)
{
    return flash < 0 ? 0 : flash >= flashRampLength ? flashRampLength - 1 : flash;
}

// Several characters share one sprite object, so position and colour are set again before each
// draw, and the caller must have cut the cell just before.
void drawActorSprite(Actor& r, bool isOverlay, float px, float py)
{
    const CharacterDef& d = characterDef(r.name);
    sf::Sprite* sprite = boundSprite(d.sprite);
    if (sprite == nullptr) return;  // a name without a definition shows nothing
    float x = r.isBoss ? px - 48 : px - 16;
    // 56 rather than half of 96 lifts the boss 8 pixels above centre.
    float y = r.isBoss ? py - 56 : py - 16;
    if (r.motion == motionAttack) x -= r.isBoss ? 12 : 4;  // centres the wider attack cell
    int alpha;
    if (isOverlay)
        alpha = flashAlphaRamp[clampFlash(r.flash)];
    else if (openingCountdown >= 0)
        alpha = fieldAlpha;
    else
        alpha = r.opacity & 0xFF;
    sprite->setPosition({x, y});
    sprite->setColor(sf::Color(255, 255, 255, (std::uint8_t)alpha));
    screen->draw(*sprite);
}

static void drawMapObject(Actor& r, float px, float py)
{
    sf::Sprite* sprite = boundSprite(r.sprite);
    if (sprite == nullptr) return;
    sprite->setPosition({px, py});
    sprite->setColor(sf::Color(255, 255, 255, (std::uint8_t)fieldAlpha));
    screen->draw(*sprite);
}

static void drawCharacter(Actor& r, float px, float py)
{
    // Advancing comes before cutting, so an attack that ends in this step is already drawn with a
    // walking cell.
    advanceAnimation(r);
    const CharacterDef& d = characterDef(r.name);
    int w = r.isBoss ? bossCell : memberCell;
    int h = w;
    int aw = r.isBoss ? bossAttackWidth : memberAttackWidth;
    // Columns are animation cells and rows are directions: Flame on cell 2 facing left (1) is cut
    // at x = 2 * 40 + 0 = 80, y = 1 * 32 + 128 = 160.
    sf::IntRect attackCell({r.animFrame * aw + d.attackX, r.direction * h + d.attackY}, {aw, h});
    sf::Sprite* sprite = boundSprite(d.sprite);
    if (sprite != nullptr) {
        sprite->setTextureRect(r.motion == motionAttack ? attackCell
                                                          : sf::IntRect({r.animFrame * w + d.walkX, r.direction * h + d.walkY}, {w, h}));
    }
    drawActorSprite(r, false, px, py);
    if (r.flash >= 1) {
        if (sprite != nullptr) {
            sprite->setTextureRect(r.motion == motionAttack ? attackCell
                                                              : sf::IntRect({r.animFrame * w + d.flashX, r.direction * h + d.flashY}, {w, h}));
        }
        drawActorSprite(r, true, px, py);
        // Counted down after drawing, and also while the actor is frozen.
        r.flash -= 1;
    }
    if (r.isBoss) drawBossOverlays(px, py);
}

void drawField()
{
    DrawEntry entries[drawListCapacity];
    int n = 0;
    for (int i = 0; i < partyCapacity; i++)
        if (party[i].active) entries[n++] = {&party[i], 0};
    if (boss.active) entries[n++] = {&boss, 0};
    for (int i = 0; i < mapObjectCount && i < mapObjectCapacity; i++)
        if (mapObjects[i].active) entries[n++] = {&mapObjects[i], 0};
    // Actors less than a hundredth of a tile apart can tie: y 11.5 and 11.504 both give 1150.
    for (int i = 0; i < n; i++) entries[i].key = truncToInt(entries[i].actor->y * 100.0f);
    sortByDepth(entries, n);

    for (int i = 0; i < n; i++) {
        Actor& r = *entries[i].actor;
        // Skipping here also stops the animation and keeps characterDef from adding an entry under
        // the empty name; map objects need a name too.
        if (r.name.empty()) continue;
        float px = r.x * tileSize;
        float py = r.y * tileSize;
        if (r.kind == kindMapObject)
            drawMapObject(r, px, py);
        else
            drawCharacter(r, px, py);
    }
}
