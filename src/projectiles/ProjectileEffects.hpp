#pragma once
#include "platform/core/Prefab.hpp"

namespace rs {

class Component;
class GameObject;

// Helpers the bullets share.
namespace bullet {

// Copies an effect template at the bullet's pose; with ride the copy becomes the bullet's
// child. Null for an empty template.
GameObject* copyEffect(Component& bullet, const Prefab& prefab, bool ride);
// Plays the first audio source on the effect or its children (nothing without one).
void playSound(GameObject* effect);
// Plays every particle emitter on the effect and its children.
void playEmitters(GameObject& effect);
// Enables the effect's audio source; one meant to play on awake starts as it would on a
// fresh effect.
void enableSound(GameObject& effect);

}  // namespace bullet
}  // namespace rs
