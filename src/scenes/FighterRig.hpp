#pragma once
#include <initializer_list>

#include "platform/math/Vector3.hpp"
#include "scenes/FighterTuning.hpp"

namespace rs {

class BodyJoint;
class PlayerFighter;
class GameObject;
class Scene;

enum class FighterSide { Red, Blue };

// The player fighter prefab: a root object carrying the PlayerFighter, with the thirteen
// parts as its direct children (physics writes their world poses), the fists, markers,
// sounds and stun emitter. Red is player 1 facing +x, Blue player 2 facing -x; the body
// objects are "Bruko_BodyP1" / "Bruko_BodyP2". position is the point between the feet on
// the floor.
// Shared by every fighter prefab (player and bot).
// The root's joint to the world: its drive holds the pelvis upright and the root moves
// freely along the fight line and up and down, but is held within fightLineSlack of the
// line across it, so fighters sway, step and fall yet can never walk round each other.
// The rig must be turned so that its x axis lies across the line when the joint is built.
void holdOnFightLine(BodyJoint& rootJoint, const FighterTuning& tuning);
// Eases the arms from their built rest pose to the guard targets they were given (see
// RigSettle) instead of letting the drives snap them there on the first physics step.
void addGuardRaise(GameObject& fighterRoot, std::initializer_list<GameObject*> arms,
                   const FighterTuning& tuning);

PlayerFighter& makeFighter(Scene& scene, FighterSide side, const Vector3& position,
                           const FighterTuning& tuning = {});

}  // namespace rs
