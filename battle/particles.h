// The particle engine: emitter templates, a pool of five emitters of twenty
// particles each, their per-frame update and drawing, and two numeric helpers.
#pragma once

#include <cstdint>
#include <optional>

#include <SFML/Graphics/Sprite.hpp>

struct Actor;

// Command kinds of a template's timed commands.
constexpr int particleSetVelocity     = 0;
constexpr int particleSetAcceleration = 1;
constexpr int particleRandomVelocity  = 2;
constexpr int particleRandomDirection = 3;
constexpr int particleSetOpacity      = 4;
constexpr int particleSetFading       = 5;
constexpr int particleSetGrowing      = 6;
constexpr int particleSetSpinning     = 7;
constexpr int particleFlyAlong        = 8;

struct ParticleCommand {
    int frame;  // particle age at which it runs
    int kind;
    float a, b, c, d, e;
};

struct EmitterTemplate {
    int burst;           // particles spawned when the emitter starts
    float rate;          // particles per second afterwards
    int lifetime;        // frames a particle lives
    int total;           // particles in all, the burst included; -1 no limit
    int spawnXMin, spawnXMax, spawnYMin, spawnYMax;  // pixels around the target
    int rotationMin, rotationMax;                    // degrees
    int scaleMin, scaleMax;                          // percent
    int alphaMin, alphaMax;                          // 0..255
    int additive;        // 1 additive blending, else normal
    std::uint8_t red, green, blue;
    std::optional<sf::Sprite>* sprite;
    const ParticleCommand* commands;  // frames ascending
    int commandCount;
};

struct Particle {
    bool active;
    float x, y;          // window pixels
    float vx, vy;        // pixels per frame
    float ax, ay;        // pixels per frame²
    int age;             // frames
    int nextCommand;
    int alpha;           // drawn through its low 8 bits; no upper cap
    int alphaStep;
    float scale, scaleStep;
    float rotation;      // degrees, kept in [0, 360)
    float spinStep;      // degrees per frame
};

constexpr int particlesPerEmitter = 20;
constexpr int emitterCapacity = 5;

struct Emitter {
    bool active;
    bool continuous;     // spawns without limit
    int originX, originY;  // pixels, used without a target
    int accumulator;     // spawn credit in hundredths of a particle
    int spawned;
    int lastSlot;        // ring slot used last
    Particle particles[particlesPerEmitter];
    const EmitterTemplate* tmpl;
    const Actor* target; // may be null
};

// The game's three kinds of particles.
extern const EmitterTemplate flameTemplate;
extern const EmitterTemplate lightTemplate;
extern const EmitterTemplate crystalTemplate;

// Lives for the run; a slot is free while its emitter is inactive.
extern Emitter emitterPool[emitterCapacity];

// Loading: frees the pool and sets the origins of the templates' sprites.
void initEmitterTemplates();
// Every slot of the pool becomes free.
void freeAllEmitters();

// Returns the slot the new emitter took, or -1 when all five are busy.
int startEmitter(const EmitterTemplate& t, const Actor* target);
// The emitter stops spawning; its live particles run out. Slots outside the pool are ignored.
void stopEmitting(int slot);
void spawnParticles(Emitter& emitter, int n);

// Once per play frame; stands still without the window focus.
void updateParticles();
void drawParticles();

// min + rand() % (max − min + 1) for the smaller and larger of a and b.
int randomInRange(int a, int b);
// Degrees folded once into 0..360, times 3.1415 / 180.
float degToRad(int deg);
