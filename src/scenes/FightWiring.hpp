#pragma once

namespace rs {

class PlayerFighter;
class HitDetector;
class Scene;
class Transform;
class BotDriver;
class BotFighter;
class BotHitDetector;

// Hit components on a fighter's head and body, linked both ways (the fighter's headimpact /
// bodyimpact and each component's fighter and opponents). Effects, sounds and feedbacks
// are left empty for the scene to fill. Call from a scene builder (before anything wakes).
struct HitPair {
    HitDetector* head = nullptr;
    HitDetector* body = nullptr;
};
struct BotHitPair {
    BotHitDetector* head = nullptr;
    BotHitDetector* body = nullptr;
};
// red: the fighter is the Red side. player1 is the Red fighter; player2 the Blue player of
// the two-player scene, bot the bot of the single-player scene (one of them may be null).
HitPair addHitComponents(PlayerFighter& fighter, bool red, PlayerFighter* player1,
                         PlayerFighter* player2, BotFighter* bot);
BotHitPair addBotHitComponents(BotFighter& bot, PlayerFighter& player1);

// The bot driver on its own object "BotControl", driving bot with the scene's markers
// (only their x counts). Timing values are seconds of game time.
struct BotDriverTuning {
    float punchMin = 0.4f, punchMax = 1.2f;
    float minTime = 0.2f, maxTime = 0.6f;
    float attackMin = 0.15f, attackMax = 0.4f;
};
BotDriver& addBotDriver(Scene& scene, BotFighter& bot, Transform& centerpoint, Transform& leftpoint,
                        Transform& rightpoint, const BotDriverTuning& tuning = {});

}  // namespace rs
