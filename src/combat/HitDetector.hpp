#pragma once
#include <cstdint>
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

// Hit component on a player fighter's head or body (two per fighter). A fist of the other
// side that touches this part while its owner is punching takes health through the match
// controller, knocks the fighter back and plays the effects; a head on the floor or outside
// the ring is a dead hit. Contacts count only while the carrying fighter's startBool is set
// (the ring's push-back trigger excepted).
//
// Needs a Rigidbody on its own object (taken at start) and a collider on that object or on
// the body's colliders so contacts reach it. The effect templates are prefabs built with
// their own rotation at the origin; the copies are destroyed after 2 s (punch) and 4 s
// (blood) of game time.
class HitDetector : public Component {
public:
    FeedbackPlayer* PunchFeedbacks = nullptr;   // Red side takes a hit
    FeedbackPlayer* PunchFeedbacks2 = nullptr;  // Blue side takes a hit
    FeedbackPlayer* DeadFeedbacks = nullptr;    // Red-side dead hit
    FeedbackPlayer* DeadFeedbacks2 = nullptr;   // Blue-side dead hit
    bool isp2 = false;
    float deadPunchFloat = 10;
    float forcepunchfloat = 10;
    float healthFloat = 10;
    float bloodAmount = 0;
    float realBloodAmount = 0;
    float bloodReducer = 0;
    ParticleEmitter* bloodparticle = nullptr;
    bool redSide = false;
    bool blueSide = false;
    bool head = false;
    GameObject* gorunmezcol = nullptr;
    Prefab punchParticle;
    Prefab bloodTemplate;
    Vector3 hitPosition;
    PlayerFighter* Bruko_Player = nullptr;  // the fighter carrying this part
    PlayerFighter* Player1 = nullptr;       // Red
    PlayerFighter* Player2 = nullptr;       // Blue player (two-player scene)
    BotFighter* botPlayer = nullptr;        // the bot (single-player scene)
    bool soundcalbool = false;
    AudioSource* ImpactSource = nullptr;
    std::vector<AudioClipPtr> Impactsounds;
    int32_t whatPlay = 0;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    // Re-reads the blood setting.
    void setParticle();
    void takeHitRed();
    void takeHitBlue();
    void deadHitRed();
    void deadHitBlue();
    // The dead force for a side whose health is at or below 0.
    void healthRedControl();
    void healthBlueControl();

private:
    Rigidbody* rb = nullptr;

    void hitSound();
    void knockBack(float s);
    void deadForce();
};

}  // namespace rs
