// A test player: it sees the game as a player does (where the companions and
// the golem stand on screen, the ice box, the flames, the gauge, a message
// waiting for its click) and acts only through mouse events fed to the frame
// function. It never writes game state.
#pragma once
#include <functional>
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

struct Bot {
    std::vector<BotShot> shots;
    int frames = 0;         // frames played through this bot
    int battleFrames = 0;   // frames in which no event ran and the battle could move
    int eventFrames = 0;    // frames in which an event ran
    int lastLogged = 0;
    bool log = true;        // prints frames and hit points every 600 frames
};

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
