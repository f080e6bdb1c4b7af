#pragma once
#include <string>

#include "platform/math/Vector3.hpp"

namespace rs {

class ParticleEmitter;
class Scene;
class Transform;

// Stars that circle a dazed fighter's head: an emitter on a new child of parent at localPos.
// size is the star size, radius the orbit's.
ParticleEmitter& makeStunStars(Scene& scene, const std::string& name, Transform& parent,
                               const Vector3& localPos, float size, float radius);

}  // namespace rs
