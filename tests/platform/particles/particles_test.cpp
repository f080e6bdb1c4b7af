/*
 * Runs particle emitters through engine frames and checks how many particles they hold, how long
 * these live and where they go. Tests set an emitter's fields first, start it with play() or
 * emit(), advance the game clock and then look at the particles. The last test builds an engine
 * for each of its two runs, to compare one that draws with one that does not.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/particles/SpawnEffect.hpp"
#include "platform/render/NullRenderer.hpp"
#include "support/DrawingRenderer.hpp"

namespace rs {
namespace {

// Headless: particles simulate in components, with no renderer at all.
class ParticlesTest : public ::testing::Test {
protected:
    // With no rate, particles come only from bursts and emit() until a test sets one. Equal ends
    // of the lifetime range leave nothing to chance: each particle lives 0.5 s unless a test
    // changes it.
    ParticleEmitter& emitter(const char* name = "fx") {
        auto& obj = engine.scene().createObject(name);
        auto& e = obj.addComponent<ParticleEmitter>();
        e.rateOverTime = 0;
        e.lifetime = {0.5f, 0.5f};
        e.speed = {1, 1};
        return e;
    }
    Engine engine;
};

TEST_F(ParticlesTest, BurstParticlesLiveTheirLifetimeThenAOneShotEmitterStops) {
    auto& e = emitter();
    e.loop = false;
    e.duration = 1;
    e.bursts = {{0, 10}, {0.25f, 5}};
    e.play();
    // The burst at time 0 comes out inside play(), before any frame has run.
    EXPECT_EQ(e.particleCount(), 10);
    engine.runGameSeconds(0.3);
    EXPECT_EQ(e.particleCount(), 15);
    engine.runGameSeconds(0.3);  // first burst is 0.6 s old
    // At 0.6 s the five from the burst at 0.25 s are only 0.35 s old, so they remain.
    EXPECT_EQ(e.particleCount(), 5);
    EXPECT_TRUE(e.isPlaying());
    engine.runGameSeconds(0.5);  // all dead and the 1 s duration has passed
    EXPECT_EQ(e.particleCount(), 0);
    EXPECT_FALSE(e.isPlaying());
}

TEST_F(ParticlesTest, StopEndsEmissionAndLetsLiveParticlesFinish) {
    auto& e = emitter();
    e.rateOverTime = 100;
    e.bursts = {{0, 3}};
    e.play();
    engine.runGameSeconds(0.4);
    int live = e.particleCount();
    // 100 a second for 0.4 s and the burst of 3 make 43, none yet old enough to die; the margin
    // allows for rounding to whole frames.
    EXPECT_NEAR(live, 43, 3);
    e.stop();
    EXPECT_FALSE(e.isPlaying());
    engine.runFrames(1);
    EXPECT_LE(e.particleCount(), live);
    EXPECT_GT(e.particleCount(), 0);
    // Longer than the 0.5 s lifetime, so even a particle born just before the stop is gone.
    engine.runGameSeconds(0.55);
    EXPECT_EQ(e.particleCount(), 0);
    // A looping emitter replays its bursts each cycle; stop(true) clears at once.
    e.play();
    engine.runGameSeconds(1.05);
    EXPECT_GE(e.particleCount(), 3);
    e.stop(true);
    EXPECT_EQ(e.particleCount(), 0);
}

TEST_F(ParticlesTest, FrozenAtTimeScaleZero) {
    auto& e = emitter();
    e.rateOverTime = 50;
    e.gravity = 1;
    e.play();
    engine.runGameSeconds(0.3);
    int count = e.particleCount();
    ASSERT_GT(count, 0);
    Vector3 first = e.particles().front().position;
    engine.time().timeScale = 0;
    // Unscaled, these frames would last about 2 s, four lifetimes, so ageing by real time would
    // empty the emitter.
    engine.runFrames(120);
    EXPECT_EQ(e.particleCount(), count);
    EXPECT_EQ(e.particles().front().position, first);
    engine.time().timeScale = 1;
    // Two frames bring the age to about 0.33 s, still under 0.5, so the particle at the front has
    // not died and can be compared with its old place.
    engine.runFrames(2);
    EXPECT_NE(e.particles().front().position, first);
}

TEST_F(ParticlesTest, GravityFollowsTheBallisticPath) {
    auto& e = emitter();
    e.speed = {0, 0};
    e.shapeRadius = 0;
    e.lifetime = {5, 5};
    e.gravity = 1;
    e.shape = EmitterShape::Point;
    e.emit(1);
    engine.runFrames(60);
    float t = 1.0f;
    // The exact fall after 1 s is 4.905. Steps of 1/60 s can be off by about g t h / 2 = 0.08,
    // which the margin of 0.1 covers.
    EXPECT_NEAR(e.particles()[0].position.y, -0.5f * 9.81f * t * t, 0.1f);
}

TEST_F(ParticlesTest, OrbitingStarsCircleTheEmitterAndFollowIt) {
    auto& e = emitter("head");
    e.orbit = true;
    e.orbitRadius = 0.6f;
    // Without the bob the circle stays level, so each star's height must equal the emitter's.
    e.orbitBob = 0;
    e.space = SimulationSpace::Local;
    e.lifetime = {10, 10};
    e.bursts = {{0, 5}};
    e.play();
    engine.runFrames(10);
    e.transform().setPosition({3, 4, 5});
    engine.runFrames(10);
    ASSERT_EQ(e.particleCount(), 5);
    for (const auto& p : e.particles()) {
        Vector3 w = e.worldPosition(p);
        EXPECT_NEAR(Vector3::distance(w, {3, 4, 5}), 0.6f, 1e-3f);
        EXPECT_NEAR(w.y, 4, 1e-3f);
    }
}

TEST_F(ParticlesTest, SpawnedEffectPlaysAndIsDestroyedAfterItsDelay) {
    Prefab sparks = [](Scene& s) -> GameObject& {
        auto& o = s.createObject("sparks");
        auto& e = o.addComponent<ParticleEmitter>();
        e.bursts = {{0, 8}};
        e.loop = false;
        return o;
    };
    // The prefab never calls play(), so the checks below show that spawning starts the effect,
    // with its burst already out.
    GameObject& fx = spawnEffect(engine.scene(), sparks, {1, 2, 3}, Quaternion::identity(), 2.0);
    auto* e = fx.getComponent<ParticleEmitter>();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->isPlaying());
    EXPECT_EQ(e->particleCount(), 8);
    EXPECT_NEAR(e->worldPosition(e->particles()[0]).y, 2, 0.2f);
    // 1.9 s and then 2.1 s lie on either side of the 2 s delay.
    engine.runGameSeconds(1.9);
    EXPECT_NE(engine.scene().find("sparks"), nullptr);
    engine.runGameSeconds(0.2);
    EXPECT_EQ(engine.scene().find("sparks"), nullptr);
}

TEST_F(ParticlesTest, MaxParticlesCapsEmission) {
    auto& e = emitter();
    e.maxParticles = 20;
    e.emit(50);
    EXPECT_EQ(e.particleCount(), 20);
}

}  // namespace
TEST_F(ParticlesTest, HugeRatesFillTheCapAndNonFiniteSettingsStayBounded) {
    auto& flood = emitter("flood");
    flood.maxParticles = 300;
    // This asks for some 17 billion particles a frame, more than a 32-bit int holds, so the count
    // has to be limited before it is converted or looped over.
    flood.rateOverTime = 1e12f;
    flood.play();
    engine.runFrames(3);
    EXPECT_EQ(flood.particleCount(), 300);

    auto& odd = emitter("odd");
    odd.loop = false;
    odd.duration = 0.5f;
    // Every ordered comparison with NaN is false, so a plain test of age against lifetime would
    // never remove such a particle.
    odd.lifetime = {std::nanf(""), 1};
    odd.rateOverTime = INFINITY;
    odd.bursts = {{0, 5}};
    odd.play();
    engine.runGameSeconds(2);
    EXPECT_EQ(odd.particleCount(), 0) << "a NaN lifetime must not make particles immortal";
    EXPECT_FALSE(odd.isPlaying());
}

// Under a renderer that draws no frames the particles only age: the emitter runs its course
// alike (the same count frame by frame, the same stop), while what is only drawn (where a
// particle is, its colour) stays as it was born; under a renderer that draws they fly.
TEST(ParticlesDrawn, AnEmitterRunsAlikeAndMovesItsParticlesOnlyWhereFramesAreDrawn) {
    struct Run {
        std::vector<int> counts;
        std::vector<bool> playing;
        float farthest = 0;
        bool recoloured = false;
    };
    auto run = [](bool drawn) {
        Engine engine;
        test::addRenderer(engine, drawn);
        auto& e = engine.scene().createObject("fx").addComponent<ParticleEmitter>();
        // The same seed gives both runs the same random lifetimes and speeds; without it the
        // counts could not be compared frame by frame.
        e.setSeed(7);
        e.shape = EmitterShape::Point;  // born at the object's origin
        e.loop = false;
        e.duration = 0.6f;
        e.rateOverTime = 40;
        e.bursts = {{0, 5}, {0.3f, 8}};
        e.lifetime = {0.2f, 0.7f};
        e.speed = {1, 3};
        e.gravity = 1;
        e.startColor = Color(1, 0, 0, 1);
        e.endColor = Color(0, 0, 1, 0);
        e.play();
        Run out;
        // 90 frames are 1.5 s, more than the 0.6 s of emission plus the longest life of 0.7 s, so
        // both runs reach their end.
        for (int f = 0; f < 90; ++f) {
            engine.frame(1.0 / 60.0);
            out.counts.push_back(e.particleCount());
            out.playing.push_back(e.isPlaying());
            for (const Particle& p : e.particles()) {
                // The object stays at the world's origin, so this length is how far the particle
                // has flown.
                out.farthest = std::max(out.farthest, e.worldPosition(p).magnitude());
                out.recoloured |= !(p.color == e.startColor);
            }
        }
        return out;
    };
    Run drawn = run(true), headless = run(false);
    EXPECT_EQ(drawn.counts, headless.counts);
    EXPECT_EQ(drawn.playing, headless.playing);
    EXPECT_FALSE(drawn.playing.back());
    EXPECT_GT(drawn.farthest, 0.2f);
    EXPECT_TRUE(drawn.recoloured);
    EXPECT_EQ(headless.farthest, 0.0f);
    EXPECT_FALSE(headless.recoloured);
}

}  // namespace rs
