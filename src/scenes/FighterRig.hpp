#pragma once
#include "platform/math/Vector3.hpp"
#include "scenes/FighterTuning.hpp"

namespace rs {

class BrukoController;
class Scene;

enum class FighterSide { Red, Blue };

// The player fighter prefab: a root object carrying the BrukoController, with the thirteen
// parts as its direct children (physics writes their world poses), the fists, markers,
// sounds and stun emitter. Red is player 1 facing +x, Blue player 2 facing -x; the body
// objects are "Bruko_BodyP1" / "Bruko_BodyP2". position is the point between the feet on
// the floor.
BrukoController& makeFighter(Scene& scene, FighterSide side, const Vector3& position,
                             const FighterTuning& tuning = {});

}  // namespace rs
