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
