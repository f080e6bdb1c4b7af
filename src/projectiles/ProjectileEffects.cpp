/*
 * Copies a bullet's effect templates into the scene and starts the sounds and particles on the
 * copies. An empty template gives null, which playSound accepts, so it can take a copyEffect
 * result unchecked.
 */
#include "projectiles/ProjectileEffects.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"

namespace rs::bullet {

GameObject* copyEffect(Component& b, const Prefab& prefab, bool ride) {
    if (!prefab) return nullptr;
    Transform& t = b.transform();
    GameObject& copy = b.scene().instantiate(prefab, t.position(), t.rotation());
    if (ride) copy.transform().setParent(&t, true);
    return &copy;
}

void playSound(GameObject* effect) {
    if (!effect) return;
    if (auto* src = effect->getComponentInChildren<AudioSource>(true)) src->play();
}

void playEmitters(GameObject& effect) {
    for (auto* e : effect.getComponentsInChildren<ParticleEmitter>()) e->play();
}

void enableSound(GameObject& effect) {
    auto* src = effect.getComponentInChildren<AudioSource>(true);
    if (!src) return;
    src->setEnabled(true);
    // The explicit play stands in for the awake start; a source without the flag is only enabled.
    if (src->playOnAwake) src->play();
}

}  // namespace rs::bullet
