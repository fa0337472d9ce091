// A test player that sees the screen and acts only through mouse events.
#include "support/bot.h"

#include <cmath>
#include <cstdio>

#include "base/text.h"
#include "battle/battle_flow.h"
#include "battle/boss.h"
#include "field/actors.h"
#include "field/field_draw.h"
#include "script/event_script.h"
#include "script/interpreter.h"
#include "support/game_dir.h"
#include "support/test_support.h"
#include "support/window_pixels.h"

// Seeing: read-only looks at what the frame shows.

sf::Vector2i memberOnScreen(int member)
{
    return {(int)(party[member].x * 32), (int)(party[member].y * 32)};
}

bool memberOnField(int member)
{
    return party[member].active;
}

sf::Vector2i golemOnScreen()
{
    return {(int)(boss.x * 32), (int)(boss.y * 32)};
}

bool golemOnField()
{
    return boss.active && boss.vanishCountdown < 0;
}

bool golemInIce()
{
    return boss.frozenFrames >= 1;
}

bool golemBurning()
{
    return boss.burning >= 1;
}

int gaugePixels()
{
    int w = bossHp * 52 / bossHpMax;
    return w < 0 ? 0 : w;
}

bool eventShown()
{
    return currentEvent >= 0;
}

bool messageWaiting()
{
    return currentEvent >= 0 && eventScript.commandState == commandMessage && eventScript.messagePhase == 1;
}

// Acting.

void botFrame(Bot& bot, const std::vector<sf::Event>& events)
{
    bool inEvent = eventShown();
    bool inBattle = !inEvent && scene == 3 && openingCountdown < 0 && defeatCounter < 0 && golemOnField();
    BotShot* shot = nullptr;
    for (BotShot& s : bot.shots)
        if (!s.taken && shot == nullptr && s.when()) shot = &s;
    sf::Image picture;
    runFrameWith(inWindowPixels(events), true, shot != nullptr ? &picture : nullptr);
    if (shot != nullptr) {
        shot->taken = true;
        picture.saveToFile(screenshotPath(shot->file));
    }
    bot.frames++;
    if (bot.log && !inEvent && eventShown()) {
        for (const auto& label : eventScript.labels)
            if (label.second == currentEvent)
                std::printf("[bot] frame %6d  event %s  (golem hp %d)\n", bot.frames, utf8FromSjis(label.first).c_str(), bossHp);
    }
    if (inEvent) bot.eventFrames++;
    if (inBattle) bot.battleFrames++;
    if (bot.log && bot.frames - bot.lastLogged >= 600) {
        bot.lastLogged = bot.frames;
        std::printf("[bot] frame %6d  battle %6d  events %6d  golem hp %5d\n", bot.frames, bot.battleFrames,
                    bot.eventFrames, bossHp);
    }
}

static std::vector<sf::Event> click()
{
    return {pressEvent(320, 240), releaseEvent(320, 240)};
}

bool botClickThroughEvents(Bot& bot, int limit)
{
    for (int frame = 0; frame < limit; frame++) {
        if (!eventShown()) return true;
        botFrame(bot, messageWaiting() ? click() : std::vector<sf::Event>{});
    }
    return !eventShown();
}

bool botWaitUntil(Bot& bot, const std::function<bool()>& seen, int limit)
{
    for (int frame = 0; frame < limit; frame++) {
        if (seen()) return true;
        if (eventShown()) {
            botClickThroughEvents(bot);
        } else {
            botFrame(bot, {});
        }
    }
    return seen();
}

static sf::Vector2i pixelOf(const sf::Vector2f& tile)
{
    return {(int)(tile.x * 32), (int)(tile.y * 32)};
}

static float distance(sf::Vector2i a, sf::Vector2i b)
{
    float dx = (float)(a.x - b.x), dy = (float)(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The pointer comes over the member, then presses; a drag left over from
// before an event is let go in the first of the two frames.
static bool pickUp(Bot& bot, int member)
{
    sf::Vector2i at = memberOnScreen(member);
    botFrame(bot, {moveEvent(at.x, at.y)});
    at = memberOnScreen(member);
    botFrame(bot, {pressEvent(at.x, at.y)});
    if (draggedMember == member) return true;
    botFrame(bot, {releaseEvent(at.x, at.y)});
    return false;
}

bool botLeadMember(Bot& bot, int member, const std::vector<sf::Vector2f>& waypoints, int limit)
{
    if (!pickUp(bot, member)) return false;
    size_t next = 0;
    sf::Vector2i lastMoved = memberOnScreen(member);
    int still = 0;
    for (int frame = 0; frame < limit; frame++) {
        if (eventShown()) break;
        sf::Vector2i target = pixelOf(waypoints[next]);
        if (distance(memberOnScreen(member), target) < 4.0f) {
            if (++next == waypoints.size()) break;
            target = pixelOf(waypoints[next]);
        }
        botFrame(bot, {moveEvent(target.x, target.y)});
        if (distance(memberOnScreen(member), lastMoved) > 1.0f) {
            lastMoved = memberOnScreen(member);
            still = 0;
        } else if (++still > 120) {
            if (bot.log)
                std::printf("[bot] frame %6d  member %d stuck at (%.2f, %.2f) on its way to (%.1f, %.1f)\n", bot.frames,
                            member, party[member].x, party[member].y, waypoints[next].x, waypoints[next].y);
            break;  // walking into something: give up here
        }
    }
    sf::Vector2i end = memberOnScreen(member);
    botFrame(bot, {releaseEvent(end.x, end.y)});
    return next == waypoints.size() || eventShown();
}

bool botChaseGolem(Bot& bot, int member, int limit)
{
    if (!pickUp(bot, member)) return false;
    for (int frame = 0; frame < limit && !eventShown() && defeatCounter < 0; frame++) {
        sf::Vector2i golem = golemOnScreen();
        botFrame(bot, {moveEvent(golem.x, golem.y)});
    }
    sf::Vector2i golem = golemOnScreen();
    botFrame(bot, {releaseEvent(golem.x, golem.y)});
    return eventShown();
}

// From startPlay: the opening fade, then the opening talk clicked through.
static void playOpening(Bot& bot)
{
    botWaitUntil(bot, [] { return eventShown(); }, 200);
    botClickThroughEvents(bot);
}

void playCarelessGame(Bot& bot)
{
    playOpening(bot);
    for (int round = 0; round < 10 && defeatCounter < 0; round++) {
        bool anyone = false;
        for (int member = 0; member < partyCapacity && defeatCounter < 0; member++) {
            if (!memberOnField(member)) continue;
            anyone = true;
            botChaseGolem(bot, member);
            botClickThroughEvents(bot);
            botFrame(bot, {});  // the battle end is checked once the event is over
        }
        if (!anyone) break;
    }
}

// The golem walks the clearing's mouth (the leg between its first two points, or
// the foot of the road down to it), a short walk from the party.
static bool golemAtClearingMouth()
{
    return golemOnField() && !golemInIce() && golemOnScreen().y >= 240;
}

// Where a companion waits beyond the ford, out of the golem's reach, to catch it
// as soon as it has left the water.
static const std::vector<sf::Vector2f> toBeyondTheFord = {
    {9.5f, 10.0f}, {12.5f, 9.5f}, {12.5f, 4.5f}, {17.5f, 4.5f}, {17.5f, 2.5f}};

// Leads a fire companion beyond the ford while the golem walks away west on the
// meadow road, then sets it alight right after it has left the water.
static void igniteAfterTheWater(Bot& bot, int member)
{
    int lastX = golemOnScreen().x;
    botWaitUntil(bot, [&] {
        sf::Vector2i golem = golemOnScreen();
        bool westward = golem.x < lastX;
        lastX = golem.x;
        return golemOnField() && golem.y < 96 && golem.x < 288 && westward;
    }, 4000);
    botLeadMember(bot, member, toBeyondTheFord);
    botWaitUntil(bot, [] { return golemOnScreen().x >= 448; }, 4000);
    botWaitUntil(bot, [] { return golemOnScreen().x < 445; }, 4000);
    botChaseGolem(bot, member);
    botClickThroughEvents(bot);
}

void playGoodGame(Bot& bot)
{
    const int slime = 0, magma = 1, flame = 2, eye = 3, pudding = 4;
    playOpening(bot);

    // フレイム burns the tree; スライム goes through to the statue and comes back as 結晶魔族.
    botLeadMember(bot, flame, {{7.5f, 13.0f}, {6.5f, 12.5f}});
    botClickThroughEvents(bot);
    botLeadMember(bot, slime, {{7.5f, 11.5f}, {5.5f, 12.0f}, {3.5f, 12.0f}});
    botClickThroughEvents(bot);
    botLeadMember(bot, slime, {{5.5f, 12.0f}, {7.5f, 11.5f}, {9.5f, 11.5f}});

    // Freeze first, while nothing burns, and wait out the ice.
    botWaitUntil(bot, golemAtClearingMouth, 4000);
    botChaseGolem(bot, pudding);
    botClickThroughEvents(bot);
    botWaitUntil(bot, [] { return !golemInIce(); }, 1000);

    // Fire right after the water, twice; the first fire goes out in the ford.
    for (int member : {magma, flame}) {
        botWaitUntil(bot, [] { return !golemBurning(); }, 4000);
        igniteAfterTheWater(bot, member);
    }

    // The crystal drains the golem, エンゼルアイ brings it back, and it drains again:
    // the last companion to fall must be the one that finishes the golem.
    const int crystalTurns[] = {slime, eye, slime};
    for (int member : crystalTurns) {
        if (!golemOnField()) break;
        botWaitUntil(bot, golemAtClearingMouth, 4000);
        botChaseGolem(bot, member);
        botClickThroughEvents(bot);
    }
    botWaitUntil(bot, [] { return !golemOnField(); }, 4000);
}
