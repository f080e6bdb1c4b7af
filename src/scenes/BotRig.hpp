#pragma once
#include "platform/math/Vector3.hpp"
#include "scenes/FighterTuning.hpp"

namespace rs {

class Scene;
class BotFighter;

// The bot fighter prefab: the Blue fighter's rig (facing -x) carried by a BotFighter
// instead of a player fighter. The root object is "Bruko_Bot", the body object
// "Bruko_BodyBot". The hit components, the driver and the match controller's links are the
// scene's to add. Meant for scene builders; called on a live scene it wakes the new objects
// as instantiate does.
BotFighter& makeBotFighter(Scene& scene, const Vector3& position, const FighterTuning& tuning = {});

}  // namespace rs
