#include "scenes/Effects.hpp"

#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"

namespace rs {

ParticleEmitter& makeStunStars(Scene& scene, const std::string& name, Transform& parent,
                               const Vector3& localPos, float size, float radius) {
    auto& stars = scene.createObject(name, &parent);
    stars.transform().setLocalPosition(localPos);
    auto& e = stars.addComponent<ParticleEmitter>();
    e.orbit = true;
    e.space = SimulationSpace::Local;
    e.orbitRadius = radius;
    e.orbitSpeed = 160;
    e.rateOverTime = 0;
    e.bursts = {{0, 6}};
    e.duration = e.lifetime.min = e.lifetime.max = 2;
    e.size = {size, size};
    e.sprite = ParticleSprite::Star;
    e.blend = ParticleBlend::Additive;
    e.startColor = Color(1, 0.85f, 0.2f);
    e.endColor = Color(1, 0.6f, 0.1f, 0.6f);
    return e;
}

}  // namespace rs

namespace rs {

GameObject& makePunchEffect(Scene& scene) {
    auto& o = scene.createObject("PunchEffect");
    auto& e = o.addComponent<ParticleEmitter>();
    e.playOnAwake = true;
    e.loop = false;
    e.duration = 0.1f;
    e.rateOverTime = 0;
    e.bursts = {{0, 18}};
    e.shape = EmitterShape::Sphere;
    e.shapeRadius = 0.1f;
    e.speed = {3, 7};
    e.drag = 3;
    e.lifetime = {0.15f, 0.35f};
    e.size = {0.12f, 0.25f};
    e.endSize = 0.3f;
    e.sprite = ParticleSprite::Star;
    e.blend = ParticleBlend::Additive;
    e.startColor = Color(1, 0.95f, 0.6f);
    e.endColor = Color(1, 0.5f, 0.1f, 0);
    // A flash in the middle of the burst, so a landed punch reads at a glance.
    auto& flash = scene.createObject("PunchFlash", &o.transform());
    auto& f = flash.addComponent<ParticleEmitter>();
    f.playOnAwake = true;
    f.loop = false;
    f.duration = 0.05f;
    f.rateOverTime = 0;
    f.bursts = {{0, 1}};
    f.speed = {0, 0};
    f.lifetime = {0.12f, 0.12f};
    f.size = {1.2f, 1.2f};
    f.endSize = 1.6f;
    f.blend = ParticleBlend::Additive;
    f.startColor = Color(1, 1, 0.85f, 0.9f);
    f.endColor = Color(1, 0.8f, 0.4f, 0);
    return o;
}

GameObject& makeBloodEffect(Scene& scene) {
    auto& o = scene.createObject("BloodEffect");
    auto& e = o.addComponent<ParticleEmitter>();
    e.playOnAwake = true;
    e.loop = false;
    e.duration = 0.1f;
    e.rateOverTime = 0;
    e.bursts = {{0, 30}};
    e.shape = EmitterShape::Hemisphere;
    e.shapeRadius = 0.2f;
    e.speed = {1.5f, 4};
    e.gravity = 1;
    e.lifetime = {0.6f, 1.2f};
    e.size = {0.08f, 0.18f};
    e.startColor = Color(0.7f, 0.02f, 0.02f);
    e.endColor = Color(0.45f, 0, 0, 0.6f);
    return o;
}

}  // namespace rs
