#pragma once
#include "platform/core/Prefab.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class GameObject;
class Scene;

// Copies an effect template (punch sparks, blood) at a pose, plays every emitter in it and
// destroys the copy after lifeSeconds of game time (0 or less: the copy stays).
GameObject& spawnEffect(Scene& scene, const Prefab& prefab, const Vector3& position,
                        const Quaternion& rotation, double lifeSeconds);

}  // namespace rs
