#include "platform/particles/ParticleEmitter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Renderer.hpp"

namespace rs {

uint32_t ParticleEmitter::nextSeed() {
    // Each emitter gets its own stream, so effects never draw on the game's random numbers.
    static uint32_t counter = 12345;
    counter = counter * 1664525u + 1013904223u;
    return (counter >> 1) | 1u;
}

void ParticleEmitter::play() {
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    elapsed_ = 0;
    rateCarry_ = 0;
    emitDue(-1e-6f, 0);
}

void ParticleEmitter::stop(bool clearParticles) {
    playing_ = emitting_ = false;
    if (clearParticles) particles_.clear();
}

void ParticleEmitter::awake() {
    if (playOnAwake && !awakePlayed_) {
        awakePlayed_ = true;
        play();
    }
}

void ParticleEmitter::start() {
    // Set up after it was added to a live object: awake came before playOnAwake was set.
    awake();
}

void ParticleEmitter::onEnable() {
    // A shown effect object (a winner's confetti) starts again each time it appears.
    if (playOnAwake && awakePlayed_ && !playing_) play();
}

void ParticleEmitter::update() {
    simulate(time().deltaTime);
}

float ParticleEmitter::pick(const FloatRange& r) {
    std::uniform_real_distribution<float> d(0, 1);
    float v = r.min + (r.max - r.min) * d(rng_);
    if (std::isfinite(v)) return v;
    return std::isfinite(r.min) ? r.min : 1.0f;
}

void ParticleEmitter::spawnOne(int index, int count) {
    if (static_cast<int>(particles_.size()) >= scaledMax()) return;
    std::uniform_real_distribution<float> u(-1, 1);
    Vector3 pos, dir;
    switch (shape) {
        case EmitterShape::Point:
            dir = Vector3(u(rng_), u(rng_), u(rng_));
            break;
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere:
            dir = Vector3(u(rng_), u(rng_), u(rng_));
            if (shape == EmitterShape::Hemisphere) dir.y = std::fabs(dir.y);
            pos = dir.normalized() * (shapeRadius * (u(rng_) * 0.5f + 0.5f));
            break;
        case EmitterShape::Cone: {
            float a = u(rng_) * Mathf::PI, r = std::sqrt(u(rng_) * 0.5f + 0.5f);
            pos = Vector3(std::cos(a), std::sin(a), 0) * (shapeRadius * r);
            float t = std::tan(coneAngle * Mathf::Deg2Rad) * r;
            dir = Vector3(std::cos(a) * t, std::sin(a) * t, 1);
            break;
        }
        case EmitterShape::Box:
            pos = Vector3(u(rng_) * boxSize.x, u(rng_) * boxSize.y, u(rng_) * boxSize.z) * 0.5f;
            dir = Vector3(u(rng_) * 0.3f, 1, u(rng_) * 0.3f);
            break;
    }
    dir = dir.normalized();
    if (dir.sqrMagnitude() == 0) dir = Vector3::up();
    Particle p;
    p.lifetime = std::max(pick(lifetime), 1e-3f);
    p.size = pick(size);
    p.spin = pick(spin);
    p.rotation = u(rng_) * 180;
    p.color = startColor;
    p.velocity = dir * pick(speed);
    if (orbit) {
        p.orbitAngle = orbitPhase_ +
                       360.0f * static_cast<float>(index) / static_cast<float>(std::max(count, 1));
        p.velocity = Vector3::zero();
    }
    if (space == SimulationSpace::World) {
        p.position = transform().transformPoint(pos);
        p.velocity = transform().transformDirection(p.velocity);
    } else {
        p.position = pos;
    }
    particles_.push_back(p);
}

// The graphics quality's share of the particles: bursts, rates and the cap all shrink by
// it, a burst keeping at least one particle.
float ParticleEmitter::qualityScale() const {
    float q = engine().screen().particleScale;
    return std::isfinite(q) ? std::clamp(q, 0.0f, 1.0f) : 1.0f;
}

int ParticleEmitter::scaledMax() const {
    float q = qualityScale();
    if (q >= 1) return maxParticles;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(maxParticles) * q)));
}

void ParticleEmitter::emit(int count) {
    float q = qualityScale();
    if (q < 1 && count > 0)
        count = std::max(1, static_cast<int>(std::lround(static_cast<float>(count) * q)));
    for (int i = 0; i < count; ++i) spawnOne(i, count);
}

void ParticleEmitter::emitDue(float before, float after) {
    // Bursts whose time falls in (before, after] of the current cycle.
    for (const auto& b : bursts)
        if (b.time > before && b.time <= after) emit(b.count);
    if (after > before && before >= 0) {
        float rate = std::isfinite(rateOverTime) ? std::max(rateOverTime, 0.0f) : 0.0f;
        rate *= qualityScale();
        int room = std::max(scaledMax() - static_cast<int>(particles_.size()), 0);
        rateCarry_ += rate * (after - before);
        int n = static_cast<int>(std::min(rateCarry_, static_cast<float>(room)));
        // What cannot fit now is dropped, not saved up for later.
        rateCarry_ = std::min(rateCarry_ - static_cast<float>(n), 1.0f);
        for (int i = 0; i < n; ++i) spawnOne(i, n);
    }
}

void ParticleEmitter::move(float dt) {
    Vector3 g = Vector3::down() * (9.81f * gravity);
    if (space == SimulationSpace::Local) g = transform().inverseTransformDirection(g);
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        float t = Mathf::clamp01(p.age / p.lifetime);
        p.color = Color(
            Mathf::lerp(startColor.r, endColor.r, t), Mathf::lerp(startColor.g, endColor.g, t),
            Mathf::lerp(startColor.b, endColor.b, t), Mathf::lerp(startColor.a, endColor.a, t));
        p.rotation += p.spin * dt;
        if (orbit) {
            p.orbitAngle += orbitSpeed * dt;
            float a = p.orbitAngle * Mathf::Deg2Rad;
            float bob = std::sin(a * 2 + p.age * 3) * orbitBob;
            p.position = Vector3(std::cos(a) * orbitRadius, bob, std::sin(a) * orbitRadius);
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
    }
}

void ParticleEmitter::simulate(float dt) {
    if (!(dt > 0)) return;
    orbitPhase_ = std::fmod(orbitPhase_ + orbitSpeed * dt, 360.0f);
    // Age and move the live ones first, so a particle born this step starts fresh. Where no
    // frame is drawn they only age: their looks and places are only ever drawn, while their
    // ages decide when they die, and so the emitter's course (its count, when it stops).
    if (nothingIsDrawn(engine())) {
        for (auto& p : particles_) p.age += dt;
    } else {
        move(dt);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (emitting_) {
        float before = elapsed_;
        elapsed_ += dt;
        float d = std::max(duration, 1e-3f);
        while (elapsed_ >= d && emitting_) {
            emitDue(before, d);
            if (!loop) {
                emitting_ = false;
                break;
            }
            elapsed_ -= d;
            before = -1e-6f;
            emitDue(before, 0);
            before = 0;
        }
        if (emitting_) emitDue(before, elapsed_);
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Vector3 ParticleEmitter::worldPosition(const Particle& p) const {
    if (space == SimulationSpace::World && !orbit) return p.position;
    return transform().position() + transform().rotation() * p.position;
}

}  // namespace rs
