#pragma once
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class AudioSource;
class PlayerFighter;
class FeedbackPlayer;
class GameObject;
class ParticleEmitter;
class Rigidbody;
class BotFighter;

// Hit component on the bot fighter's head or body. Like HitDetector, with the bot as its
// owner: only Red fists count (while Red punches), every contact waits for the bot's
// startBool, a dead hit spawns no blood and plays no feedback, and the dead force writes
// "dead force" to the debug log. The punch effect appears at this part's own position.
class BotHitDetector : public Component {
public:
    FeedbackPlayer* botpunchFeedbacks = nullptr;  // every hit this part takes
    FeedbackPlayer* botdeadFeedbacks = nullptr;   // the dead force
    float deadPunchFloat = 10;
    float forcepunchfloat = 10;
    float healthFloat = 10;
    GameObject* gorunmezcol = nullptr;
    Prefab punchParticle;
    float bloodAmount = 0;
    float realBloodAmount = 0;
    float bloodReducer = 0;
    ParticleEmitter* bloodparticle = nullptr;
    bool redSide = false;
    bool blueSide = false;
    bool head = false;
    Prefab bloodTemplate;
    Vector3 hitPosition;
    float redFloat = 0;
    BotFighter* bot = nullptr;  // the fighter carrying this part
    bool soundcalbool = false;
    AudioSource* ImpactSource = nullptr;
    std::vector<AudioClipPtr> Impactsounds;
    PlayerFighter* Player1 = nullptr;  // Red
    BotFighter* botPlayer = nullptr;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    void setParticle();
    // Mirrors takeHitBlue for the Red side; no contact of this component calls it.
    void takeHitRed();
    void takeHitBlue();
    void deadHitRed();
    void deadHitBlue();
    void healthRedControl();
    void healthBlueControl();

private:
    Rigidbody* rb = nullptr;

    void hitSound();
    void impactEffects();
    void punchEffect();
    void knockBack(float s);
    void deadForce();
};

}  // namespace rs
