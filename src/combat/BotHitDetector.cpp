/*
 * Turns contacts on one part of the bot into damage, pushes, sounds and effects. The collision and
 * trigger callbacks do nothing until the bot's startBool is set, then sort contacts into Red
 * punches on a Blue part and a head meeting the ground or an out zone. Each path lowers health
 * through the match controller before it pushes the bodies and checks what health is left, and an
 * empty side gets the dead force.
 */
#include "combat/BotHitDetector.hpp"

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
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

void BotHitDetector::start() {
    rb = getComponent<Rigidbody>();
    // Replaces whatever was assigned before start; deadForce copes with a null result.
    gorunmezcol = scene().find("RingGorunmezcol");
    setParticle();
}

// Must be called again after the stored setting changes, as the amounts are copies. With
// bloodReducer at its default of 0, realBloodAmount is 0.
void BotHitDetector::setParticle() {
    bloodAmount = prefs().getFloat("whatblood", 0);
    realBloodAmount = bloodAmount * bloodReducer;
}

// Only Red fists count here, and only while Red is in a punch.
void BotHitDetector::onCollisionEnter(const Collision& c) {
    if (!bot || !bot->startBool) return;
    if (blueSide && c.tag() == "redHand" && Player1 &&
        (Player1->inPunchRight1 || Player1->inPunchLeft1)) {
        // A collision without contact points keeps the previous hitPosition.
        if (!c.contacts.empty()) hitPosition = c.contacts.front().point;
        takeHitBlue();
        hitSound();
    }
    // Tested apart from the fist, so one contact can count as both.
    int ground = Layers::nameToLayer("Ground");
    if (redSide && head && c.layer() == ground) deadHitRed();
    if (blueSide && head && c.layer() == ground) deadHitBlue();
}

void BotHitDetector::onTriggerEnter(Collider& other) {
    if (!bot || !bot->startBool) return;
    int out = Layers::nameToLayer("Out");
    int layer = other.gameObject().layer;
    if (redSide && head && layer == out) deadHitRed();
    if (blueSide && head && layer == out) deadHitBlue();
}

// An empty hit-sound list means a silent hit.
void BotHitDetector::hitSound() {
    AudioSource* src = bot->SoundSource;
    const auto& hits = bot->Hits;
    // A hit sound still playing is left to finish, and the new hit adds none.
    if (!src || src->isPlaying() || hits.empty()) return;
    // The upper bound is exclusive, so size() itself is never used as an index.
    src->clip = hits[static_cast<size_t>(random().range(0, static_cast<int>(hits.size())))];
    src->play();
}

void BotHitDetector::knockBack(float s) {
    // The directions are this part's own, so a tilted head pushes along its tilt, not along the
    // world axes.
    Vector3 fwd = transform().forward(), up = transform().up();
    // The root is pushed back and up, this part only back.
    if (Rigidbody* root = bot ? bot->bodies[Part::Root] : nullptr) {
        root->addForce(-fwd * s, ForceMode::VelocityChange);
        root->addForce(up * s, ForceMode::VelocityChange);
    }
    if (rb) rb->addForce(-fwd * s, ForceMode::VelocityChange);
}

void BotHitDetector::impactEffects() {
    // Unlike hitSound, this does not wait for a clip that is still playing.
    if (soundcalbool && ImpactSource && !Impactsounds.empty()) {
        ImpactSource->clip = Impactsounds[static_cast<size_t>(
            random().range(0, static_cast<int>(Impactsounds.size())))];
        ImpactSource->play();
    }
}

// The punch effect stands where this part is, not where the fist met it.
void BotHitDetector::punchEffect() {
    if (!punchParticle) return;
    GameObject& p = scene().instantiate(punchParticle, transform().position(), Quaternion());
    scene().destroy(p, 2);
}

void BotHitDetector::takeHitRed() {
    impactEffects();
    if (bot && bot->match) bot->match->reduceRedHealth(healthFloat);
    punchEffect();
    if (botpunchFeedbacks) botpunchFeedbacks->play();
    knockBack(forcepunchfloat);
    healthRedControl();
}

// Health drops before healthBlueControl reads it, so the hit that empties it also fires the dead
// force. That hit pushes twice: with both speeds at 10, the root gets 20 back and 40 up in total
// (10 from knockBack, 30 from deadForce).
void BotHitDetector::takeHitBlue() {
    impactEffects();
    if (bot && bot->match) bot->match->reduceBlueHealth(healthFloat);
    punchEffect();
    if (botpunchFeedbacks) botpunchFeedbacks->play();
    knockBack(forcepunchfloat);
    healthBlueControl();
}

void BotHitDetector::deadHitRed() {
    if (bot && bot->match) bot->match->reduceRedHealth(1000);
    knockBack(forcepunchfloat);
    healthRedControl();
}

void BotHitDetector::deadHitBlue() {
    if (bot && bot->match) bot->match->reduceBlueHealth(healthFloat);
    knockBack(forcepunchfloat);
    healthBlueControl();
}

void BotHitDetector::healthRedControl() {
    // Without a match there is no health to read, so the dead force stays off. Red's health is
    // health1float, Blue's health2float.
    MatchController* g = bot ? bot->match : nullptr;
    if (g && g->health1float <= 0) deadForce();
}

void BotHitDetector::healthBlueControl() {
    MatchController* g = bot ? bot->match : nullptr;
    if (g && g->health2float <= 0) deadForce();
}

void BotHitDetector::deadForce() {
    float s = deadPunchFloat;
    Vector3 fwd = transform().forward(), up = transform().up();
    Rigidbody* root = bot ? bot->bodies[Part::Root] : nullptr;
    if (root) root->addForce(-fwd * s, ForceMode::VelocityChange);
    if (botdeadFeedbacks) botdeadFeedbacks->play();
    Log::debug("dead force");
    if (root) root->addForce(up * (s * 3), ForceMode::VelocityChange);
    if (rb) rb->addForce(-fwd * s, ForceMode::VelocityChange);
    // Nothing in this class switches the object on again.
    if (gorunmezcol) gorunmezcol->setActive(false);
}

}  // namespace rs
