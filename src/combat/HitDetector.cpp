#include "combat/HitDetector.hpp"

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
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

void playFeedback(FeedbackPlayer* f) {
    if (f) f->play();
}

}  // namespace

void HitDetector::start() {
    whatPlay = prefs().getInt("whatplayer", 1);
    rb = getComponent<Rigidbody>();
    gorunmezcol = scene().find("RingGorunmezcol");
    setParticle();
}

void HitDetector::setParticle() {
    bloodAmount = prefs().getFloat("whatblood", 0);
    realBloodAmount = bloodAmount * bloodReducer;
}

// Each step is its own test: one contact may be both a fist and the floor.
void HitDetector::onCollisionEnter(const Collision& c) {
    if (!Bruko_Player || !Bruko_Player->startBool) return;
    const std::string& tag = c.tag();
    auto record = [&] {
        if (!c.contacts.empty()) hitPosition = c.contacts.front().point;
    };
    if (redSide) {
        bool fist = false;
        if (whatPlay == 2 && tag == "blueHand" && Player2)
            fist = Player2->inPunchRight2 || Player2->inPunchLeft2;
        if (whatPlay == 1 && tag == "blueHand" && botPlayer)
            fist = botPlayer->attackl2 || botPlayer->attackr2;
        if (fist) {
            record();
            takeHitRed();
            hitSound();
        }
    }
    if (blueSide && tag == "redHand" && Player1 &&
        (Player1->inPunchRight1 || Player1->inPunchLeft1)) {
        record();
        takeHitBlue();
        hitSound();
    }
    int ground = Layers::nameToLayer("Ground");
    if (redSide && head && c.layer() == ground) deadHitRed();
    if (blueSide && head && c.layer() == ground) deadHitBlue();
}

void HitDetector::onTriggerEnter(Collider& other) {
    if (!Bruko_Player) return;
    GameObject& o = other.gameObject();
    if (Bruko_Player->startBool) {
        int out = Layers::nameToLayer("Out");
        if (redSide && head && o.layer == out) deadHitRed();
        if (blueSide && head && o.layer == out) deadHitBlue();
    }
    // The ring's push-back works whether or not the fight is on.
    if (o.tag == "GetBRing" && Bruko_Player->bodies[Part::Body] && Bruko_Player->forceTransform)
        Bruko_Player->bodies[Part::Body]->addForce(
            Bruko_Player->forceTransform->forward() * Bruko_Player->force, ForceMode::Impulse);
}

// The struck fighter's own hit sound; a fighter without a source, a free source or clips
// takes the hit silently.
void HitDetector::hitSound() {
    AudioSource* src = Bruko_Player->SoundSource;
    const auto& hits = Bruko_Player->Hits;
    if (!src || src->isPlaying() || hits.empty()) return;
    src->clip = hits[static_cast<size_t>(random().range(0, static_cast<int>(hits.size())))];
    src->play();
}

void HitDetector::knockBack(float s) {
    Vector3 fwd = transform().forward(), up = transform().up();
    if (Rigidbody* root = Bruko_Player ? Bruko_Player->bodies[Part::Root] : nullptr) {
        root->addForce(-fwd * s, ForceMode::VelocityChange);
        root->addForce(up * s, ForceMode::VelocityChange);
    }
    if (rb) rb->addForce(-fwd * s, ForceMode::VelocityChange);
}

void HitDetector::takeHitRed() {
    if (soundcalbool && ImpactSource && !Impactsounds.empty()) {
        ImpactSource->clip = Impactsounds[static_cast<size_t>(
            random().range(0, static_cast<int>(Impactsounds.size())))];
        ImpactSource->play();
    }
    if (Bruko_Player && Bruko_Player->match) Bruko_Player->match->reduceRedHealth(healthFloat);
    if (GameObject* p = spawn(scene(), punchParticle, hitPosition, Quaternion(), 2))
        p->transform().setParent(&transform(), true);
    playFeedback(PunchFeedbacks);
    knockBack(forcepunchfloat);
    healthRedControl();
}

void HitDetector::takeHitBlue() {
    if (soundcalbool && ImpactSource && !Impactsounds.empty()) {
        ImpactSource->clip = Impactsounds[static_cast<size_t>(
            random().range(0, static_cast<int>(Impactsounds.size())))];
        ImpactSource->play();
    }
    if (Bruko_Player && Bruko_Player->match) Bruko_Player->match->reduceBlueHealth(healthFloat);
    if (GameObject* p = spawn(scene(), punchParticle, hitPosition, Quaternion(), 2))
        p->transform().setParent(&transform(), true);
    playFeedback(PunchFeedbacks2);
    knockBack(forcepunchfloat);
    healthBlueControl();
}

// A Red head down ends Red's round at once; a Blue one costs one ordinary hit.
void HitDetector::deadHitRed() {
    if (Bruko_Player && Bruko_Player->match) Bruko_Player->match->reduceRedHealth(1000);
    spawn(scene(), bloodTemplate, hitPosition, transform().rotation(), 4);
    knockBack(forcepunchfloat);
    healthRedControl();
    playFeedback(DeadFeedbacks);
}

void HitDetector::deadHitBlue() {
    if (Bruko_Player && Bruko_Player->match) Bruko_Player->match->reduceBlueHealth(healthFloat);
    spawn(scene(), bloodTemplate, hitPosition, transform().rotation(), 4);
    knockBack(forcepunchfloat);
    healthBlueControl();
    playFeedback(DeadFeedbacks2);
}

void HitDetector::healthRedControl() {
    MatchController* g = Bruko_Player ? Bruko_Player->match : nullptr;
    if (g && g->health1float <= 0) deadForce();
}

void HitDetector::healthBlueControl() {
    MatchController* g = Bruko_Player ? Bruko_Player->match : nullptr;
    if (g && g->health2float <= 0) deadForce();
}

void HitDetector::deadForce() {
    float s = deadPunchFloat;
    Vector3 fwd = transform().forward(), up = transform().up();
    if (Rigidbody* root = Bruko_Player ? Bruko_Player->bodies[Part::Root] : nullptr) {
        root->addForce(-fwd * s, ForceMode::VelocityChange);
        root->addForce(up * (s * 3), ForceMode::VelocityChange);
    }
    if (rb) rb->addForce(-fwd * s, ForceMode::VelocityChange);
    if (gorunmezcol) gorunmezcol->setActive(false);
}

}  // namespace rs
