#pragma once
#include <vector>

#include "combat/Hit.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Prefab.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class AudioSource;
class BotFighter;
class FeedbackPlayer;
class FighterBody;
class GameObject;
class HitReceiver;
class ParticleEmitter;
class PlayerFighter;
class Rigidbody;

// Hit component on a fighter's head or body (two per fighter). A fist of the other side that
// touches this part while it punches is a hit; so is this fighter's head on the floor or
// outside the ring (a head down). Each hit goes to the match controller as one Hit, then
// knocks the fighter back, plays the effects and, once the side has no health left, throws
// the fighter with the dead force. Contacts count only while the carrying fighter is live
// (the ring's push-back trigger excepted).
//
// Needs a Rigidbody on its own object (taken at start). The effect templates are prefabs
// built with their own rotation at the origin; the copies are removed after 2 s (punch) and
// 4 s (blood) of game time.
class HitDetector : public Component {
public:
    // How the bot's parts differ from a player fighter's: the punch effect stands at the
    // part, not at the contact; a head down spawns no blood and plays no shake; the ring's
    // push-back does not reach the bot; the dead force plays the dead shake and writes
    // "dead force" to the debug log.
    struct Rules {
        bool punchEffectAtContact;
        bool headDownEffects;
        bool ringPushBack;
        bool deadForceShake;
    };
    static constexpr Rules kPlayerRules{true, true, true, false};
    static constexpr Rules kBotRules{false, false, false, true};

    // The links every hit component has: the carrying fighter, the Red fighter (whose fists
    // count for a Blue part) and the match controller of the scene, which takes the hits.
    HitDetector(FighterBody& carrier, HitReceiver& hitReceiver, PlayerFighter& red)
        : owner(carrier), receiver(hitReceiver), redFighter(red) {}
    FighterBody& owner;
    HitReceiver& receiver;
    PlayerFighter& redFighter;

    // Scene links: the carrying fighter's side, the part, and Blue's fighter whose fists
    // count for a Red part: the player in the two-player scene, the bot in the one-player
    // scene (the other one is absent).
    Side side = Side::Red;
    Part part = Part::Body;
    Rules rules = kPlayerRules;
    PlayerFighter* bluePlayer = nullptr;
    BotFighter* bot = nullptr;

    // Tuning set by the scene.
    float hitDamage = 10;
    float knockBackSpeed = 10;
    float deadForceSpeed = 10;
    float bloodReducer = 0;
    Prefab punchEffect;
    Prefab bloodEffect;
    ParticleEmitter* bloodDrops = nullptr;
    FeedbackPlayer* hitShake = nullptr;
    FeedbackPlayer* deadShake = nullptr;
    bool impactSounds = false;
    AudioSource* impactSource = nullptr;
    std::vector<AudioClipPtr> impactClips;

    // The ring's invisible wall ("RingGorunmezcol"), found at start; the dead force drops it.
    GameObject* ringCollider = nullptr;
    // Where the last fist met this part.
    Vector3 hitPosition;
    // The blood setting and the amount it gives this part.
    float bloodAmount = 0;
    float realBloodAmount = 0;

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onTriggerEnter(Collider& other) override;

    // Re-reads the blood setting.
    void readBloodSetting();

private:
    Rigidbody* rb = nullptr;
    int mode = 1;

    bool isStrikingFist(const Collision& c) const;
    Hit makeHit(HitCause cause) const;
    void fistHit();
    void headDown(HitCause cause);
    void impactSound();
    void hitSound();
    void knockBack(float speed);
    void deadForceIfFinished();
};

}  // namespace rs
