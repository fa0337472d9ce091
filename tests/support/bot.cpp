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

bool treeStanding()
{
    return mapObjectCount > treeObjectIndex && mapObjects[treeObjectIndex].active;
}

bool crystalOnField()
{
    for (const Actor& member : party)
        if (member.active && member.name == sjis("結晶魔族")) return true;
    return false;
}

// The hand.

void botSetHand(Bot& bot, int lateFrames, int offPixels, unsigned seed)
{
    bot.hand.lateFrames = lateFrames;
    bot.hand.offPixels = offPixels;
    bool human = lateFrames > 0 || offPixels > 0;
    bot.hand.slowest = human ? 2.5f : 0.0f;
    bot.hand.fastest = human ? 8.0f : 0.0f;
    bot.hand.rng.seed(seed);
}

void botHesitate(Bot& bot)
{
    if (bot.hand.lateFrames <= 0) return;
    int late = std::uniform_int_distribution<int>(0, bot.hand.lateFrames)(bot.hand.rng);
    for (int frame = 0; frame < late && !eventShown(); frame++) botFrame(bot, {});
}

void botNoteMiss(Bot& bot, const char* what)
{
    if (bot.firstMiss.empty()) bot.firstMiss = what;
    if (bot.log) std::printf("[bot] frame %6d  missed: %s\n", bot.frames, what);
}

// The point a hand lands on when it aims at `at`: anywhere within offPixels.
static sf::Vector2i aimAt(Bot& bot, sf::Vector2i at)
{
    if (bot.hand.offPixels <= 0) return at;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    float r = bot.hand.offPixels * std::sqrt(unit(bot.hand.rng));  // even over the disc
    float a = 6.2831853f * unit(bot.hand.rng);
    return {at.x + (int)std::lround(r * std::cos(a)), at.y + (int)std::lround(r * std::sin(a))};
}

static void startDrag(Bot& bot)
{
    bot.hand.dragSpeed = bot.hand.fastest <= 0.0f
                             ? 0.0f
                             : std::uniform_real_distribution<float>(bot.hand.slowest, bot.hand.fastest)(bot.hand.rng);
}

// One step of the held pointer towards `to` at this drag's speed (a jump at speed 0).
static sf::Vector2i pointerTowards(Bot& bot, sf::Vector2i to)
{
    sf::Vector2i& p = bot.hand.pointer;
    float dx = (float)(to.x - p.x), dy = (float)(to.y - p.y);
    float d = std::sqrt(dx * dx + dy * dy);
    if (bot.hand.dragSpeed <= 0.0f || d <= bot.hand.dragSpeed) {
        p = to;
    } else {
        p.x += (int)std::lround(dx / d * bot.hand.dragSpeed);
        p.y += (int)std::lround(dy / d * bot.hand.dragSpeed);
    }
    return p;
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
    if (bot.wonAtFrame < 0 && boss.vanishCountdown >= 0) bot.wonAtFrame = bot.frames;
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
// before an event is let go in the first of the two frames. A hand that lands
// beside the member lets go and tries again, as a person would.
static bool pickUp(Bot& bot, int member)
{
    for (int attempt = 0; attempt < 5; attempt++) {
        botHesitate(bot);
        bool human = bot.hand.lateFrames > 0 || bot.hand.offPixels > 0;
        if (human && (eventShown() || !memberOnField(member))) return false;
        sf::Vector2i off = aimAt(bot, {0, 0});
        sf::Vector2i at = memberOnScreen(member) + off;
        botFrame(bot, {moveEvent(at.x, at.y)});
        at = memberOnScreen(member) + off;
        botFrame(bot, {pressEvent(at.x, at.y)});
        bot.hand.pointer = at;
        startDrag(bot);
        if (draggedMember == member) return true;
        botFrame(bot, {releaseEvent(at.x, at.y)});
        if (bot.hand.offPixels <= 0) return false;
    }
    return false;
}

static void letGo(Bot& bot)
{
    botHesitate(bot);
    sf::Vector2i at = bot.hand.pointer;
    botFrame(bot, {releaseEvent(at.x, at.y)});
}

bool botLeadMember(Bot& bot, int member, const std::vector<sf::Vector2f>& waypoints, int limit)
{
    if (!pickUp(bot, member)) return false;
    bool human = bot.hand.lateFrames > 0 || bot.hand.offPixels > 0;
    if (!human) bot.hand.pointer = memberOnScreen(member);
    size_t next = 0;
    sf::Vector2i target = aimAt(bot, pixelOf(waypoints[0]));
    sf::Vector2i lastMoved = memberOnScreen(member);
    int still = 0;
    for (int frame = 0; frame < limit; frame++) {
        if (eventShown()) break;
        // A person goes on once the companion is there, or has stopped as near
        // the waypoint as their aim was rough.
        bool there = distance(memberOnScreen(member), target) < 4.0f ||
                     (human && still >= 20 && bot.hand.pointer == target &&
                      distance(memberOnScreen(member), pixelOf(waypoints[next])) < bot.hand.offPixels + 4.0f);
        if (there) {
            still = 0;
            if (++next == waypoints.size()) break;
            botHesitate(bot);
            if (eventShown()) break;
            target = aimAt(bot, pixelOf(waypoints[next]));
        }
        sf::Vector2i at = pointerTowards(bot, target);
        botFrame(bot, {moveEvent(at.x, at.y)});
        if (distance(memberOnScreen(member), lastMoved) > 1.0f) {
            lastMoved = memberOnScreen(member);
            still = 0;
        } else if (++still > 120) {
            if (bot.log)
                std::printf("[bot] frame %6d  member %d stuck at (%.2f, %.2f) on its way to (%.1f, %.1f)\n", bot.frames,
                            member, party[member].x, party[member].y, waypoints[next].x, waypoints[next].y);
            break;  // walking into something: give up here
        } else if (human && still % 30 == 0 && bot.hand.pointer == target) {
            target = aimAt(bot, pixelOf(waypoints[next]));  // a person sees it stuck and aims again
        }
    }
    if (human) {
        letGo(bot);
    } else {
        sf::Vector2i end = memberOnScreen(member);
        botFrame(bot, {releaseEvent(end.x, end.y)});
    }
    return next == waypoints.size() || eventShown();
}

bool botChaseGolem(Bot& bot, int member, int limit)
{
    if (!pickUp(bot, member)) return false;
    sf::Vector2i off = aimAt(bot, {0, 0});
    for (int frame = 0; frame < limit && !eventShown() && defeatCounter < 0; frame++) {
        sf::Vector2i at = pointerTowards(bot, golemOnScreen() + off);
        botFrame(bot, {moveEvent(at.x, at.y)});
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

// Waits for what the player watches for, then reacts a little late.
static bool waitThenReact(Bot& bot, const std::function<bool()>& seen, int limit)
{
    bool ok = botWaitUntil(bot, seen, limit);
    botHesitate(bot);
    return ok;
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
    waitThenReact(bot, [&] {
        sf::Vector2i golem = golemOnScreen();
        bool westward = golem.x < lastX;
        lastX = golem.x;
        return golemOnField() && golem.y < 96 && golem.x < 288 && westward;
    }, 4000);
    if (!botLeadMember(bot, member, toBeyondTheFord) || eventShown()) {
        botNoteMiss(bot, "a fire companion never got beyond the ford");
        botClickThroughEvents(bot);
        return;
    }
    botWaitUntil(bot, [] { return golemOnScreen().x >= 448; }, 4000);
    waitThenReact(bot, [] { return golemOnScreen().x < 445; }, 4000);
    botChaseGolem(bot, member);
    botClickThroughEvents(bot);
    if (!golemBurning()) botNoteMiss(bot, "the burn missed (no flames after the fire companion fell)");
}

// Waits for the fire to go out; a fire out within a lap of the meadow was put
// out by the ford too soon.
static void waitForTheFireToDie(Bot& bot)
{
    int litAt = bot.battleFrames;
    botWaitUntil(bot, [] { return !golemBurning(); }, 4000);
    if (golemOnField() && bot.battleFrames - litAt < 1200) botNoteMiss(bot, "the burn missed (put out in the ford)");
}

// フレイム burns the tree; スライム goes through to the statue and comes back as 結晶魔族.
static void openTheRoad(Bot& bot)
{
    const int slime = 0, flame = 2;
    botLeadMember(bot, flame, {{7.5f, 13.0f}, {6.5f, 12.5f}});
    botClickThroughEvents(bot);
    if (treeStanding()) botNoteMiss(bot, "the tree still stands");
    botLeadMember(bot, slime, {{7.5f, 11.5f}, {5.5f, 12.0f}, {3.5f, 12.0f}});
    botClickThroughEvents(bot);
    botLeadMember(bot, slime, {{5.5f, 12.0f}, {7.5f, 11.5f}, {9.5f, 11.5f}});
    if (!crystalOnField()) botNoteMiss(bot, "the statue never made the crystal");
}

// 冷凍プリン into the golem at the clearing's mouth, while nothing burns; then the ice is waited out.
static void freezeTheGolem(Bot& bot)
{
    const int pudding = 4;
    waitThenReact(bot, golemAtClearingMouth, 4000);
    botChaseGolem(bot, pudding);
    botClickThroughEvents(bot);
    if (!golemInIce()) botNoteMiss(bot, "the freeze wasted");
    botWaitUntil(bot, [] { return !golemInIce(); }, 1000);
}

// The crystal drains the golem, エンゼルアイ brings it back, and it drains again:
// the last companion to fall must be the one that finishes the golem.
static void drainTwice(Bot& bot)
{
    const int slime = 0, eye = 3;
    const int crystalTurns[] = {slime, eye, slime};
    for (int member : crystalTurns) {
        if (!golemOnField()) break;
        if (!memberOnField(member)) {
            botNoteMiss(bot, "the crystal was not there to drain again");
            continue;
        }
        int gauge = gaugePixels();
        waitThenReact(bot, golemAtClearingMouth, 4000);
        botChaseGolem(bot, member);
        botClickThroughEvents(bot);
        if (member == slime && golemOnField() && gaugePixels() > 0 && gaugePixels() > gauge - 10)
            botNoteMiss(bot, "the crystal never drained the golem");
    }
    botWaitUntil(bot, [] { return !golemOnField(); }, 4000);
    if (golemOnField()) botNoteMiss(bot, "the golem outlasted the plan");
}

void playGoodGame(Bot& bot)
{
    const int magma = 1, flame = 2;
    playOpening(bot);
    openTheRoad(bot);

    // Freeze first, while nothing burns, and wait out the ice.
    freezeTheGolem(bot);

    // Fire right after the water, twice; the first fire goes out in the ford.
    for (int member : {magma, flame}) {
        if (golemBurning()) waitForTheFireToDie(bot);
        igniteAfterTheWater(bot, member);
    }
    drainTwice(bot);
}

void playFiresFirstGame(Bot& bot)
{
    const int magma = 1, flame = 2;
    playOpening(bot);
    openTheRoad(bot);
    for (int member : {magma, flame}) {
        if (golemBurning()) waitForTheFireToDie(bot);
        igniteAfterTheWater(bot, member);
    }
    // The ice only holds a golem that no longer burns.
    if (golemBurning()) waitForTheFireToDie(bot);
    freezeTheGolem(bot);
    drainTwice(bot);
}
