// A test player that knows only what the drawn frame shows: it reads the
// window's pixels after each frame it looks at, finds the companions, the
// golem, its flames, ice and gauge, the tree, the statue and a talk window by
// their colours, and acts only through mouse events fed to the frame function.
// It reads no game state at all; the referee that counts a game won or lost is
// elsewhere (balance_game).
#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "base/sfml_compat.h"

constexpr int screenWidth = 640;   // pixels the bot reads, the frame at scale 1
constexpr int screenHeight = 480;

// Companions by their look, as a player tells them apart.
enum BotLook { lookSlime, lookMagma, lookFlame, lookEye, lookPudding, lookCrystal, lookCount };

// What one look at the frame found. Positions are screen pixels: a companion's
// middle, the golem's feet (where it stands, the middle of its shadowless base).
struct BotSight {
    int frame = -1;                   // the bot's frame of this picture, -1 none yet
    bool readable = true;             // false: the window shows the picture smaller than 1×, and nothing was read
    bool seen[lookCount] = {};
    sf::Vector2i at[lookCount] = {};
    bool golem = false;
    sf::Vector2i golemAt;
    bool golemWalks = false;          // it moved since the look before
    int gauge = -1;                   // the gauge's fill in pixels 0..52, -1 no gauge over the golem
    sf::Vector2i gaugeAt;             // its top-left corner
    bool ice = false;                 // the ice box around the golem
    bool flames = false;              // flames over the golem
    bool tree = false;                // the tree blocks the road
    sf::Vector2i treeAt;              // the middle of its bark
    bool statue = false;              // the statue stands
    sf::Vector2i statueAt;            // the middle of its old stone
    bool washed = false;              // the whole screen is tinted (an event's effect)
    bool talk = false;                // a talk window is open
    bool talkStill = false;           // and its text has stood still since the last look: it waits
    std::uint32_t talkPrint = 0;      // a print of the text's pixels, to see it stand still
};

// A person's hand: each action starts 0..lateFrames frames late, each aimed
// point is off by up to offPixels (at least 1), and the pointer moves like a
// hand: towards where it aims at a speed drawn per motion, slowing near the
// end, sometimes overshooting and coming back. At lateness 0 it still moves
// that way, only on time.
struct BotHand {
    int lateFrames = 0;
    int offPixels = 0;
    std::mt19937 rng;           // the bot's own draws; the game's rand() is left alone
    float speed = 6.0f;         // this motion's top speed, pixels per frame
    sf::Vector2f pointer{320.0f, 240.0f};  // where the pointer is
    bool down = false;          // the left button is held
    sf::Vector2i sent{-1, -1};  // where the last move event put the pointer
};

struct Bot {
    int frames = 0;          // frames played through this bot
    int lookEvery = 6;       // the bot looks at every so many frames (10 times a second)
    bool blink = true;       // frames between looks are drawn into one pixel and not shown
    bool log = true;         // prints each step and each retry
    BotHand hand;
    BotSight sight;          // the last look
    BotSight before;         // the look before it
    std::string firstMiss;   // the first step of the plan whose outcome did not show, "" none
    std::vector<std::string> misses;  // every such step, in order
    int retries = 0;         // moves tried again because the event they should start did not come
    int represses = 0;       // presses made again: a companion not caught, a talk window that did not close
    int reaims = 0;          // a led companion stuck against something and aimed again
    int flameFrames = 0;     // battle frames the golem was seen burning, for what the gauge should lose
    int iceFrames = 0;       // battle frames it was seen in the ice
    int burnGauge = -1;      // the gauge when the burn being watched took, -1 none watched
    int burnFlameFrames = 0; // flameFrames then
    std::vector<float> paces;  // how fast a led companion was seen to walk between looks, pixels a frame
    double lookMs = 0;       // machine time spent reading and recognising pictures
    int looks = 0;
    std::function<void()> afterFrame;  // the referee's, after each frame is drawn; tells the bot nothing
    // The referee's wish to see the next frame drawn whole and shown (for a
    // screenshot); it changes nothing the bot reads or does.
    bool showNext = false;
    bool shown = false;      // the last frame was drawn whole and is in the back buffer
};

// The hand: late by up to `lateFrames`, off by up to `offPixels` (at least 1
// px, so that games at the lowest level differ too), seeded by `seed`.
void botSetHand(Bot& bot, int lateFrames, int offPixels, unsigned seed);

// Reads what the last frame drew into `sight`: the 640 × 480 picture, at the
// whole scale and place the window shows it. Needs it still in the back buffer.
// A picture shown smaller than 1× has lost the pixels the bot tells things
// apart by: it is not read, `readable` is false, and botUnreadable() says why.
void botLook(BotSight& sight, int frame);
const char* botUnreadable();

// One frame with the hand as it is (pointer and button), plus `events` (in
// picture pixels, taken to the window's).
void botFrame(Bot& bot, const std::vector<InputEvent>& events = {});
// Records a step whose outcome did not show; the first one names the game's miss.
void botNoteMiss(Bot& bot, const char* what);

// Waits, clicking talk windows through as a person does, until `seen` holds
// for the last look; false after `limit` frames.
bool botWaitUntil(Bot& bot, const std::function<bool(const BotSight&)>& seen, int limit);
// Clicks through talk windows until none has shown for a while (an event's
// pauses between its lines); false when `limit` frames pass first.
bool botClickThroughTalk(Bot& bot, int limit = 20000);

// Picks up the companion, leads it through the points (screen pixels) and
// lets go at the last one; stops, letting go, when a talk window opens.
// False when the companion could not be picked up or stuck.
bool botLead(Bot& bot, int look, const std::vector<sf::Vector2i>& points, int limit = 2000);
// Picks up the companion and drags it to the golem, following the golem as a
// hand follows a moving thing, until a talk window opens. True when one did.
// `via`: places the companion is led through first, in the same drag, where
// the straight way to the golem is blocked.
bool botChaseGolem(Bot& bot, int look, const std::vector<sf::Vector2i>& via = {}, int limit = 4000);

// Where a player drags a companion to burn the tree and to wake the statue,
// from where the look saw them.
sf::Vector2i treeSideOf(const BotSight& sight);
sf::Vector2i statueFrontOf(const BotSight& sight);

// The ways of playing a whole game from the start of play.
// Careless, straight in: each companion dragged into the golem in turn.
void playCarelessGame(Bot& bot);
// Careless, wandering: random drags along the road with no plan.
void playWanderingGame(Bot& bot);
// Good: the tree, the statue, a freeze, fire right after the water twice, then
// the crystal, brought back once by エンゼルアイ.
void playGoodGame(Bot& bot);
// The fires first (both burns before any freeze), then the crystal, the freeze last.
void playFiresFirstGame(Bot& bot);
// Half a plan: the tree, the statue, the two fires and the crystal, no freeze.
void playNoFreezeGame(Bot& bot);
