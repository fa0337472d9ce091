// The particle engine: templates, spawning, timed commands, the pool, drawing,
// and the two numeric helpers.
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "app/frame.h"
#include "base/sfml_compat.h"
#include "battle/particles.h"
#include "field/actors.h"
#include "resources/sprites.h"
#include "support/test_support.h"

namespace {

// Steps the emitter pool one updateParticles call at a time and compares particles with values
// worked out by hand: ageing, movement, opacity, spawn credit, slot reuse and the colours drawn. A
// test starts an emitter on an actor, then keeps a reference to slot 1 of its ring, where the
// first particle lands, and watches it change. The pool, the focus flag and the rand seed are
// global, so the templates and the focus are set first, and loops over several templates free the
// pool before each start to get emitter 0 again.
class ParticlesTest : public ::testing::Test {
protected:
    Actor target{};
    void SetUp() override
    {
        initEmitterTemplates();
        // Updates do nothing without focus, and one test here leaves the flag false.
        windowFocused = true;
        target.x = 10.0f;  // pixel (320, 160)
        target.y = 5.0f;
    }
};

// Runs updates until the emitter's first particle reaches `age`, at most
// `age` of them: a particle that stops ageing fails instead of hanging.
void ageTo(int age)
{
    // Follows emitter 0 only, so the caller's emitter must have got that index. Ages never run
    // backwards: asking for one already passed runs no update and fails the check below.
    const Particle& p = emitterPool[0].particles[1];
    for (int n = 0; n < age && p.age < age; n++) updateParticles();
    EXPECT_EQ(p.age, age) << "the particle stopped ageing";
}

TEST_F(ParticlesTest, FlameSwaysAndFadesByAge)
{
    ASSERT_EQ(startEmitter(flameTemplate, &target), 0);
    const Particle& p = emitterPool[0].particles[1];  // the burst lands in slot 1 of the ring
    ASSERT_TRUE(p.active);
    EXPECT_GE(p.x, 320 - 16);
    EXPECT_LE(p.x, 320 + 16);
    EXPECT_GE(p.y, 160 + 32);
    EXPECT_LE(p.y, 160 + 42);
    EXPECT_GE(p.scale, 0.5f);
    EXPECT_LE(p.scale, 0.6f);

    struct Row {
        int age;        // after this many updates
        float vx;
        int alpha;
    };
    // The sideways speed turns at ages 8 and 16. Opacity holds at 255 up to age 10, then loses 24
    // an update: 255 - 24 = 231 at age 11, 255 - 5 × 24 = 135 at 15, 255 - 10 × 24 = 15 at 20.
    const Row rows[] = {{1, 0.1f, 255},  {7, 0.1f, 255},  {8, -0.1f, 255}, {10, -0.1f, 255},
                        {11, -0.1f, 231}, {15, -0.1f, 135}, {16, 0.1f, 111}, {20, 0.1f, 15}};
    float y0 = p.y;
    for (const Row& r : rows) {
        ageTo(r.age);
        EXPECT_FLOAT_EQ(p.vx, r.vx) << "age " << r.age;
        EXPECT_EQ(p.alpha, r.alpha) << "age " << r.age;
        EXPECT_FLOAT_EQ(p.y, y0) << "flames never rise";
    }
    EXPECT_TRUE(p.active) << "drawn after its 20th update";
    // The 20th update only brings the age to 20; the 21st finds it there and ends the particle.
    updateParticles();
    EXPECT_FALSE(p.active) << "gone at age 20";
}

TEST_F(ParticlesTest, LightOpacityWrapsThroughItsLowByte)
{
    ASSERT_EQ(startEmitter(lightTemplate, &target), 0);
    const Particle& p = emitterPool[0].particles[1];
    ageTo(10);
    EXPECT_EQ(p.alpha, 255);
    ageTo(11);
    // Opacity gains 25 an update from here and is stored without a clamp: 255 + 25 = 280, whose
    // low byte is 280 - 256 = 24. At age 20 it is 255 + 10 × 25 = 505, low byte 249. So the light
    // drops to nearly clear and brightens again.
    EXPECT_EQ(p.alpha, 280);
    EXPECT_EQ(p.alpha & 0xFF, 24);
    ageTo(20);
    EXPECT_EQ(p.alpha, 505);
    EXPECT_EQ(p.alpha & 0xFF, 249);
}

TEST_F(ParticlesTest, LimitedEmittersStopAtTheirTotalAndFreeTheirSlot)
{
    struct Case {
        const EmitterTemplate* tmpl;
        int total;
    };
    for (const Case& c : {Case{&lightTemplate, 16}, Case{&crystalTemplate, 40}}) {
        freeAllEmitters();
        ASSERT_EQ(startEmitter(*c.tmpl, &target), 0);
        int frames = 0;
        while (emitterPool[0].active && frames < 1000) {
            updateParticles();
            frames++;
        }
        // The total includes the particle of the opening burst. It is read after the slot is
        // freed, so freeing must leave the count as it was.
        EXPECT_EQ(emitterPool[0].spawned, c.total);
        EXPECT_FALSE(emitterPool[0].active) << "frees itself once its last particle is gone";
        EXPECT_LT(frames, 1000);
    }
}

TEST_F(ParticlesTest, CrystalShardsFlyOutAlongTheirRotationAndGrow)
{
    ASSERT_EQ(startEmitter(crystalTemplate, &target), 0);
    const Particle& p = emitterPool[0].particles[1];
    EXPECT_FLOAT_EQ(p.x, 320);
    EXPECT_FLOAT_EQ(p.y, 160);
    EXPECT_FLOAT_EQ(p.scale, 0.1f);
    float rotation = p.rotation;
    ageTo(2);  // fly along at age 0, grow from age 1
    // The expected angle must go through degToRad too: its 3.1415 is off from pi by almost 0.0002
    // radians near 359 degrees, which at speed 1.6 is more than the 1e-5 allowed.
    double r = degToRad((int)rotation);
    EXPECT_NEAR(p.vx, std::cos(r) * 1.6, 1e-5);
    EXPECT_NEAR(p.vy, std::sin(r) * 1.6, 1e-5);
    EXPECT_NEAR(p.x, 320 + 2 * p.vx, 1e-3);
    // Two updates give one step of growth, 0.1 + 0.02, because the first, at age 0, only sets the
    // flight going.
    EXPECT_NEAR(p.scale, 0.12f, 1e-6);
    ageTo(31);
    EXPECT_EQ(p.alpha, 230);
}

// The first particle of each template, from a seeded generator: the five
// draws replayed here in their documented order, x, y, rotation, scale, alpha,
// each min + rand() % (max - min + 1). Swapping two draws moves a value.
TEST_F(ParticlesTest, TheFirstParticleTakesItsDrawsInOrder)
{
    struct Case {
        const EmitterTemplate* tmpl;
        // Positions are pixel offsets from the target, rotation is in degrees and scale in
        // hundredths, so 50 to 60 means 0.5 to 0.6.
        int xMin, xMax, yMin, yMax, rotMin, rotMax, scaleMin, scaleMax, alphaMin, alphaMax;
    };
    const Case cases[] = {
        {&flameTemplate,   -16, 16,  32, 42, 0,   0, 50, 60, 255, 255},
        {&lightTemplate,   -36, 36, -36, 36, 0,   0, 60, 70, 255, 255},
        {&crystalTemplate,   0,  0,   0,  0, 0, 359, 10, 10, 255, 255},
    };
    for (unsigned seed : {1u, 7u, 2024u}) {
        for (const Case& c : cases) {
            std::srand(seed);
            int draws[5];
            for (int& d : draws) d = std::rand();
            // For the flame's x, 304 to 336 is 33 values, so a draw of 40 gives 304 + 40 % 33 =
            // 311. A range of one value still uses up its draw, which keeps the later ones in
            // step.
            auto pick = [](int r, int lo, int hi) { return lo + r % (hi - lo + 1); };
            freeAllEmitters();
            // Rewinds the generator to the draws just recorded. Nothing may call rand between this
            // line and startEmitter.
            std::srand(seed);
            ASSERT_EQ(startEmitter(*c.tmpl, &target), 0);
            const Particle& p = emitterPool[0].particles[1];
            EXPECT_FLOAT_EQ(p.x, (float)pick(draws[0], 320 + c.xMin, 320 + c.xMax)) << seed;
            EXPECT_FLOAT_EQ(p.y, (float)pick(draws[1], 160 + c.yMin, 160 + c.yMax)) << seed;
            EXPECT_FLOAT_EQ(p.rotation, (float)pick(draws[2], c.rotMin, c.rotMax)) << seed;
            EXPECT_FLOAT_EQ(p.scale, (float)(pick(draws[3], c.scaleMin, c.scaleMax) / 100.0)) << seed;
            EXPECT_EQ(p.alpha, pick(draws[4], c.alphaMin, c.alphaMax)) << seed;
        }
    }
}

// Spawn credit: 20 a second gives 33 hundredths an update, 16 gives 26; a
// particle comes each time the credit passes 100. A limited emitter frees its
// slot on the update after the one in which its last particle ended.
TEST_F(ParticlesTest, LimitedEmittersSpawnOnTheirCreditAndFreeTheSlotAnUpdateLater)
{
    struct Case {
        const EmitterTemplate* tmpl;
        const char* spawns;  // particles spawned in each of the first 12 updates
    };
    // Crystal credit runs 33, 66, 99, 132: a particle comes and 32 is kept, so the next comes
    // after three updates, at 131. Were the rest dropped, it would come after four. Light credit
    // runs 26, 52, 78, 104, keeps 4, and reaches 108 four updates later.
    const Case cases[] = {
        {&crystalTemplate, "000100100100"},
        {&lightTemplate,   "000100010001"},
    };
    for (const Case& c : cases) {
        freeAllEmitters();
        ASSERT_EQ(startEmitter(*c.tmpl, &target), 0);
        Emitter& e = emitterPool[0];
        EXPECT_EQ(e.spawned, 1) << "the burst";
        std::string spawns;
        for (int update = 0; update < 12; update++) {
            int before = e.spawned;
            updateParticles();
            spawns += char('0' + e.spawned - before);
        }
        EXPECT_EQ(spawns, c.spawns);

        auto anyActive = [&e] {
            for (const Particle& p : e.particles)
                if (p.active) return true;
            return false;
        };
        // Particles come at most four updates apart and live for at least twenty, so the ring is
        // first empty when the emitter has spent its total.
        for (int update = 0; update < 2000 && anyActive(); update++) updateParticles();
        ASSERT_FALSE(anyActive());
        EXPECT_TRUE(e.active) << "the update that ended the last particle keeps the slot";
        updateParticles();
        EXPECT_FALSE(e.active) << "the next update frees it";
    }
}

TEST_F(ParticlesTest, TheRingReusesTheOldestSlot)
{
    ASSERT_EQ(startEmitter(flameTemplate, &target), 0);
    Emitter& e = emitterPool[0];
    // The burst took slot 1, so these fill 2 to 19 and then 0, and the last six write over slots 1
    // to 6.
    spawnParticles(e, 25);  // 26 in all on 20 slots
    int active = 0;
    for (const Particle& p : e.particles) active += p.active ? 1 : 0;
    EXPECT_EQ(active, 20);
    EXPECT_EQ(e.lastSlot, 26 % 20);
}

TEST_F(ParticlesTest, TheSixthEmitterFindsNoSlot)
{
    for (int i = 0; i < emitterCapacity; i++) EXPECT_EQ(startEmitter(flameTemplate, &target), i);
    EXPECT_EQ(startEmitter(lightTemplate, &target), -1);
    stopEmitting(2);
    // Stopping ends only the spawning. The flame already out needs 21 updates to end, and the slot
    // is freed after that, so 30 are enough.
    for (int frame = 0; frame < 30; frame++) updateParticles();
    EXPECT_FALSE(emitterPool[2].active) << "a stopped flame runs out";
    EXPECT_TRUE(emitterPool[1].active) << "the others keep burning";
    EXPECT_EQ(startEmitter(lightTemplate, &target), 2) << "the lowest free slot";
    stopEmitting(-1);  // out of the pool: ignored
    stopEmitting(emitterCapacity);
}

TEST_F(ParticlesTest, WithoutFocusParticlesStandStill)
{
    ASSERT_EQ(startEmitter(flameTemplate, &target), 0);
    // A copy, not a reference, so later updates cannot change what is compared.
    Particle before = emitterPool[0].particles[1];
    windowFocused = false;
    for (int frame = 0; frame < 10; frame++) updateParticles();
    EXPECT_EQ(emitterPool[0].particles[1].age, before.age);
    EXPECT_FLOAT_EQ(emitterPool[0].particles[1].x, before.x);
    // Spawn credit stands still as well; if it grew without focus, particles would come in a bunch
    // when the focus returned.
    EXPECT_EQ(emitterPool[0].accumulator, 0);
}

TEST(RandomInRangeTest, CoversBothEndsWhicheverComesFirst)
{
    struct Case {
        int a, b, lo, hi;
    };
    for (const Case& c : {Case{5, 2, 2, 5}, Case{-3, 3, -3, 3}, Case{7, 7, 7, 7}}) {
        std::set<int> seen;
        // With at most seven values in a range, 2000 draws are practically certain to hit each
        // one, so the size of the set shows that both ends are reached.
        for (int i = 0; i < 2000; i++) {
            int v = randomInRange(c.a, c.b);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        EXPECT_EQ((int)seen.size(), c.hi - c.lo + 1) << c.a << ".." << c.b;
    }
    // The range holds 4294967296 values, one more than a 32-bit unsigned can count. The result is
    // not compared.
    randomInRange(-2147483647 - 1, 2147483647);  // the whole int range must not overflow
}

TEST(DegToRadTest, FoldsOnceAndUsesThreePointOneFourOneFive)
{
    struct Case {
        int deg;
        int folded;
    };
    // One turn is added below 0 or taken off above 360: -90 becomes 270 and 400 becomes 40, while
    // 360 itself stays and does not become 0. The float comparison is tight enough to tell 3.1415
    // from pi.
    for (const Case& c : {Case{-90, 270}, Case{400, 40}, Case{360, 360}, Case{0, 0}, Case{180, 180}})
        EXPECT_FLOAT_EQ(degToRad(c.deg), (float)(c.folded * 3.1415 / 180)) << c.deg;
}

TEST(ParticleDrawTest, BlendingAndOpacityByTemplate)
{
    GameWindow game;
    initEmitterTemplates();
    windowFocused = true;
    // Plain white 8 × 8 sprites for the three templates.
    sf::Texture white;
    sf::Image pixels;
    resizeImage(pixels, {8, 8}, sf::Color::White);
    ASSERT_TRUE(white.loadFromImage(pixels));
    // The origin at (4, 4) centres the square on its particle, so the pixel read at (100, 100)
    // lies inside it.
    for (std::optional<sf::Sprite>* s : {&sprPartFlame, &sprPartLight, &sprPartSlimeE}) {
        ASSERT_TRUE(s->has_value());
        (*s)->setTexture(white, true);
        (*s)->setOrigin({4, 4});
    }
    Actor target{};
    target.x = 5.0f;
    target.y = 5.0f;

    struct Case {
        const EmitterTemplate* tmpl;
        int alpha;          // the particle's opacity, int
        sf::Color expect;   // drawn over a (100, 100, 100) background
    };
    // At opacity 128, adding white gives 100 + 128 = 228, while normal blending gives 100 + 155 ×
    // 128 / 255, about 178, so the result tells the modes apart. The sprite is white, so the
    // flame's smaller gains in green and blue come from its own colour.
    const Case cases[] = {
        {&flameTemplate, 128, sf::Color(228, 148, 100)},    // additive: background + colour × alpha
        {&lightTemplate, 256 + 128, sf::Color(178, 178, 178)},  // normal, low byte 128
        {&crystalTemplate, 128, sf::Color(228, 228, 228)},  // additive; normal would give 178
    };
    for (const Case& c : cases) {
        freeAllEmitters();
        ASSERT_EQ(startEmitter(*c.tmpl, &target), 0);
        // Overwrites the random start values. No update runs before the drawing, so what is set
        // here is what gets drawn.
        Particle& p = emitterPool[0].particles[1];
        p.x = 100;
        p.y = 100;
        p.scale = 1.0f;
        p.rotation = 0;
        p.alpha = c.alpha;
        screen->clear(sf::Color(100, 100, 100));
        drawParticles();
        sf::Color got = pixelAt(captureFrame(), 100, 100);
        // The margin of 2 allows for rounding in the blending; the two modes lie 50 apart.
        EXPECT_NEAR(got.r, c.expect.r, 2) << c.alpha;
        EXPECT_NEAR(got.g, c.expect.g, 2) << c.alpha;
        EXPECT_NEAR(got.b, c.expect.b, 2) << c.alpha;
    }
}

}  // namespace
