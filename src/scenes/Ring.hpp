#pragma once
#include "scenes/FighterTuning.hpp"

namespace rs {

class GameObject;
class Scene;

// The ring prefab: the canvas on layer "Ground" (its top at y = 0), posts and ropes, the
// invisible wall "RingGorunmezcol" just inside the ropes, "GetBRing" push-back triggers
// inside it and "Out" trigger zones beyond the ropes. Also registers the fight layers.
GameObject& makeRing(Scene& scene, const RingTuning& tuning = {});

}  // namespace rs
