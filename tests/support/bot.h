// A test player: it sees the game as a player does (where the companions and
// the golem stand on screen, the ice box, the flames, the gauge, a message
// waiting for its click) and acts only through mouse events fed to the frame
// function. It never writes game state.
#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

// A screenshot the bot saves, once, in the first frame in which `when` holds.
struct BotShot {
    const char* file;  // under the build's screenshots folder
    std::function<bool()> when;
    bool taken = false;
};

// A person's hand: every action starts 0..lateFrames frames late, every aimed
// point is off by up to offPixels, and each drag moves the pointer at a speed
// drawn per drag between slowest and fastest (pixels per frame). All zero: the
// bot acts at once, exactly, and the pointer jumps.
struct BotHand {
    int lateFrames = 0;
    int offPixels = 0;
    float slowest = 0.0f;
    float fastest = 0.0f;
    std::mt19937 rng;        // the bot's own draws; the game's rand() is left alone
    float dragSpeed = 0.0f;  // this drag's speed, 0 = jump
    sf::Vector2i pointer;    // where the pointer is
};

struct Bot {
    std::vector<BotShot> shots;
    int frames = 0;         // frames played through this bot
    int battleFrames = 0;   // frames in which no event ran and the battle could move
    int eventFrames = 0;    // frames in which an event ran
    int lastLogged = 0;
    bool log = true;        // prints frames and hit points every 600 frames
    BotHand hand;
    std::string firstMiss;  // the first step of the plan whose outcome did not show, "" none
    int wonAtFrame = -1;    // the frame in which the golem began to fade, -1 not yet
};

// Gives the bot a person's hand: late by up to `lateFrames`, off by up to
// `offPixels`, drags between 2.5 and 8 pixels per frame (150 to 480 px/s);
// `seed` fixes every draw, so a game can be played again exactly.
void botSetHand(Bot& bot, int lateFrames, int offPixels, unsigned seed);
// The reaction time before an action: 0..lateFrames frames of the mouse as it is.
void botHesitate(Bot& bot);
// Records `what` as the game's first miss unless an earlier one is recorded.
void botNoteMiss(Bot& bot, const char* what);

// What the player sees.
sf::Vector2i memberOnScreen(int member);
bool memberOnField(int member);
sf::Vector2i golemOnScreen();
bool golemOnField();
bool golemInIce();        // the ice box is shown
bool golemBurning();      // flames keep coming
int gaugePixels();        // the gauge's fill, 0..52
bool eventShown();        // an event (talk, pictures, effects) holds the battle
bool messageWaiting();    // a message waits for a click
bool treeStanding();      // the tree still blocks the road
bool crystalOnField();    // a companion has become 結晶魔族 and is on the field

// One frame with these events.
void botFrame(Bot& bot, const std::vector<sf::Event>& events);
// Plays until no event runs, clicking each message as soon as it takes a click.
// False when `limit` frames pass first.
bool botClickThroughEvents(Bot& bot, int limit = 20000);
// Plays battle frames (clicking through events) until `seen` holds; false after `limit`.
bool botWaitUntil(Bot& bot, const std::function<bool()>& seen, int limit);
// Presses on the member, leads it along the waypoints (tile centres, in tiles)
// and lets go at the last one. Stops early, letting go, when an event starts.
// False when the member was not picked up or stuck for `limit` frames.
bool botLeadMember(Bot& bot, int member, const std::vector<sf::Vector2f>& waypoints, int limit = 2000);
// Presses on the member and keeps the pointer on the golem until an event starts.
bool botChaseGolem(Bot& bot, int member, int limit = 4000);

// The two ways of playing a whole game from startPlay.
// Careless: each companion straight into the golem, in party order, until none is left.
void playCarelessGame(Bot& bot);
// Good: the tree, the statue, a freeze, fire right after the water twice, then the
// crystal, brought back once by エンゼルアイ.
void playGoodGame(Bot& bot);
// Another order: the fires first (both burns before any freeze), then the crystal
// twice, and the freeze last while the golem no longer burns.
void playFiresFirstGame(Bot& bot);
