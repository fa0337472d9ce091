// The particle engine: emitter templates, a pool of five emitters of twenty
// particles each, their per-frame update and drawing, and two numeric helpers.
#include "battle/particles.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "base/frame_state.h"
#include "field/actors.h"
#include "field/map_format.h"
#include "field/movement.h"
#include "resources/sprites.h"
#include "base/sfml_compat.h"

// Runs short-lived sprite effects from constant templates. startEmitter builds an emitter, gives
// it its burst and copies it into a free pool slot. From then on updateParticles turns the
// template's rate into new particles, steps the live ones through their timed commands and frees
// the slot once none is left, while drawParticles only reads the pool. initEmitterTemplates has to
// run when the sprites are available, because it sets their origins. Emitters of one template
// share a sprite, so drawing sets its position, scale, rotation and colour again for each
// particle.
Emitter emitterPool[emitterCapacity];

// Equal bounds give a span of 1 and a fixed result, yet rand() is still called, so a spawned
// particle takes five draws whatever its template.
int randomInRange(int a, int b)
{
    int lo = a < b ? a : b;
    int hi = a < b ? b : a;
    // The span is computed wide so that a range over the whole int type cannot overflow.
    long long span = (long long)hi - lo + 1;
    return (int)(lo + std::rand() % span);
}

// The single fold covers -360 to 720: -90 becomes 270, while 360 stays 360.
float degToRad(int deg)
{
    if (deg < 0) deg += 360;
    if (deg > 360) deg -= 360;
    return (float)(deg * 3.1415 / 180);
}

// clang-format off
//                                                 frame  kind                      a      b  c  d  e
static const ParticleCommand flameCommands[]   = {{ 0, particleSetVelocity,  0.1f, 0, 0, 0, 0},
                                                  { 7, particleSetVelocity, -0.1f, 0, 0, 0, 0},
                                                  {10, particleSetFading,    0,    0, 0, 0, -24},
                                                  {15, particleSetVelocity,  0.1f, 0, 0, 0, 0}};
static const ParticleCommand lightCommands[]   = {{10, particleSetFading,    0,    0, 0, 0, 25}};
static const ParticleCommand crystalCommands[] = {{ 0, particleFlyAlong,     0,    0, 0, 0, 1.6f},
                                                  { 1, particleSetGrowing,   0,    0, 0, 0, 0.02f},
                                                  {30, particleSetFading,    0,    0, 0, 0, -25}};

//                                   burst rate lifetime total  spawn x    spawn y   rotation  scale %  alpha   add  colour          sprite          commands
const EmitterTemplate flameTemplate   = {1, 16.0f, 20, -1,  -16, 16,  32, 42,   0,   0,  50, 60, 255, 255, 1, 255,  96,   0, &sprPartFlame,  flameCommands,   (int)std::size(flameCommands)};
// The burst supplies one of the 16 particles; the other 15 need 1500 hundredths of credit at 26 an
// update, so the last appears on the 58th update.
const EmitterTemplate lightTemplate   = {1, 16.0f, 20, 16,  -36, 36, -36, 36,   0,   0,  60, 70, 255, 255, 0, 255, 255, 255, &sprPartLight,  lightCommands,   (int)std::size(lightCommands)};
// Forty particles pass through a ring of 20 slots. At 33 hundredths an update a slot comes round
// again after about 60 updates, when its particle of 40 frames is already gone.
const EmitterTemplate crystalTemplate = {1, 20.0f, 40, 40,    0,  0,   0,  0,   0, 359,  10, 10, 255, 255, 1, 255, 255, 255, &sprPartSlimeE, crystalCommands, (int)std::size(crystalCommands)};
// clang-format on

// The sprites' origins: where a particle's position falls in its picture (pixels).
struct SpriteOrigin {
    std::optional<sf::Sprite>* sprite;
    float x, y;
};

// A template's sprite needs a row here, or it would turn and scale about its top left corner.
static const SpriteOrigin spriteOrigins[] = {
    {&sprPartFlame,  48, 96},
    {&sprPartLight,  20, 20},
    {&sprPartSlimeE, 33, 25},
};

// Clearing the flag is enough, as startEmitter overwrites the whole slot.
void freeAllEmitters()
{
    for (Emitter& e : emitterPool) e.active = false;
}

void initEmitterTemplates()
{
    freeAllEmitters();
    for (const SpriteOrigin& row : spriteOrigins)
        if (sf::Sprite* sprite = boundSprite(row.sprite)) sprite->setOrigin({row.x, row.y});
}

void spawnParticles(Emitter& e, int n)
{
    const EmitterTemplate& t = *e.tmpl;
    // This also silences an unlimited emitter after stopEmitting: its spawned count is still 0 and
    // its total is -1, so the test holds.
    if (!e.continuous && e.spawned >= t.total) return;
    for (int i = 0; i < n; i++) {
        // The next slot is taken even if its particle still lives, so rate times lifetime must
        // stay under 20 particles to avoid cutting any short.
        int slot = (e.lastSlot + 1) % particlesPerEmitter;
        Particle& p = e.particles[slot];
        p.active = true;
        p.age = 0;
        p.nextCommand = 0;
        p.vx = p.vy = p.ax = p.ay = 0.0f;
        // Read at each spawn, so new particles appear at a moving target while older ones keep
        // their own course. The target must outlive the emitter.
        int ox = e.target != nullptr ? truncToInt(e.target->x * tileSize) : e.originX;
        int oy = e.target != nullptr ? truncToInt(e.target->y * tileSize) : e.originY;
        // The draws keep this order: x, y, rotation, scale, alpha.
        p.x = (float)randomInRange(t.spawnXMin + ox, t.spawnXMax + ox);
        p.y = (float)randomInRange(t.spawnYMin + oy, t.spawnYMax + oy);
        int rotation = randomInRange(t.rotationMin, t.rotationMax);
        p.rotation = (float)(rotation < 0 ? rotation + 360 : rotation);
        p.scale = (float)(randomInRange(t.scaleMin, t.scaleMax) / 100.0);
        p.alpha = randomInRange(t.alphaMin, t.alphaMax);
        p.alphaStep = 0;
        p.scaleStep = 0.0f;
        p.spinStep = 0.0f;
        if (!e.continuous) {
            e.spawned += 1;
            if (e.spawned >= t.total) break;
        }
        e.lastSlot = slot;
    }
}

// The returned index is good only while this emitter is active; afterwards the slot may go to
// another one.
int startEmitter(const EmitterTemplate& t, const Actor* target)
{
    // Built and given its burst before a slot is looked for, so a dropped
    // emitter still takes its random draws.
    Emitter e{};
    e.active = true;
    e.continuous = t.total == -1;
    e.tmpl = &t;
    e.target = target;
    spawnParticles(e, t.burst);
    for (int i = 0; i < emitterCapacity; i++) {
        if (emitterPool[i].active) continue;
        emitterPool[i] = e;
        return i;
    }
    return -1;
}

void stopEmitting(int slot)
{
    if (slot >= 0 && slot < emitterCapacity) emitterPool[slot].continuous = false;
}

static void applyCommand(Particle& p, const ParticleCommand& c)
{
    switch (c.kind) {
    case particleSetVelocity:
        p.vx = c.a;
        p.vy = c.b;
        break;
    case particleSetAcceleration:
        p.ax = c.a;
        p.ay = c.b;
        break;
    case particleRandomVelocity:
        p.vx = (float)randomInRange(truncToInt(c.a), truncToInt(c.c));
        p.vy = (float)randomInRange(truncToInt(c.b), truncToInt(c.d));
        break;
    case particleRandomDirection: {
        int g = randomInRange(truncToInt(c.a), truncToInt(c.c));
        if (g < 0) g += 360;
        if (g > 360) g -= 360;
        double r = g * 3.1415 / 180;
        p.vx = (float)(std::cos(r) * c.e);
        p.vy = (float)(-std::sin(r) * c.e);
        break;
    }
    case particleSetOpacity:
        p.alpha = truncToInt(c.e);
        break;
    case particleSetFading:
        p.alphaStep = truncToInt(c.e);
        break;
    case particleSetGrowing:
        p.scaleStep = c.e;
        break;
    case particleSetSpinning:
        p.spinStep = c.e;
        break;
    case particleFlyAlong: {
        double r = degToRad(truncToInt(p.rotation));
        p.vx = (float)(std::cos(r) * c.e);
        // With y growing downward, plus sine turns clockwise like an SFML sprite's rotation, so
        // the particle flies the way it is turned. particleRandomDirection uses minus sine, and
        // its angles run counterclockwise.
        p.vy = (float)(std::sin(r) * c.e);
        break;
    }
    default:
        break;  // an unknown kind changes nothing but still counts as run
    }
}

// One frame of a live particle; a particle past its lifetime is switched off
// but still takes this last step, as the template timing expects.
static void stepParticle(Particle& p, const EmitterTemplate& t)
{
    // With lifetime 20 the steps run at ages 0 to 20, and the 21st switches the particle off
    // before it is drawn again.
    if (p.age >= t.lifetime) p.active = false;
    // At most one command runs per frame, so two listed for the same age run a frame apart, and a
    // later frame listed first would hold back those after it.
    if (p.nextCommand < t.commandCount && p.age >= t.commands[p.nextCommand].frame) {
        applyCommand(p, t.commands[p.nextCommand]);
        p.nextCommand += 1;
    }
    // Velocity changes before position, so an acceleration set by this frame's command already
    // counts.
    p.vx += p.ax;
    p.vy += p.ay;
    p.x += p.vx;
    p.y += p.vy;
    p.scale += p.scaleStep;
    if (p.scale < 0.0f) p.scale = 0.0f;
    p.rotation += p.spinStep;
    if (p.rotation < 0.0f) p.rotation += 360.0f;
    if (p.rotation >= 360.0f) p.rotation -= 360.0f;
    // Saturating, so a fading particle left for ever cannot overflow its alpha.
    long long alpha = (long long)p.alpha + p.alphaStep;
    p.alpha = alpha < 0 ? 0 : alpha > 0x7FFFFFFF ? 0x7FFFFFFF : (int)alpha;
    p.age += 1;
}

void updateParticles()
{
    if (!windowFocused) return;
    for (Emitter& e : emitterPool) {
        if (!e.active) continue;
        const EmitterTemplate& t = *e.tmpl;
        // Credit is kept in whole hundredths: rate 16 adds 26 a frame, so the fourth frame reaches
        // 104, spawns one particle and keeps 4.
        e.accumulator += truncToInt(t.rate / 60.0f * 100.0f);
        if (e.accumulator >= 100) {
            spawnParticles(e, e.accumulator / 100);
            e.accumulator %= 100;
        }
        bool alive = false;
        for (Particle& p : e.particles) {
            if (!p.active) continue;
            alive = true;
            stepParticle(p, t);
        }
        // alive is noted before stepping, so the slot is freed one update after the last particle
        // ends. Spawns still due do not keep it, so the gap between spawns must be shorter than
        // the lifetime.
        if (!alive) e.active = false;
    }
}

void drawParticles()
{
    static const sf::RenderStates additive(sf::BlendAdd);
    for (const Emitter& e : emitterPool) {
        if (!e.active) continue;
        const EmitterTemplate& t = *e.tmpl;
        sf::Sprite* bound = boundSprite(t.sprite);
        if (bound == nullptr) continue;
        sf::Sprite& sprite = *bound;
        for (const Particle& p : e.particles) {
            if (!p.active) continue;
            sprite.setPosition({p.x, p.y});
            sprite.setScale({p.scale, p.scale});
            setRotationDegrees(sprite, p.rotation);
            // The low 8 bits make a rising alpha wrap: a light particle at 255 gets 25 more at age
            // 10, and 280 draws as 24; by age 19 it is 505 and draws as 249.
            sprite.setColor(sf::Color(t.red, t.green, t.blue, (std::uint8_t)(p.alpha & 0xFF)));
            if (t.additive == 1) screen->draw(sprite, additive);
            else screen->draw(sprite);
        }
    }
}
