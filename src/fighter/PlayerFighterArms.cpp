// Punch energy, punches, arm locks, the guard return and exhausted arms.
#include "fighter/MatchLink.hpp"
#include "fighter/PlayerFighter.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Random.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

PlayerFighter::SlotRefs PlayerFighter::slot(Slot s) {
    switch (s) {
        case L1:
            return {joints[Part::UpperLeftArm],
                    joints[Part::LowerLeftArm],
                    inPunchLeft1,
                    armLockL1,
                    isl1Cor,
                    left1Routine,
                    punchEnergy,
                    punchExhausted,
                    true};
        case R1:
            return {joints[Part::UpperRightArm],
                    joints[Part::LowerRightArm],
                    inPunchRight1,
                    armLockR1,
                    isr1Cor,
                    right1Routine,
                    punchEnergy,
                    punchExhausted,
                    false};
        case L2:
            return {joints[Part::UpperLeftArm],
                    joints[Part::LowerLeftArm],
                    inPunchLeft2,
                    armLockL2,
                    isl2Cor,
                    left2Routine,
                    secondSetPunchEnergy,
                    secondSetExhausted,
                    true};
        default:
            return {joints[Part::UpperRightArm],
                    joints[Part::LowerRightArm],
                    inPunchRight2,
                    armLockR2,
                    isr2Cor,
                    right2Routine,
                    secondSetPunchEnergy,
                    secondSetExhausted,
                    false};
    }
}

// Exact equality: energy climbing from 0 in steps of 0.5 lands on the limit.
void PlayerFighter::energyStep() {
    if (punchEnergy <= 0) punchEnergy = 0;
    if (secondSetPunchEnergy <= 0) secondSetPunchEnergy = 0;
    if (!inMainMenu) {
        if (punchEnergy == punchEnergyLimit) exhaust(false);
        if (secondSetPunchEnergy == secondSetPunchEnergyLimit) exhaust(true);
    }
    float refill = canPunch ? 0.5f : 2.0f;
    if (punchEnergy < 99) punchEnergy += refill;
    if (secondSetPunchEnergy < 99) secondSetPunchEnergy += refill;
}

void PlayerFighter::exhaust(bool set2) {
    (set2 ? secondSetExhausted : punchExhausted) = true;
    if (match) match->raiseExhaustion(set2 ? EnergyBar::Blue : EnergyBar::Red);
    if (energySource) {
        energySource->clip = energyLow;
        energySource->play();
    }
    if (stunEffect) stunEffect->play();
}

float PlayerFighter::punchCost() const {
    if (!match) return 0;
    if (match->mode() == 1) return 2.6f;
    if (match->mode() == 2) return 3.4f;
    return 0;
}

void PlayerFighter::punchStep() {
    float dt = time().deltaTime;
    for (Slot s : {L1, R1, L2, R2}) punchSlot(s, dt);
    releaseTests();
}

void PlayerFighter::punchSlot(Slot s, float dt) {
    SlotRefs r = slot(s);
    if (!r.inPunch || r.armLock) return;
    if (!r.exhausted) {
        r.energy -= punchCost();
        if (!inMainMenu && inSound) {
            swingClipIndex = random().range(0, static_cast<int>(swingClips.size()));
            if (swingSource && !swingClips.empty()) {
                swingSource->clip = swingClips[static_cast<size_t>(swingClipIndex)];
                swingSource->play();
            }
            inSound = false;
        }
    }
    turnToward(r.upper, punchPoseUpper(r.left), dt * slerpTime);
    turnToward(r.lower, punchPoseLower(r.left), dt * slerpTime);
}

// Every punch is let go at each frame's punch step; a fist still held takes it up again in
// the same frame's arm step, so the arm keeps reaching while the lock routines of the
// let-goes bring it back to the guard once the fist is up.
void PlayerFighter::releaseTests() {
    std::array<Slot, 2> own = ownSlots();
    for (Slot s : {own[1], own[0]})
        if (slot(s).inPunch) release(s);
}

// Until a slot's first routine has finished, older routines are left waiting.
void PlayerFighter::release(Slot s) {
    SlotRefs r = slot(s);
    if (r.finished) stopRoutine(r.routine);
    switch (s) {
        case L1:
            r.routine = startRoutine(waitForArmL1());
            break;
        case R1:
            r.routine = startRoutine(waitForArmR1());
            break;
        case L2:
            r.routine = startRoutine(waitForArmL2());
            break;
        case R2:
            r.routine = startRoutine(waitForArmR2());
            break;
    }
    r.inPunch = false;
}

Routine PlayerFighter::waitForArmL1() {
    co_await waitSeconds(armResetTime);
    isl1Cor = true;
    armLockL1 = true;
}
Routine PlayerFighter::waitForArmR1() {
    co_await waitSeconds(armResetTime);
    isr1Cor = true;
    armLockR1 = true;
}
Routine PlayerFighter::waitForArmL2() {
    co_await waitSeconds(armResetTime);
    isl2Cor = true;
    armLockL2 = true;
}
Routine PlayerFighter::waitForArmR2() {
    co_await waitSeconds(armResetTime);
    isr2Cor = true;
    armLockR2 = true;
}

void PlayerFighter::armReset(const FighterCommand& c) {
    float dt = time().deltaTime;
    for (Slot s : {L1, R1, L2, R2}) {
        SlotRefs r = slot(s);
        if (r.inPunch || !r.armLock) continue;
        // The left arm comes back at half the right arm's speed.
        float f = r.left ? 0.1f : 0.2f;
        turnToward(r.upper, guardPoseUpper(r.left), dt * slerpTime * f);
        turnToward(r.lower, guardPoseLower(r.left), dt * slerpTime * f);
    }
    // Only an arm out of a punch is taken up in the one-player mode; otherwise a held fist
    // takes its punch up again every frame.
    bool onlyWhenOut = controlSet == 1 && match && match->mode() == 1;
    std::array<Slot, 2> own = ownSlots();
    for (size_t i = 0; i < own.size(); ++i) {
        Slot s = own[i];
        bool held = i == 0 ? c.leftFist : c.rightFist;
        bool pressed = i == 0 ? c.leftFistPressed : c.rightFistPressed;
        if (held && !(onlyWhenOut && slot(s).inPunch)) startSlot(s);
        if (pressed) punchImpulse(s);
    }
}

std::array<PlayerFighter::Slot, 2> PlayerFighter::ownSlots() const {
    return controlSet == 2 ? std::array<Slot, 2>{L2, R2} : std::array<Slot, 2>{L1, R1};
}

void PlayerFighter::startSlot(Slot s) {
    SlotRefs r = slot(s);
    r.armLock = false;
    inSound = true;
    r.inPunch = true;
}

// The impulse is withheld while the slot's set is at its limit.
void PlayerFighter::punchImpulse(Slot s) {
    SlotRefs r = slot(s);
    Rigidbody* fist = r.left ? leftFistBody : rightFistBody;
    if (!r.exhausted && fist && parts[Part::Root])
        fist->addForce(parts[Part::Root]->transform().forward() * punchForce,
                       ForceMode::VelocityChange);
}

// Exhausted arms: swung toward the punch pose, then the upper arms go limp while the
// forearms hold their bend.
void PlayerFighter::armsToPunchThenLimp() {
    float f = time().deltaTime * slerpTime;
    turnToward(joints[Part::UpperLeftArm], punchPoseUpper(true), f);
    turnToward(joints[Part::LowerLeftArm], punchPoseLower(true), f);
    turnToward(joints[Part::UpperRightArm], punchPoseUpper(false), f);
    turnToward(joints[Part::LowerRightArm], punchPoseLower(false), f);
    applyDrive(joints[Part::UpperRightArm], limpDrive);
    applyDrive(joints[Part::LowerRightArm], poseDrive);
    applyDrive(joints[Part::UpperLeftArm], limpDrive);
    applyDrive(joints[Part::LowerLeftArm], poseDrive);
}

void PlayerFighter::limpArms() {
    if (controlSet == 1) armsToPunchThenLimp();
}
void PlayerFighter::restoreArms() {
    if (controlSet == 1) armsRestored();
}
void PlayerFighter::limpSecondSetArms() {
    if (controlSet == 2) armsToPunchThenLimp();
}
void PlayerFighter::restoreSecondSetArms() {
    if (controlSet == 2) armsRestored();
}

}  // namespace rs
