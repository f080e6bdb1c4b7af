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

void PlayerFighter::releaseTests() {
    if (controlSet == 1 && match && match->mode() == 1) {
        // One key or button of either set keeps a fist out only with all four held.
        if (inPunchRight1 && !(keyHeld(punchRight1) && attackR1 && keyHeld(punchLeft2) && attackL2))
            release(R1);
        if (inPunchLeft1 && !(keyHeld(punchLeft1) && attackL1 && keyHeld(punchRight2) && attackR2))
            release(L1);
    } else if (controlSet == 1 && match && match->mode() == 2) {
        if (inPunchRight1 && !(keyHeld(punchRight1) && attackR1)) release(R1);
        if (inPunchLeft1 && !(keyHeld(punchLeft1) && attackL1)) release(L1);
    } else if (controlSet == 2) {
        if (inPunchRight2 && !(keyHeld(punchRight2) && attackR2)) release(R2);
        if (inPunchLeft2 && !(keyHeld(punchLeft2) && attackL2)) release(L2);
    }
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

void PlayerFighter::armReset() {
    float dt = time().deltaTime;
    for (Slot s : {L1, R1, L2, R2}) {
        SlotRefs r = slot(s);
        if (r.inPunch || !r.armLock) continue;
        // The left arm comes back at half the right arm's speed.
        float f = r.left ? 0.1f : 0.2f;
        turnToward(r.upper, guardPoseUpper(r.left), dt * slerpTime * f);
        turnToward(r.lower, guardPoseLower(r.left), dt * slerpTime * f);
    }
    if (controlSet == 1 && match && match->mode() == 1)
        armStartsPlayer1Single();
    else if (controlSet == 1 && match && match->mode() == 2)
        armStartsPlayer1Double();
    else if (controlSet == 2)
        armStartsPlayer2();
}

void PlayerFighter::startSlot(Slot s) {
    SlotRefs r = slot(s);
    r.armLock = false;
    inSound = true;
    r.inPunch = true;
}

// The impulse is withheld while the slot's set is at its limit; the press is used up anyway.
void PlayerFighter::punchImpulse(Slot s, bool& newPress) {
    SlotRefs r = slot(s);
    Rigidbody* fist = r.left ? leftFistBody : rightFistBody;
    if (!r.exhausted && fist && parts[Part::Root])
        fist->addForce(parts[Part::Root]->transform().forward() * punchForce,
                       ForceMode::VelocityChange);
    newPress = false;
}

// Single-player: set 2's fists drive this fighter crosswise (its right fist the left arm).
void PlayerFighter::armStartsPlayer1Single() {
    if (!inPunchLeft1 && (keyHeld(punchLeft1) || attackL1 || keyHeld(punchRight2) || attackR2))
        startSlot(L1);
    if (keyPressed(punchLeft1) || firstattackL1 || keyPressed(punchRight2) || firstattackR2) {
        // The crosswise press is used up with the fighter's own, so one press gives one impulse.
        firstattackR2 = false;
        punchImpulse(L1, firstattackL1);
    }
    if (!inPunchRight1 && (keyHeld(punchRight1) || attackR1 || keyHeld(punchLeft2) || attackL2))
        startSlot(R1);
    if (keyPressed(punchRight1) || firstattackR1 || keyPressed(punchLeft2) || firstattackL2) {
        firstattackL2 = false;
        punchImpulse(R1, firstattackR1);
    }
}

void PlayerFighter::armStartsPlayer1Double() {
    if ((!inPunchLeft1 && keyHeld(punchLeft1)) || attackL1) startSlot(L1);
    if (keyPressed(punchLeft1) || firstattackL1) punchImpulse(L1, firstattackL1);
    if ((!inPunchRight1 && keyHeld(punchRight1)) || attackR1) startSlot(R1);
    if (keyPressed(punchRight1) || firstattackR1) punchImpulse(R1, firstattackR1);
}

void PlayerFighter::armStartsPlayer2() {
    if ((!inPunchLeft2 && keyHeld(punchLeft2)) || attackL2) startSlot(L2);
    if (keyPressed(punchLeft2) || firstattackL2) punchImpulse(L2, firstattackL2);
    if ((!inPunchRight2 && keyHeld(punchRight2)) || attackR2) startSlot(R2);
    if (keyPressed(punchRight2) || firstattackR2) punchImpulse(R2, firstattackR2);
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
