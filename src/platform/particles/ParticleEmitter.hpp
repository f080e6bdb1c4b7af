#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Color.hpp"

namespace rs {

// Where new particles start and which way they fly (in the emitter's local frame):
//  Point      at the origin, in random directions
//  Sphere     inside shapeRadius, outwards
//  Hemisphere inside shapeRadius, outwards with y >= 0
//  Cone       from a disc of shapeRadius along +z, spread by coneAngle degrees
//  Box        inside boxSize, along +y (confetti from above falls with gravity)
enum class EmitterShape { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSprite { Soft, Star, Square };
enum class ParticleBlend { Alpha, Additive };
// Local particles move with the emitter (stars round a head); world ones stay where born.
enum class SimulationSpace { World, Local };

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct FloatRange {
    float min = 0, max = 0;
};

struct Particle {
    Vector3 position;  // world or emitter-local, per the emitter's space
    Vector3 velocity;
    float age = 0, lifetime = 1;
    float size = 0.1f;
    float rotation = 0, spin = 0;  // degrees, degrees per second
    Color color;
    float orbitAngle = 0;  // degrees, orbit mode only
};

// A CPU particle emitter simulated in game time (frozen at time scale 0) and drawn by the
// renderer as camera-facing sprites. play() starts emission, stop() ends emission and lets
// live particles finish. A non-looping emitter stops emitting after `duration` and stops
// playing once its last particle has died.
class ParticleEmitter : public Component {
public:
    void play();
    // With clear, live particles vanish at once too.
    void stop(bool clear = false);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    // Starts playing when the object first becomes active.
    bool playOnAwake = false;

    // Emission.
    float duration = 1;
    bool loop = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 200;

    // Values given to each new particle (a random pick in each range).
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 2};
    FloatRange size{0.1f, 0.2f};
    FloatRange spin{0, 0};
    Color startColor = Color::white();
    // Colour reached at the end of life (alpha fades with it).
    Color endColor = Color(1, 1, 1, 0);
    float endSize = 1;  // size multiplier at the end of life
    // Multiplier of 9.81 units/s^2 downwards (world space).
    float gravity = 0;
    // Fraction of velocity lost per second.
    float drag = 0;

    EmitterShape shape = EmitterShape::Cone;
    float shapeRadius = 0.1f;
    float coneAngle = 25;
    Vector3 boxSize = Vector3(1, 0.1f, 1);
    SimulationSpace space = SimulationSpace::World;

    // Orbit mode: particles circle the emitter's local y axis at orbitRadius.
    bool orbit = false;
    float orbitRadius = 0.5f;
    float orbitSpeed = 180;  // degrees per second
    float orbitBob = 0.05f;  // vertical wobble

    ParticleSprite sprite = ParticleSprite::Soft;
    ParticleBlend blend = ParticleBlend::Alpha;
    // Stretches sprites along their velocity (sparks): extra length per unit of speed.
    float velocityStretch = 0;

    // Emits count particles now, playing or not.
    void emit(int count);
    void clear() { particles_.clear(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    Vector3 worldPosition(const Particle& p) const;
    // Advances by dt game seconds; update() calls it with time().deltaTime.
    void simulate(float dt);
    void setSeed(uint32_t seed) { rng_.seed(seed); }

    void awake() override;
    void start() override;
    void onEnable() override;
    void update() override;

protected:
    bool playing_ = false;

private:
    // Ages, colours, turns and moves the live particles by dt.
    void move(float dt);
    float pick(const FloatRange& r);
    void spawnOne(int index, int count);
    void emitDue(float before, float after);
    float qualityScale() const;
    int scaledMax() const;

    bool emitting_ = false;
    bool awakePlayed_ = false;
    float elapsed_ = 0;
    float rateCarry_ = 0;
    float orbitPhase_ = 0;
    std::vector<Particle> particles_;
    std::minstd_rand rng_{nextSeed()};
    static uint32_t nextSeed();
};

}  // namespace rs
