#pragma once
#include "combat/HitDetector.hpp"
#include "fighter/Side.hpp"

namespace rs {

class BotDriver;
class BotFighter;
class FighterBody;
class HitReceiver;
class PlayerFighter;
class Scene;
class Transform;

// Hit components on a fighter's head and body, each linked to its fighter, the fighters
// whose fists count and the match controller that takes the hits. Effects, sounds and
// shakes are left empty for the scene to fill. Call from a scene builder (before anything
// wakes). red is the Red fighter; bluePlayer the Blue player of the two-player scene, bot
// the bot of the single-player scene (one of them null).
struct HitPair {
    HitDetector* head = nullptr;
    HitDetector* body = nullptr;
};
HitPair addHitComponents(FighterBody& fighter, Side side, const HitDetector::Rules& rules,
                         HitReceiver& receiver, PlayerFighter& red, PlayerFighter* bluePlayer,
                         BotFighter* bot);

// The bot driver on its own object "BotControl", driving bot with the scene's markers
// (only their x counts). Timing values are seconds of game time.
struct BotDriverTuning {
    float punchMin = 0.4f, punchMax = 1.2f;
    float minTime = 0.2f, maxTime = 0.6f;
    float attackMin = 0.15f, attackMax = 0.4f;
    // Above this body distance the bot walks at its opponent (0: it keeps to its markers),
    // with steps held this long.
    float chaseDistance = 0;
    float chaseStepTime = 0.9f;
};
// opponent: the Red fighter's root, which a chasing driver walks at.
BotDriver& addBotDriver(Scene& scene, BotFighter& bot, Transform& centerpoint, Transform& leftpoint,
                        Transform& rightpoint, const BotDriverTuning& tuning = {},
                        Transform* opponent = nullptr);

}  // namespace rs
