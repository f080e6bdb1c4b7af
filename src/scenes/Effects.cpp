/*
 * Builds the particle effects of a fight in code: stars circling a head, a punch burst with a
 * flash inside it, and a blood splash. Each builder creates a scene object, fills in its emitter
 * and returns a reference to what it made. The punch and blood builders finish by passing their
 * emitters through the reduced-flashing scale, which is read once at build time, so a later change
 * of the setting needs newly built effects.
 */
#include "scenes/Effects.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/prefs/Accessibility.hpp"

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
    // No steady stream: the six stars come from the single burst and circle together for their
    // shared two-second lifetime.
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
    // Seen from the ring-side camera some 25 m away, so big, bold and brief.
    auto& o = scene.createObject("PunchEffect");
    auto& e = o.addComponent<ParticleEmitter>();
    e.playOnAwake = true;
    e.loop = false;
    e.duration = 0.1f;
    e.rateOverTime = 0;
    e.bursts = {{0, 16}};
    e.shape = EmitterShape::Sphere;
    e.shapeRadius = 0.15f;
    e.speed = {4, 8};
    e.drag = 4;
    e.lifetime = {0.25f, 0.45f};
    e.size = {0.35f, 0.6f};
    e.endSize = 0.4f;
    e.spin = {-360, 360};
    e.sprite = ParticleSprite::Star;
    e.startColor = Color(1, 0.85f, 0.15f);
    e.endColor = Color(1, 0.35f, 0.05f, 0);
    // A flash in the middle of the burst, so a landed punch reads at a glance.
    auto& flash = scene.createObject("PunchFlash", &o.transform());
    // The flash sits on a child of the burst's object, so whatever copies or destroys the root
    // takes both emitters along.
    auto& f = flash.addComponent<ParticleEmitter>();
    f.playOnAwake = true;
    f.loop = false;
    f.duration = 0.05f;
    f.rateOverTime = 0;
    f.bursts = {{0, 1}};
    f.speed = {0, 0};
    f.lifetime = {0.18f, 0.18f};
    f.size = {2.2f, 2.2f};
    f.endSize = 1.5f;
    f.startColor = Color(1, 0.97f, 0.7f, 0.95f);
    f.endColor = Color(1, 0.7f, 0.2f, 0);
    // Reduced flashing: fewer sparks, and the white flash smaller as well as fainter.
    float k = flashScale(scene);
    // Scaling comes last because it multiplies the counts and colours already set. With k at 0.5
    // the burst drops from 16 sparks to 8, while the flash keeps its one particle at alpha 0.475
    // and shrinks from 2.2 to 1.1.
    toneDown(e, k);
    toneDown(f, k);
    f.size = {f.size.min * k, f.size.max * k};
    f.endSize *= k;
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
    toneDown(e, flashScale(scene));
    return o;
}

}  // namespace rs

namespace rs {

float flashScale(const Scene& scene) {
    Engine& e = scene.engine();
    // Scenes without a settings store, such as bare test scenes, get the full effect.
    return e.hasPrefs() ? Accessibility::read(e.prefs()).flashScale() : 1.0f;
}

// Changes the emitter in place, so a second call compounds: 0.5 applied twice leaves a quarter of
// the alpha. Call it once per emitter, after its bursts and colours are set.
void toneDown(ParticleEmitter& e, float scale) {
    if (scale >= 1) return;
    for (auto& b : e.bursts)
        b.count = std::max(1, static_cast<int>(std::lround(static_cast<float>(b.count) * scale)));
    e.startColor.a *= scale;
    e.endColor.a *= scale;
}

}  // namespace rs
