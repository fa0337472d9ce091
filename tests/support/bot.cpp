// A test player that sees the drawn frame and acts only through mouse events.
#include "support/bot.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstdio>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/display.h"
#include "app/frame.h"

// Seeing: the frame's pixels, sorted into the inks the bot knows.

// The colours a player tells things apart by: each companion's body, the
// golem's stone and eyes, the gauge, the dark outline every sprite and window
// has, the tree's bark and the statue's old stone; the golem's stone also as
// it shows through the pale blue glass of the ice box. A drawn pixel within
// inkTolerance of one of them counts as that ink.
enum Ink {
    inkNone,
    inkSlime, inkMagma, inkFlame, inkEye, inkPudding, inkCrystal,  // in BotLook order
    inkStone, inkIcedStone, inkGaugeBack, inkGaugeFill, inkOutline, inkBark, inkOldStone,
    inkGolem,  // stone or iced stone: counted for both, never a pixel's own ink
    inkCount
};

struct InkColour {
    int ink;
    int r, g, b;
};

static const InkColour inkColours[] = {
    {inkSlime,     64, 136, 230},  // blue drop
    {inkSlime,    120, 186, 250},
    {inkMagma,    214,  74,  38},  // red-orange magma
    {inkMagma,    140,  36,  28},
    {inkFlame,    250, 120,  40},  // flame spirit
    {inkFlame,    255, 190,  70},
    {inkEye,       52, 150, 120},  // green iris
    {inkEye,      110, 206, 164},
    {inkEye,      250, 248, 240},  // white of the eye and wings
    {inkEye,      206, 200, 214},
    {inkPudding,  246, 222, 160},  // cream
    {inkPudding,  150,  84,  36},  // caramel
    {inkCrystal,  146,  86, 210},  // violet crystal
    {inkCrystal,  198, 146, 246},
    {inkCrystal,   88,  44, 140},
    {inkStone,    122, 118, 126},  // the golem's stone
    {inkStone,    120, 236, 255},  // its glowing eyes
    {inkIcedStone,134, 156, 175},  // the stone through the ice
    {inkIcedStone,106, 129, 149},
    {inkGaugeBack,100,  30, 100},
    {inkGaugeFill,250, 140, 250},
    {inkOutline,   34,  28,  44},
    {inkBark,      64,  40,  28},
    {inkBark,     170, 124,  80},
    {inkOldStone, 164, 160, 148},
    {inkOldStone, 196, 194, 178},
};
static const int inkColourCount = int(sizeof inkColours / sizeof inkColours[0]);
static const int inkTolerance = 5;  // per channel, for blending at sprite edges and rasteriser rounding

// 6 bits per channel: 4 levels share a bin, finer than any two inks lie apart.
static unsigned char inkTable[64 * 64 * 64];
static bool inkTableMade = false;

static void makeInkTable()
{
    for (int i = 0; i < inkColourCount; i++) {
        const InkColour& c = inkColours[i];
        for (int r = c.r - inkTolerance; r <= c.r + inkTolerance; r++)
            for (int g = c.g - inkTolerance; g <= c.g + inkTolerance; g++)
                for (int b = c.b - inkTolerance; b <= c.b + inkTolerance; b++) {
                    if (r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255) continue;
                    unsigned char& slot = inkTable[(r >> 2) << 12 | (g >> 2) << 6 | (b >> 2)];
                    if (slot == inkNone) slot = (unsigned char)c.ink;
                }
    }
    inkTableMade = true;
}

// The last picture read, top row first, RGBA.
static unsigned char pixels[screenWidth * screenHeight * 4];

static const unsigned char* pixelAt(int x, int y)
{
    return pixels + ((size_t)(screenHeight - 1 - y) * screenWidth + x) * 4;  // OpenGL's rows run bottom-up
}

// Where the picture lies in the window, as the game placed it.
struct Placement {
    int scale, left, top;  // window pixels
    int windowHeight;
};

static const char* const unreadableText =
    "the window shows the 640 × 480 picture smaller than 1×, where sprites lose the pixels the bot knows them by";

const char* botUnreadable()
{
    return displayLayout.scale < 1 ? unreadableText : nullptr;
}

static Placement placement()
{
    const DisplayLayout& l = displayLayout;
    return {l.scale > 1 ? l.scale : 1, l.left, l.top, l.windowHeight};
}

// Reads the picture, one window pixel per picture pixel when the window is scaled.
static void readPicture()
{
    Placement p = placement();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    int bottom = p.windowHeight - p.top - screenHeight * p.scale;  // OpenGL counts rows from the bottom
    if (p.scale == 1) {
        glReadPixels(p.left, bottom, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    static std::vector<unsigned char> big;
    int w = screenWidth * p.scale, h = screenHeight * p.scale;
    big.resize((size_t)w * h * 4);
    glReadPixels(p.left, bottom, w, h, GL_RGBA, GL_UNSIGNED_BYTE, big.data());
    for (int y = 0; y < screenHeight; y++)
        for (int x = 0; x < screenWidth; x++)
            for (int c = 0; c < 4; c++)
                pixels[((size_t)y * screenWidth + x) * 4 + c] = big[((size_t)y * p.scale * w + (size_t)x * p.scale) * 4 + c];
}

static int inkAt(int x, int y)
{
    const unsigned char* p = pixelAt(x, y);
    return inkTable[(p[0] >> 2) << 12 | (p[1] >> 2) << 6 | (p[2] >> 2)];
}

// Counts per ink in 32 × 32 cells of the screen, from every second pixel both ways.
constexpr int cellsAcross = screenWidth / 32, cellsDown = screenHeight / 32;
struct InkCells {
    int count[inkCount][cellsDown][cellsAcross];
    int sumX[inkCount][cellsDown][cellsAcross];
    int sumY[inkCount][cellsDown][cellsAcross];
};
static InkCells cells;

static void countInks()
{
    for (int k = 0; k < inkCount; k++)
        for (int cy = 0; cy < cellsDown; cy++)
            for (int cx = 0; cx < cellsAcross; cx++) cells.count[k][cy][cx] = cells.sumX[k][cy][cx] = cells.sumY[k][cy][cx] = 0;
    for (int y = 0; y < screenHeight; y += 2)
        for (int x = 0; x < screenWidth; x += 2) {
            int k = inkAt(x, y);
            if (k == inkNone) continue;
            cells.count[k][y >> 5][x >> 5]++;
            cells.sumX[k][y >> 5][x >> 5] += x;
            cells.sumY[k][y >> 5][x >> 5] += y;
            if (k == inkStone || k == inkIcedStone) {
                cells.count[inkGolem][y >> 5][x >> 5]++;
                cells.sumX[inkGolem][y >> 5][x >> 5] += x;
                cells.sumY[inkGolem][y >> 5][x >> 5] += y;
            }
        }
}

// The block of `span` × `span` cells holding the most of `ink`; its count, and
// the middle of that ink's pixels in it.
static int densestBlock(int ink, int span, sf::Vector2i& middle)
{
    int best = 0, bestX = 0, bestY = 0;
    for (int cy = 0; cy + span <= cellsDown; cy++)
        for (int cx = 0; cx + span <= cellsAcross; cx++) {
            int n = 0;
            for (int j = 0; j < span; j++)
                for (int i = 0; i < span; i++) n += cells.count[ink][cy + j][cx + i];
            if (n > best) best = n, bestX = cx, bestY = cy;
        }
    if (best == 0) return 0;
    long sx = 0, sy = 0;
    for (int j = 0; j < span; j++)
        for (int i = 0; i < span; i++) {
            sx += cells.sumX[ink][bestY + j][bestX + i];
            sy += cells.sumY[ink][bestY + j][bestX + i];
        }
    middle = {(int)(sx / best), (int)(sy / best)};
    return best;
}

static int inkTotal(int ink)
{
    int n = 0;
    for (int cy = 0; cy < cellsDown; cy++)
        for (int cx = 0; cx < cellsAcross; cx++) n += cells.count[ink][cy][cx];
    return n;
}

// How many samples make a thing seen (every 4th pixel is sampled).
static const int companionSamples = 8;
static const int golemSamples = 60;
static const int treeSamples = 6;
static const int statueSamples = 6;
static const int washedOutline = 600;  // about 3000 on the plain map
// Where things lie against the middle of the golem's stone: its feet, and the
// gauge's top-left corner.
static const sf::Vector2i golemFeetFromStone = {0, -1};
static const sf::Vector2i gaugeFromStone = {-22, -47};

// The gauge: a 52 × 12 bar of two colours above the golem's head. The row
// with the most of it, searched near where it should be; its fill in pixels
// and its left end, or -1 when it is not there.
static int readGauge(sf::Vector2i stone, sf::Vector2i& corner)
{
    sf::Vector2i at = stone + gaugeFromStone;
    int bestCount = 0, bestFill = 0;
    for (int y = at.y - 10; y <= at.y + 22; y++) {
        if (y < 0 || y >= screenHeight) continue;
        int count = 0, fill = 0, left = -1;
        for (int x = at.x - 12; x <= at.x + 64; x++) {
            if (x < 0 || x >= screenWidth) continue;
            int k = inkAt(x, y);
            if (k == inkGaugeFill) fill++;
            if (k != inkGaugeFill && k != inkGaugeBack) continue;
            count++;
            if (left < 0) left = x;
        }
        if (count > bestCount) bestCount = count, bestFill = fill, corner = {left, y};
    }
    if (bestCount < 40) return -1;  // a companion may cover a little of it
    return bestFill > 52 ? 52 : bestFill;
}

// Flames light what they cover: red to the full and yellow over it, the blue
// left as it was. Such pixels in the box around the golem's body, save the
// flame spirit's own two colours: it is painted in the flames' hues, and
// standing by the golem it would read as a fire.
static bool seeFlames(sf::Vector2i stone)
{
    int n = 0;
    for (int y = stone.y - 70; y <= stone.y + 40; y += 2)
        for (int x = stone.x - 48; x <= stone.x + 48; x += 2) {
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) continue;
            if (inkAt(x, y) == inkFlame) continue;
            const unsigned char* p = pixelAt(x, y);
            if (p[0] >= 254 && p[2] <= 200 && p[1] >= p[2] + 20) n++;
        }
    return n >= 20;
}

// The ice box: most of the golem's stone shows through its glass.
static bool seeIce(sf::Vector2i stone)
{
    int iced = 0, bare = 0;
    for (int y = stone.y - 48; y <= stone.y + 48; y += 2)
        for (int x = stone.x - 48; x <= stone.x + 48; x += 2) {
            if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) continue;
            int k = inkAt(x, y);
            iced += k == inkIcedStone ? 1 : 0;
            bare += k == inkStone ? 1 : 0;
        }
    return iced > 2 * bare && iced >= 40;
}

// A talk window: its frame's dark outline runs along its bottom edge, and
// along its top edge beside the pointer, from one side to the other.
static bool seeTalkWindow()
{
    int columns = 0, tried = 0;
    for (int x = 120; x <= 520; x += 8) {
        tried++;
        int dark = 0;
        for (int y = 426; y <= 444; y++) dark += inkAt(x, y) == inkOutline ? 1 : 0;
        columns += dark >= 2 ? 1 : 0;
    }
    return columns * 10 >= tried * 6;  // a portrait may stand over part of it
}

// A print of the text lines' pixels: equal in two looks, the text stands still.
static std::uint32_t talkPrint()
{
    std::uint32_t h = 2166136261u;
    for (int y = 308; y <= 424; y += 2)
        for (int x = 130; x <= 540; x += 3) {
            const unsigned char* p = pixelAt(x, y);
            h = (h ^ (std::uint32_t)(p[0] << 16 | p[1] << 8 | p[2])) * 16777619u;
        }
    return h;
}

void botLook(BotSight& sight, int frame)
{
    if (!inkTableMade) makeInkTable();
    std::uint32_t lastPrint = sight.talkPrint;
    bool lastTalk = sight.talk, lastGolem = sight.golem, lastGauge = sight.gauge >= 0;
    sf::Vector2i lastGolemAt = sight.golemAt, lastGaugeAt = sight.gaugeAt;
    sight = BotSight();
    sight.frame = frame;
    if (botUnreadable() != nullptr) {
        static bool told = false;
        if (!told) std::fprintf(stderr, "[bot] cannot read the picture: %s\n", botUnreadable());
        told = true;
        sight.readable = false;
        return;
    }
    readPicture();
    countInks();
    for (int look = 0; look < lookCount; look++) {
        sf::Vector2i middle;
        sight.seen[look] = densestBlock(inkSlime + look, 2, middle) >= companionSamples;
        sight.at[look] = middle;
    }
    sf::Vector2i stone;
    sight.golem = densestBlock(inkGolem, 3, stone) >= golemSamples;
    if (sight.golem) {
        sight.golemAt = stone + golemFeetFromStone;
        sight.gauge = readGauge(stone, sight.gaugeAt);
        sight.flames = seeFlames(stone);
        sight.ice = seeIce(stone);
        // The gauge keeps its place over a golem that slams the ground; its
        // stone's middle alone moves with the slam too.
        sf::Vector2i moved = sight.golemAt - lastGolemAt, gaugeMoved = sight.gaugeAt - lastGaugeAt;
        if (sight.gauge >= 0 && lastGauge)
            sight.golemWalks = gaugeMoved.x * gaugeMoved.x + gaugeMoved.y * gaugeMoved.y >= 9;
        else
            sight.golemWalks = lastGolem && moved.x * moved.x + moved.y * moved.y >= 25;
    }
    sight.tree = densestBlock(inkBark, 3, sight.treeAt) >= treeSamples;
    sight.statue = densestBlock(inkOldStone, 3, sight.statueAt) >= statueSamples;
    // A tint over the whole screen (white, dark) changes every colour: the
    // dark outline of the trees, rocks and fences all but disappears.
    sight.washed = inkTotal(inkOutline) < washedOutline;
    sight.talk = seeTalkWindow();
    if (sight.talk) {
        sight.talkPrint = talkPrint();
        sight.talkStill = lastTalk && sight.talkPrint == lastPrint;
    }
}

// The hand.

static int drawInt(Bot& bot, int lo, int hi)
{
    return hi <= lo ? lo : std::uniform_int_distribution<int>(lo, hi)(bot.hand.rng);
}

static float drawUnit(Bot& bot)
{
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(bot.hand.rng);
}

void botSetHand(Bot& bot, int lateFrames, int offPixels, unsigned seed)
{
    bot.hand.lateFrames = lateFrames;
    bot.hand.offPixels = offPixels < 1 ? 1 : offPixels;  // no hand lands on the same pixel twice
    bot.hand.rng.seed(seed);
}

void botNoteMiss(Bot& bot, const char* what)
{
    if (bot.firstMiss.empty()) bot.firstMiss = what;
    bot.misses.push_back(what);
    if (bot.log) std::printf("[bot] frame %6d  missed: %s\n", bot.frames, what);
}

static void noteRetry(Bot& bot, const char* what, int attempt)
{
    bot.retries++;
    if (bot.log) std::printf("[bot] frame %6d  retry %d: %s\n", bot.frames, attempt, what);
}

static void noteRepress(Bot& bot, const char* what, int attempt)
{
    bot.represses++;
    if (bot.log) std::printf("[bot] frame %6d  press again (%d): %s\n", bot.frames, attempt, what);
}

// Where a hand lands when it aims at `at`: anywhere within offPixels, evenly over the disc.
static sf::Vector2f aimAt(Bot& bot, sf::Vector2i at, float care = 1.0f)
{
    float r = bot.hand.offPixels * care * std::sqrt(drawUnit(bot));
    float a = 6.2831853f * drawUnit(bot);
    return {at.x + r * std::cos(a), at.y + r * std::sin(a)};
}

// A motion of the hand: where it is heading now, and where it means to end
// (the same unless it overshoots first).
struct Motion {
    sf::Vector2f heading;
    sf::Vector2f end;
    bool active = false;
};

static float lengthOf(sf::Vector2f v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Starts a motion to `end` at a top speed drawn per motion between 3 and 9
// pixels per frame (180 to 540 px/s); one motion in three runs past the end
// by a few pixels first and comes back.
static Motion startMotion(Bot& bot, sf::Vector2f end)
{
    Motion m;
    m.end = end;
    m.heading = end;
    m.active = true;
    bot.hand.speed = 3.0f + 6.0f * drawUnit(bot);
    sf::Vector2f way = end - bot.hand.pointer;
    float d = lengthOf(way);
    if (d > 8.0f && drawInt(bot, 0, 2) == 0) {
        float past = 2.0f + drawUnit(bot) * (2.0f + bot.hand.offPixels * 0.5f);
        m.heading = end + way / d * past;
    }
    return m;
}

// One frame of the pointer along the motion: full speed far off, slowing near
// the end. True once it has arrived.
static bool motionStep(Bot& bot, Motion& m)
{
    if (!m.active) return true;
    sf::Vector2f way = m.heading - bot.hand.pointer;
    float d = lengthOf(way);
    float v = std::fmin(bot.hand.speed, 0.35f * d + 0.6f);
    if (d <= v) {
        bot.hand.pointer = m.heading;
        if (m.heading == m.end) {
            m.active = false;
            return true;
        }
        m.heading = m.end;  // the overshoot's way back
        return false;
    }
    bot.hand.pointer += way / d * v;
    return false;
}

static sf::Vector2i pointerPixel(const Bot& bot)
{
    return {(int)std::lround(bot.hand.pointer.x), (int)std::lround(bot.hand.pointer.y)};
}

// Picture pixels to window pixels, for the events.
static InputEvent inWindow(InputEvent e)
{
    Placement p = placement();
    if (e.kind == inputMouseMoved || e.kind == inputMouseButtonPressed || e.kind == inputMouseButtonReleased)
        e.position = {p.left + e.position.x * p.scale, p.top + e.position.y * p.scale};
    return e;
}

static InputEvent moveTo(sf::Vector2i at)
{
    InputEvent e;
    e.kind = inputMouseMoved;
    e.position = at;
    return e;
}

static InputEvent button(InputKind kind, sf::Vector2i at)
{
    InputEvent e;
    e.kind = kind;
    e.button = sf::Mouse::Button::Left;
    e.position = at;
    return e;
}

// Acting.

void botFrame(Bot& bot, const std::vector<InputEvent>& events)
{
    // The window's own events are read and dropped; the hand's are the only input.
    InputEvent pending;
    while (window->isOpen() && pollInput(*window, pending)) {
    }
    static FrameInput input;
    input.count = 0;
    sf::Vector2i at = pointerPixel(bot);
    if (at != bot.hand.sent) input.events[input.count++] = inWindow(moveTo(at));
    bot.hand.sent = at;
    for (const InputEvent& e : events)
        if (input.count < frameEventCapacity) input.events[input.count++] = inWindow(e);
    input.focused = true;
    input.source = nullptr;
    // Between looks the bot blinks: the frame runs every draw call, with the
    // animation and effects they advance, into one pixel of the frame, and
    // nobody is shown it; the software rasteriser then has next to nothing to do.
    bool looking = (bot.frames + 1) % bot.lookEvery == 0;
    bool blink = bot.blink && !looking && !bot.showNext && placement().scale == 1;
    bot.showNext = false;
    sf::View kept = screen->getView();
    if (blink) {
        sf::View tiny = kept;
        tiny.setViewport(sf::FloatRect({0.0f, 0.0f}, {1.0f / screenWidth, 1.0f / screenHeight}));
        screen->setView(tiny);
    }
    bool open = drawFrame(input);
    if (blink) screen->setView(kept);
    if (!open) return;
    bot.frames++;
    bot.shown = !blink;
    if (looking) {
        auto start = std::chrono::steady_clock::now();
        bot.before = bot.sight;
        botLook(bot.sight, bot.frames);
        bot.lookMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        bot.looks++;
        // Time passes for the golem only while the battle goes on.
        bool battle = !bot.sight.talk && !bot.sight.washed;
        if (battle && bot.sight.flames) bot.flameFrames += bot.lookEvery;
        if (battle && bot.sight.ice) bot.iceFrames += bot.lookEvery;
    }
    if (bot.afterFrame) bot.afterFrame();
    if (!blink && window->isOpen()) window->display();
}

// Frames with the hand going on as it goes, `frames` of them.
static void idle(Bot& bot, int frames, Motion* m = nullptr)
{
    for (int f = 0; f < frames; f++) {
        if (m != nullptr) motionStep(bot, *m);
        botFrame(bot);
    }
}

// A person's reaction time: 0..lateFrames frames before the hand starts.
static void hesitate(Bot& bot, Motion* m = nullptr)
{
    idle(bot, drawInt(bot, 0, bot.hand.lateFrames), m);
}

// Moves the pointer to `end` with a hand's motion; the button stays as it is.
static void moveHand(Bot& bot, sf::Vector2f end, int limit = 300)
{
    Motion m = startMotion(bot, end);
    for (int f = 0; f < limit && !motionStep(bot, m); f++) botFrame(bot);
    botFrame(bot);
}

static void press(Bot& bot)
{
    botFrame(bot, {button(inputMouseButtonPressed, pointerPixel(bot))});
    bot.hand.down = true;
}

static void release(Bot& bot)
{
    botFrame(bot, {button(inputMouseButtonReleased, pointerPixel(bot))});
    bot.hand.down = false;
}

static float distance(sf::Vector2i a, sf::Vector2f b)
{
    return lengthOf(sf::Vector2f((float)a.x, (float)a.y) - b);
}

// A click somewhere in the talk window, when its text stands still; clicked
// again when nothing came of it, as a person clicks again.
static void clickTalk(Bot& bot)
{
    for (int attempt = 0; attempt < 4; attempt++) {
        if (attempt > 0) noteRepress(bot, "the talk window did not go on", attempt);
        hesitate(bot);
        // The middle of the talk window's text, where a player clicks it on.
        moveHand(bot, aimAt(bot, {320, 368}), 120);
        press(bot);
        release(bot);
        // The window starts closing at once: its text moves in the next looks.
        for (int f = 0; f < 20; f++) {
            botFrame(bot);
            if (!bot.sight.talk || !bot.sight.talkStill) return;
        }
    }
}

// The battle goes on as far as a player can tell: no talk window, no tint,
// and the golem walks (or stands in its ice, or is gone).
static bool battleGoesOn(const BotSight& s)
{
    return !s.talk && !s.washed && (s.golemWalks || s.ice || !s.golem);
}

bool botClickThroughTalk(Bot& bot, int limit)
{
    const int quiet = 24;  // frames of the battle going on that end an event as seen
    int since = 0;
    for (int frame = 0; frame < limit; frame++) {
        if (!battleGoesOn(bot.sight)) {
            since = 0;
            if (bot.sight.talk && bot.sight.talkStill) clickTalk(bot);
            else botFrame(bot);
        } else {
            if (++since >= quiet) return true;
            botFrame(bot);
        }
    }
    return false;
}

bool botWaitUntil(Bot& bot, const std::function<bool(const BotSight&)>& seen, int limit)
{
    for (int frame = 0; frame < limit; frame++) {
        if (seen(bot.sight)) return true;
        if (bot.sight.talk && bot.sight.talkStill) {
            clickTalk(bot);
        } else {
            botFrame(bot);
        }
    }
    return seen(bot.sight);
}

// Frames until a talk window opens, at most `limit`; true when one did.
static bool talkComes(Bot& bot, int limit)
{
    for (int f = 0; f < limit; f++) {
        if (bot.sight.talk) return true;
        botFrame(bot);
    }
    return bot.sight.talk;
}

// The hand comes over the companion and presses; it comes along with the
// pointer when it was caught, and a hand that missed lets go and tries again.
static bool pickUp(Bot& bot, int look, sf::Vector2i toward)
{
    for (int attempt = 0; attempt < 5; attempt++) {
        if (attempt > 0) noteRepress(bot, "the companion did not come along", attempt);
        hesitate(bot);
        if (bot.sight.talk || !bot.sight.seen[look]) return false;
        moveHand(bot, aimAt(bot, bot.sight.at[look]), 300);
        if (bot.sight.talk || !bot.sight.seen[look]) return false;
        sf::Vector2i was = bot.sight.at[look];
        press(bot);
        // A small tug the way it is to go: a caught companion walks after the pointer.
        sf::Vector2f way = sf::Vector2f(toward) - bot.hand.pointer;
        float d = lengthOf(way);
        sf::Vector2f step = d > 1.0f ? way / d * 24.0f : sf::Vector2f(0.0f, -24.0f);
        Motion tug = startMotion(bot, bot.hand.pointer + step);
        idle(bot, 14, &tug);
        // More than an idle companion's bob (4 px): a caught one walks a
        // good step in that time.
        if (bot.sight.seen[look] && distance(was, sf::Vector2f(bot.sight.at[look])) >= 8.0f) return true;
        release(bot);
    }
    return false;
}

static const char* const lookNames[lookCount] = {"slime", "magma", "flame", "eye", "pudding", "crystal"};

// A drag held up on its way is aimed again, counted and logged; aiming again,
// a person takes more care than the first time.
static Motion aimAgain(Bot& bot, int look, sf::Vector2i point)
{
    bot.reaims++;
    if (bot.log)
        std::printf("[bot] frame %6d  %s stopped at (%d, %d), aiming again at (%d, %d)\n", bot.frames, lookNames[look],
                    bot.sight.at[look].x, bot.sight.at[look].y, point.x, point.y);
    return startMotion(bot, aimAt(bot, point, 0.5f));
}

bool botLead(Bot& bot, int look, const std::vector<sf::Vector2i>& points, int limit)
{
    if (bot.log)
        std::printf("[bot] frame %6d  lead %s from (%d, %d)%s to (%d, %d)\n", bot.frames, lookNames[look],
                    bot.sight.at[look].x, bot.sight.at[look].y, bot.sight.seen[look] ? "" : " (not seen)",
                    points.back().x, points.back().y);
    if (!pickUp(bot, look, points[0])) {
        if (bot.log) std::printf("[bot] frame %6d  could not pick up %s\n", bot.frames, lookNames[look]);
        return false;
    }
    size_t next = 0;
    Motion m = startMotion(bot, aimAt(bot, points[0]));
    sf::Vector2i lastMoved = bot.sight.at[look];
    int still = 0, lastLook = bot.sight.frame, reaims = 0, sinceNearer = 0;
    float nearest = 1e9f;
    bool arrived = false;
    for (int frame = 0; frame < limit && !bot.sight.talk; frame++) {
        motionStep(bot, m);
        botFrame(bot);
        if (bot.sight.frame == lastLook) continue;
        int sinceLook = bot.sight.frame - lastLook;
        lastLook = bot.sight.frame;
        sf::Vector2i at = bot.sight.at[look];
        if (!bot.sight.seen[look]) continue;
        if (bot.before.seen[look] && sinceLook > 0 && !bot.sight.talk && !bot.before.talk)
            bot.paces.push_back(distance(at, sf::Vector2f(bot.before.at[look])) / sinceLook);
        if (distance(at, sf::Vector2f(lastMoved)) > 1.5f) {
            lastMoved = at;
            still = 0;
        } else {
            still += bot.lookEvery;
        }
        // There: the companion has come to where the hand put the pointer, or
        // has stopped as near the point as the hand's aim is rough.
        // On the way the hand goes on as soon as the companion comes near; one
        // drag is one movement, with no pause at its corners.
        bool last = next + 1 == points.size();
        float near = last ? 12.0f : 20.0f;
        bool there = !m.active && (distance(at, m.end) < near ||
                                   (still >= 12 && distance(at, sf::Vector2f(points[next])) < bot.hand.offPixels + 8.0f));
        if (there) {
            if (++next == points.size()) {
                arrived = true;
                break;
            }
            m = startMotion(bot, aimAt(bot, points[next]));
            still = 0;
            nearest = 1e9f;
            sinceNearer = 0;
            continue;
        }
        // No nearer for a second: walking into a wall, or stopped against one.
        float left = distance(at, sf::Vector2f(points[next]));
        if (left < nearest - 4.0f) {
            nearest = left;
            sinceNearer = 0;
        } else {
            sinceNearer += bot.lookEvery;
        }
        if (!m.active && (still >= 40 || sinceNearer >= 60)) {
            sinceNearer = 0;
            nearest = 1e9f;
            // Stuck against something: a person aims again, a few times.
            if (++reaims > 3) {
                if (bot.log) std::printf("[bot] frame %6d  %s stuck at (%d, %d)\n", bot.frames, lookNames[look], at.x, at.y);
                break;
            }
            m = aimAgain(bot, look, points[next]);
            still = 0;
        }
    }
    hesitate(bot);
    release(bot);
    if (bot.log)
        std::printf("[bot] frame %6d  let go of %s at (%d, %d)%s%s\n", bot.frames, lookNames[look], bot.sight.at[look].x,
                    bot.sight.at[look].y, arrived ? ", there" : "", bot.sight.talk ? ", talk" : "");
    return arrived || bot.sight.talk;
}

// Where a companion's middle is seen against the golem's feet when the two
// touch: its body's middle stands a little lower than the golem's feet, then
// the reach, seen from every side (the touch is seen up to a look late).
static const sf::Vector2i companionFromGolemFeet = {0, 8};
static const float fallReachNearest = 40.0f;
static const float fallReachFarthest = 92.0f;

bool botChaseGolem(Bot& bot, int look, const std::vector<sf::Vector2i>& via, int limit)
{
    if (bot.log)
        std::printf("[bot] frame %6d  chase the golem at (%d, %d) with %s\n", bot.frames, bot.sight.golemAt.x,
                    bot.sight.golemAt.y, lookNames[look]);
    if (!pickUp(bot, look, via.empty() ? bot.sight.golemAt : via[0])) {
        if (bot.log) std::printf("[bot] frame %6d  could not pick up %s\n", bot.frames, lookNames[look]);
        return false;
    }
    sf::Vector2f off = aimAt(bot, {0, 0});
    Motion m;
    int nextGlance = 0;
    // Where the companion was against the golem's feet when it touched: the
    // look that began the last stretch in which both stood still (the battle
    // holds from the touch on). A golem that walks again after such a stretch
    // (a pause at a turn while the companion was held against a wall) had
    // not been touched.
    sf::Vector2i apart{0, 0}, lastAt{-1000, -1000};
    bool touched = false, armed = true;
    bool another = false;  // another companion stood nearer the golem then: the touch may have been its
    bool iced = false;  // a golem in the ice cannot be touched: the companion walks onto it
    size_t passed = 0;
    int viaReaims = 0, sinceNearer = 0;
    float nearest = 1e9f;
    if (!via.empty()) m = startMotion(bot, aimAt(bot, via[0]));
    for (int frame = 0; frame < limit && !bot.sight.talk; frame++) {
        // First through the places on the way, each left as the companion
        // comes near; held up on the way, the hand aims again with more care,
        // and after twice goes on.
        if (passed < via.size() && bot.sight.seen[look]) {
            float left = distance(bot.sight.at[look], sf::Vector2f(via[passed]));
            bool near = left < 24.0f;
            if (left < nearest - 4.0f) {
                nearest = left;
                sinceNearer = 0;
            } else if (++sinceNearer >= 40 && !m.active) {
                if (++viaReaims > 2) {
                    near = true;
                } else {
                    m = aimAgain(bot, look, via[passed]);
                }
                sinceNearer = 0;
            }
            if (near) {
                viaReaims = 0;
                nearest = 1e9f;
                sinceNearer = 0;
                if (++passed < via.size()) m = startMotion(bot, aimAt(bot, via[passed]));
            }
        }
        // The hand goes where the golem was when the eye last caught it, and
        // catches up with it only after a reaction time.
        if (passed == via.size() && frame >= nextGlance && bot.sight.golem) {
            m = startMotion(bot, sf::Vector2f(bot.sight.golemAt) + off);
            nextGlance = frame + 8 + drawInt(bot, 0, 4 + bot.hand.lateFrames / 2);
        }
        motionStep(bot, m);
        botFrame(bot);
        iced = iced || bot.sight.ice;
        if (bot.sight.frame == bot.frames && bot.sight.seen[look] && bot.sight.golem) {
            bool still = !bot.sight.golemWalks && distance(lastAt, sf::Vector2f(bot.sight.at[look])) <= 1.5f;
            armed = armed || bot.sight.golemWalks;
            if (still && armed) {
                apart = bot.sight.at[look] - bot.sight.golemAt;
                touched = true;
                armed = false;
                another = false;
                float reach = lengthOf(sf::Vector2f(apart));
                for (int other = 0; other < lookCount; other++)
                    another = another || (other != look && bot.sight.seen[other] &&
                                          lengthOf(sf::Vector2f(bot.sight.at[other] - bot.sight.golemAt)) < reach);
            }
            lastAt = bot.sight.at[look];
        }
        if (!bot.sight.seen[look] && !bot.sight.talk && frame > 120) break;  // gone without a word: nothing more to do
    }
    if (bot.sight.talk && touched) {
        // A companion falls as it comes within a golem's reach, which a
        // player sees as its body touching the golem's from any side.
        float reach = lengthOf(sf::Vector2f(apart - companionFromGolemFeet));
        if (bot.log)
            std::printf("[bot] frame %6d  %s fell %d, %d from the golem's feet (%.0f px)\n", bot.frames, lookNames[look],
                        apart.x, apart.y, reach);
        if (!iced && !another && (reach < fallReachNearest || reach > fallReachFarthest))
            botNoteMiss(bot, "a companion fell where it did not touch the golem");
    }
    hesitate(bot);
    release(bot);
    return bot.sight.talk;
}

// The plans. Points are screen pixels: places a player sees on the map, or
// found by looking (the tree, the statue). The map as it looks: a dirt road
// comes up from the party's corner at the bottom left (x 230..310) to the
// clearing's mouth (y 240..370), runs north and then west along the top
// meadow (y 70..110), and crosses the river (x 450..505) by a ford of
// stepping stones at its top to the far bank's road (x 510..600).

// Where a player drags a companion to the tree and the statue: a step east of
// the tree's trunk, on its road side; the paving in front of the statue.
static const sf::Vector2i treeSideFromBark = {32, -24};
static const sf::Vector2i statueFrontFromStone = {36, 35};

sf::Vector2i treeSideOf(const BotSight& sight)
{
    return sight.treeAt + treeSideFromBark;
}

sf::Vector2i statueFrontOf(const BotSight& sight)
{
    return sight.statueAt + statueFrontFromStone;
}

// What a player learns each effect takes off the golem's gauge (52 pixels
// full): a burn would empty it in two minutes of battle, the ice holds the
// golem for ten seconds and takes a little, the crystal takes a third in one go.
static const float burnGaugePerFrame = 52.0f / 7200.0f;
static const int iceHoldFrames = 600;
static const float iceGauge = 4.4f;
static const float crystalGauge = 17.5f;

// The gauge as a player reads it over a moment: the longest of a few looks,
// as flames and companions pass in front of it; -1 when it is not seen.
static int gaugeNow(Bot& bot)
{
    int best = -1, readings = 0;
    for (int f = 0; f < 120 && readings < 4; f++) {
        botFrame(bot);
        if (bot.sight.frame != bot.frames || bot.sight.talk || bot.sight.gauge < 0) continue;
        best = bot.sight.gauge > best ? bot.sight.gauge : best;
        readings++;
    }
    return best;
}

// The gauge once it has stopped falling, as an effect may run on after its
// talk: two readings a moment apart within a pixel (a burn takes less).
static int gaugeSettled(Bot& bot)
{
    int last = gaugeNow(bot);
    for (int i = 0; i < 20; i++) {
        int now = gaugeNow(bot);
        if (now < 0 || last < 0 || last - now <= 1) return now;
        last = now;
    }
    return last;
}

// The gauge fell by at least `expected` pixels, give or take a pixel of
// reading at each end and a fifth for when the bot saw things begin and end.
static bool gaugeShows(int before, int after, float expected)
{
    return before >= 0 && after >= 0 && float(before - after) >= 0.8f * expected - 2.0f;
}

// From the start of play: the opening fade, then the opening talk clicked through.
static void playOpening(Bot& bot)
{
    botWaitUntil(bot, [](const BotSight& s) { return s.talk; }, 300);
    botClickThroughTalk(bot);
}

// Leads a companion to the last point, where an event should start; when no
// talk window comes, a person looks again and tries again, three tries in all.
static bool leadToEvent(Bot& bot, int look, const std::vector<sf::Vector2i>& points, const char* what)
{
    for (int attempt = 1; attempt <= 3; attempt++) {
        if (attempt > 1) noteRetry(bot, what, attempt);
        std::vector<sf::Vector2i> way = attempt == 1 ? points : std::vector<sf::Vector2i>{points.back()};
        botLead(bot, look, way);
        if (talkComes(bot, 60)) return true;
    }
    return false;
}

static bool companionLeft(const BotSight& s)
{
    for (int look = 0; look < lookCount; look++)
        if (s.seen[look]) return true;
    return false;
}

// Straight in: each companion into the golem in turn, until none is left.
void playCarelessGame(Bot& bot)
{
    playOpening(bot);
    for (int round = 0; round < 10; round++) {
        bool anyone = false;
        for (int look = 0; look < lookCount; look++) {
            if (!bot.sight.seen[look] || !bot.sight.golem) continue;
            anyone = true;
            botChaseGolem(bot, look);
            botClickThroughTalk(bot);
        }
        if (!anyone || !companionLeft(bot.sight) || !bot.sight.golem) break;
    }
}

// Places a wandering hand drags companions to: the dirt of the road, from
// the party's corner up through the clearing's mouth, the top meadow, and the
// far bank's road beyond the ford.
static const sf::Vector2i roadPlaces[] = {
    {304, 352}, {240, 400}, {176, 384}, {112, 384}, {304, 320}, {400, 304}, {400, 240},
    {400, 144}, {320, 80},  {160, 80},  {64, 96},   {480, 112}, {560, 144}, {560, 80},
};
static const int roadPlaceCount = int(sizeof roadPlaces / sizeof roadPlaces[0]);

// Wandering: random companions dragged to random places on the road, no plan.
void playWanderingGame(Bot& bot)
{
    playOpening(bot);
    for (int drag = 0; drag < 25 && companionLeft(bot.sight) && bot.sight.golem; drag++) {
        int look = drawInt(bot, 0, lookCount - 1);
        if (!bot.sight.seen[look]) continue;
        sf::Vector2i to = roadPlaces[drawInt(bot, 0, roadPlaceCount - 1)];
        botLead(bot, look, {to});
        botClickThroughTalk(bot);
    }
    // What is left walks into the golem.
    playCarelessGame(bot);
}

// The golem walks the clearing's mouth, the road's lower half a short walk
// from the party (below the meadow's fence, y 240 and down).
static bool golemAtClearingMouth(const BotSight& s)
{
    return s.golem && !s.ice && s.golemAt.y >= 240;
}

static bool waitThenReact(Bot& bot, const std::function<bool(const BotSight&)>& seen, int limit)
{
    bool ok = botWaitUntil(bot, seen, limit);
    hesitate(bot);
    return ok;
}

// Where a companion waits beyond the ford, out of the golem's reach, to catch
// it as soon as it has left the water: up the clearing's mouth, into the
// middle of the road where it turns north (its lower edge stops a companion
// aimed at the corner), north to the road's east edge, over the stones to
// the far bank's road. The way over the stones keeps to their upper half:
// below them are the signpost and deep water.
static const std::vector<sf::Vector2i> toBeyondTheFord = {{304, 320}, {368, 272}, {400, 136}, {560, 136}, {560, 80}};

// Back from there over the ford's stones the way it came, and along the top
// road's upper half past the end of the meadow's fence, to go after the
// golem: straight west from the waiting place is deep water, and the fence's
// end (x 320, below the road) stops a companion led along the road's edge.
static const std::vector<sf::Vector2i> backOverTheFord = {{560, 136}, {432, 136}, {384, 104}, {304, 104}};

// Leads a fire companion beyond the ford while the golem walks away west on
// the top meadow (above y 96, west of the clearing's road at x 288, with the
// meadow's length still ahead of it), then
// sets it alight right after it has left the water (the far bank's road
// starts at x 448).
static void igniteAfterTheWater(Bot& bot, int look)
{
    int lastX = bot.sight.golemAt.x;
    waitThenReact(bot, [&](const BotSight& s) {
        // A clear step west since the last look, not the sprite's sway at the
        // meadow's west end, where the golem turns back east (x 48).
        bool westward = s.golemAt.x < lastX - 3;
        lastX = s.golemAt.x;
        return s.golem && s.golemAt.y < 96 && s.golemAt.x < 288 && s.golemAt.x >= 96 && westward;
    }, 4000);
    if (!botLead(bot, look, toBeyondTheFord) || bot.sight.talk) {
        botNoteMiss(bot, "a fire companion never got beyond the ford");
        botClickThroughTalk(bot);
        return;
    }
    botWaitUntil(bot, [](const BotSight& s) { return s.golem && s.golemAt.x >= 448; }, 4000);
    waitThenReact(bot, [](const BotSight& s) { return s.golem && s.golemAt.x < 445; }, 4000);
    botChaseGolem(bot, look, backOverTheFord);
    botClickThroughTalk(bot);
    if (!bot.sight.flames) {
        botNoteMiss(bot, "the burn missed (no flames after the fire companion fell)");
        return;
    }
    bot.burnFlameFrames = bot.flameFrames;
    bot.burnGauge = gaugeNow(bot);
}

// Waits for the fire to go out; a fire out within a lap of the meadow was put
// out by the ford too soon. While it burned the gauge must have gone down
// steadily, as much as that many seconds of burning take.
static void waitForTheFireToDie(Bot& bot)
{
    int litAt = bot.frames;
    botWaitUntil(bot, [](const BotSight& s) { return !s.flames && !s.talk; }, 4000);
    if (bot.sight.golem && bot.frames - litAt < 1200) botNoteMiss(bot, "the burn missed (put out in the ford)");
    int before = bot.burnGauge;
    bot.burnGauge = -1;
    if (before < 0 || !bot.sight.golem) return;
    int burned = bot.flameFrames - bot.burnFlameFrames;
    int after = gaugeSettled(bot);
    float expected = burned * burnGaugePerFrame;
    if (bot.log)
        std::printf("[bot] frame %6d  burned %.1f s: gauge %d -> %d (a burn takes %.1f)\n", bot.frames, burned / 60.0,
                    before, after, expected);
    if (!gaugeShows(before, after, expected)) botNoteMiss(bot, "the burn did not wear the gauge down");
}

// フレイム burns the tree; スライム goes through to the statue and comes back
// as 結晶魔族. Both are found by looking, before either goes.
static void openTheRoad(Bot& bot)
{
    if (!bot.sight.tree || !bot.sight.statue) {
        botNoteMiss(bot, "no tree and statue to be seen");
        return;
    }
    sf::Vector2i treeSide = treeSideOf(bot.sight);
    sf::Vector2i statueFront = statueFrontOf(bot.sight);
    // Round the party: below it for the tree, past the slime's spot for the statue.
    if (!leadToEvent(bot, lookFlame, {{240, 416}, treeSide}, "the tree did not burn")) {
        botNoteMiss(bot, "the tree still stands");
    }
    botClickThroughTalk(bot);
    if (bot.sight.tree) botNoteMiss(bot, "the tree still stands");
    if (!leadToEvent(bot, lookSlime, {{240, 368}, {176, 384}, statueFront}, "the statue did nothing"))
        botNoteMiss(bot, "the statue never made the crystal");
    botClickThroughTalk(bot);
    // The crystal back the same way, out onto the road at the foot of the clearing's mouth.
    botLead(bot, lookCrystal, {{176, 384}, {240, 368}, {304, 368}});
    if (!bot.sight.seen[lookCrystal]) botNoteMiss(bot, "the statue never made the crystal");
}

// Into the golem at the clearing's mouth; a companion that did not come
// along (the battle still held, or the hand missed) is tried again once the
// battle goes on, three tries in all.
static void chaseAtTheMouth(Bot& bot, int look, const char* what)
{
    for (int attempt = 1; attempt <= 3; attempt++) {
        if (attempt > 1) {
            noteRetry(bot, what, attempt);
            botClickThroughTalk(bot);
            waitThenReact(bot, golemAtClearingMouth, 4000);
        }
        bool fell = botChaseGolem(bot, look);
        botClickThroughTalk(bot);
        if (fell || !bot.sight.seen[look]) return;
    }
}

// 冷凍プリン into the golem at the clearing's mouth while nothing burns; then
// the ice is waited out. It must hold the golem its ten seconds and take its
// little off the gauge.
static void freezeTheGolem(Bot& bot)
{
    waitThenReact(bot, golemAtClearingMouth, 4000);
    int before = gaugeNow(bot);
    int flamesBefore = bot.flameFrames, iceBefore = bot.iceFrames;
    chaseAtTheMouth(bot, lookPudding, "the companion was not picked up for the golem");
    if (!bot.sight.ice) {
        botNoteMiss(bot, "the freeze wasted (no ice)");
        return;
    }
    botWaitUntil(bot, [](const BotSight& s) { return !s.ice && !s.talk; }, 1000);
    int held = bot.iceFrames - iceBefore;
    int after = gaugeSettled(bot);
    float expected = iceGauge + (bot.flameFrames - flamesBefore) * burnGaugePerFrame;
    if (bot.log)
        std::printf("[bot] frame %6d  the ice held %.1f s: gauge %d -> %d (the ice takes %.1f)\n", bot.frames, held / 60.0,
                    before, after, expected);
    if (held < iceHoldFrames - 60) botNoteMiss(bot, "the ice melted too soon");
    if (!gaugeShows(before, after, expected)) botNoteMiss(bot, "the ice did not wear the gauge down");
}

// Gone for good: not seen again within a second, as the crystal's burst can
// hide the golem from a look or two while it drains.
static bool golemGone(Bot& bot)
{
    return !botWaitUntil(bot, [](const BotSight& s) { return s.golem || s.talk; }, 60);
}

// The crystal drains the golem, エンゼルアイ brings it back, and it drains
// again: the last companion to fall must be the one that finishes the golem.
static void drainTwice(Bot& bot)
{
    const int turns[] = {lookCrystal, lookEye, lookCrystal};
    for (int look : turns) {
        if (golemGone(bot)) break;
        if (!bot.sight.seen[look]) {
            botNoteMiss(bot, "the crystal was not there to drain again");
            continue;
        }
        // The gauge is read before, to see the drain in it after.
        waitThenReact(bot, [](const BotSight& s) { return golemAtClearingMouth(s) && s.gauge >= 0; }, 4000);
        int before = gaugeNow(bot);
        if (before < 0) botNoteMiss(bot, "no gauge over the golem");
        int flamesBefore = bot.flameFrames;
        chaseAtTheMouth(bot, look, "the companion was not picked up for the golem");
        if (look != lookCrystal || golemGone(bot)) continue;
        int after = gaugeSettled(bot);
        if (after < 0) continue;  // the golem fades: the drain finished it
        float burnt = (bot.flameFrames - flamesBefore) * burnGaugePerFrame;
        float expected = std::fmin(crystalGauge, (float)before) + burnt;
        if (bot.log)
            std::printf("[bot] frame %6d  the crystal drained: gauge %d -> %d (it takes %.1f)\n", bot.frames, before, after,
                        expected);
        if (!gaugeShows(before, after, expected)) botNoteMiss(bot, "the crystal never drained the golem");
    }
    botWaitUntil(bot, [](const BotSight& s) { return !s.golem && !s.talk; }, 4000);
    if (bot.sight.golem) botNoteMiss(bot, "the golem outlasted the plan");
}

// A companion led far walks after the hand at its own pace, which a player
// knows from every drag: about 3.8 pixels a frame. A slow hand or a wall only
// slows it, so a game's drags show that pace in a good many looks (about 50 in
// a good game); a companion held back shows it in hardly any.
static const float walkPace = 3.84f;
static const int lookedAtPace = 10;

static void checkThePace(Bot& bot)
{
    int atPace = 0;
    for (float pace : bot.paces) atPace += pace >= 0.86f * walkPace && pace <= 1.25f * walkPace ? 1 : 0;
    if (bot.log) std::printf("[bot] frame %6d  led companions seen at their pace in %d looks\n", bot.frames, atPace);
    if (atPace < lookedAtPace) botNoteMiss(bot, "led companions never walked at their pace");
}

void playGoodGame(Bot& bot)
{
    playOpening(bot);
    openTheRoad(bot);
    freezeTheGolem(bot);
    // Fire right after the water, twice; the first fire goes out in the ford.
    for (int look : {lookMagma, lookFlame}) {
        if (bot.sight.flames) waitForTheFireToDie(bot);
        igniteAfterTheWater(bot, look);
    }
    drainTwice(bot);
    checkThePace(bot);
}

void playFiresFirstGame(Bot& bot)
{
    playOpening(bot);
    openTheRoad(bot);
    for (int look : {lookMagma, lookFlame}) {
        if (bot.sight.flames) waitForTheFireToDie(bot);
        igniteAfterTheWater(bot, look);
    }
    // The ice only holds a golem that no longer burns.
    if (bot.sight.flames) waitForTheFireToDie(bot);
    freezeTheGolem(bot);
    drainTwice(bot);
    checkThePace(bot);
}

void playNoFreezeGame(Bot& bot)
{
    playOpening(bot);
    openTheRoad(bot);
    for (int look : {lookMagma, lookFlame}) {
        if (bot.sight.flames) waitForTheFireToDie(bot);
        igniteAfterTheWater(bot, look);
    }
    drainTwice(bot);
    checkThePace(bot);
}
