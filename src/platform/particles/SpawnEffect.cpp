/*
 * Instantiates the prefab, then starts the emitters that are not already playing, so one begun
 * during instantiation is not restarted.
 */
#include "platform/particles/SpawnEffect.hpp"

#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"

namespace rs {

GameObject& spawnEffect(Scene& scene, const Prefab& prefab, const Vector3& position,
                        const Quaternion& rotation, double lifeSeconds) {
    GameObject& obj = scene.instantiate(prefab, position, rotation);
    for (auto* e : obj.getComponentsInChildren<ParticleEmitter>())
        if (!e->isPlaying()) e->play();
    // With a positive life, callers must not keep the returned reference beyond it.
    if (lifeSeconds > 0) scene.destroy(obj, lifeSeconds);
    return obj;
}

}  // namespace rs
