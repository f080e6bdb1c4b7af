#include "combat/HitDetector.hpp"

#include "combat/HitReceiver.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/feedback/FeedbackPlayer.hpp"
#include "platform/math/Random.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Layers.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

namespace {

// A copy of an effect template that removes itself after lifetime game seconds. Templates
// are built unrotated, so their own rotation is the identity.
GameObject* spawn(Scene& s, const Prefab& prefab, const Vector3& at, const Quaternion& rot,
                  double lifetime) {
    if (!prefab) return nullptr;
    GameObject& copy = s.instantiate(prefab, at, rot);
    s.destroy(copy, lifetime);
    return &copy;
}

void play(FeedbackPlayer* f) {
    if (f) f->play();
}

void playRandom(Random& rng, AudioSource* src, const std::vector<AudioClipPtr>& clips) {
    src->clip = clips[static_cast<size_t>(rng.range(0, static_cast<int>(clips.size())))];
    src->play();
}

}  // namespace

void HitDetector::start() {
    // A damaged stored mode plays as one player, here as in the match.
    mode = settings_keys::mode(prefs());
    rb = getComponent<Rigidbody>();
    ringCollider = scene().find("RingGorunmezcol");
    readBloodSetting();
}

void HitDetector::readBloodSetting() {
    bloodAmount = prefs().getFloat("whatblood", 0);
    realBloodAmount = bloodAmount * bloodReducer;
}

// Red's fists count while they punch; Blue's are the second player's while they punch, or
// the bot's while its fist buttons are held.
bool HitDetector::isStrikingFist(const Collision& c) const {
    const std::string& tag = c.tag();
    if (side == Side::Blue)
        return tag == "redHand" && (redFighter.inPunchRight1 || redFighter.inPunchLeft1);
    if (tag != "blueHand") return false;
    if (mode == 2) return bluePlayer && (bluePlayer->inPunchRight2 || bluePlayer->inPunchLeft2);
    return bot && (bot->leftFistHeld || bot->rightFistHeld);
}

Hit HitDetector::makeHit(HitCause cause) const {
    Hit h;
    h.struck = side;
    h.part = part;
    h.cause = cause;
    h.striker = cause == HitCause::Fist ? opponentOf(side) : side;
    h.damage = hitDamage;
    h.point = hitPosition;
    return h;
}

// Each test stands alone: one contact may be both a fist and the floor.
void HitDetector::onCollisionEnter(const Collision& c) {
    if (!owner.fighting) return;
    if (isStrikingFist(c)) {
        if (!c.contacts.empty()) hitPosition = c.contacts.front().point;
        fistHit();
        hitSound();
    }
    if (part == Part::Head && c.layer() == Layers::nameToLayer("Ground"))
        headDown(HitCause::HeadOnFloor);
}

void HitDetector::onTriggerEnter(Collider& other) {
    GameObject& o = other.gameObject();
    if (owner.fighting && part == Part::Head && o.layer == Layers::nameToLayer("Out"))
        headDown(HitCause::HeadOutOfRing);
    // The ring's push-back works whether or not the fight is on.
    if (rules.ringPushBack && o.tag == "GetBRing" && owner.bodies[Part::Body] &&
        owner.forceTransform)
        owner.bodies[Part::Body]->addForce(owner.forceTransform->forward() * owner.force,
                                           ForceMode::Impulse);
}

void HitDetector::impactSound() {
    if (impactSounds && impactSource && !impactClips.empty())
        playRandom(random(), impactSource, impactClips);
}

// The struck fighter's own hit sound; a fighter without a source, a free source or clips
// takes the hit silently.
void HitDetector::hitSound() {
    AudioSource* src = owner.hitSource;
    if (!src || src->isPlaying() || owner.hitClips.empty()) return;
    playRandom(random(), src, owner.hitClips);
}

void HitDetector::fistHit() {
    impactSound();
    receiver.applyHit(makeHit(HitCause::Fist));
    if (rules.punchEffectAtContact) {
        if (GameObject* p = spawn(scene(), punchEffect, hitPosition, Quaternion(), 2))
            p->transform().setParent(&transform(), true);
    } else {
        spawn(scene(), punchEffect, transform().position(), Quaternion(), 2);
    }
    play(hitShake);
    knockBack(knockBackSpeed);
    deadForceIfFinished();
}

void HitDetector::headDown(HitCause cause) {
    receiver.applyHit(makeHit(cause));
    if (rules.headDownEffects) spawn(scene(), bloodEffect, hitPosition, transform().rotation(), 4);
    knockBack(knockBackSpeed);
    deadForceIfFinished();
    if (rules.headDownEffects) play(deadShake);
}

void HitDetector::knockBack(float speed) {
    Vector3 fwd = transform().forward(), up = transform().up();
    if (Rigidbody* root = owner.bodies[Part::Root]) {
        root->addForce(-fwd * speed, ForceMode::VelocityChange);
        root->addForce(up * speed, ForceMode::VelocityChange);
    }
    if (rb) rb->addForce(-fwd * speed, ForceMode::VelocityChange);
}

// A side with no health left is thrown back and up, and the ring's invisible wall drops so
// the loser can fall out of it.
void HitDetector::deadForceIfFinished() {
    if (receiver.healthOf(side) > 0) return;
    float s = deadForceSpeed;
    Vector3 fwd = transform().forward(), up = transform().up();
    Rigidbody* root = owner.bodies[Part::Root];
    if (root) root->addForce(-fwd * s, ForceMode::VelocityChange);
    if (rules.deadForceShake) {
        play(deadShake);
        Log::debug("dead force");
    }
    if (root) root->addForce(up * (s * 3), ForceMode::VelocityChange);
    if (rb) rb->addForce(-fwd * s, ForceMode::VelocityChange);
    if (ringCollider) ringCollider->setActive(false);
}

}  // namespace rs
