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

namespace rs {

class GameObject;

// Templates for the hit components: a burst of sparks where a fist lands (the copy is
// parented to the struck part) and a splash of blood where a head hits the floor. Both
// play as they appear; the hit components destroy the copies.
GameObject& makePunchEffect(Scene& scene);
GameObject& makeBloodEffect(Scene& scene);

// The player's reduced-flashing switch as a scale (1 when off, or with no settings store).
float flashScale(const Scene& scene);
// Fewer and fainter particles for scale below 1: bursts shrink (never below one particle),
// colours fade. Scale 1 leaves the emitter as it is.
void toneDown(ParticleEmitter& emitter, float scale);

}  // namespace rs
