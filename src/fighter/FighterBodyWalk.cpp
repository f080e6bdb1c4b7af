// Step prediction and the leg cycle.
#include "fighter/FighterBody.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

void FighterBody::StepPrediction() {
    if (!WalkForward && !WalkBackward) {
        StepRight = StepLeft = Alert_Leg_Right = Alert_Leg_Left = false;
        Step_R_timer = Step_L_timer = 0;
    }
    if (playerint != 1 && playerint != 2) return;
    if (Bruko_Parts.size() < 13 || !Bruko_Parts[2] || !Bruko_Parts[11] || !Bruko_Parts[12]) return;
    float h = Bruko_Parts[2]->transform().position().x;
    float r = Bruko_Parts[11]->transform().position().x;
    float l = Bruko_Parts[12]->transform().position().x;
    bool behind = h < r && h < l;
    bool ahead = h > r && h > l;
    if (playerint == 1) {
        if (behind)
            WalkBackward = true;
        else if (!isKeyDown)
            WalkBackward = false;
        if (ahead)
            WalkForward = true;
        else if (!isKeyDown)
            WalkForward = false;
    } else {
        if (ahead)
            WalkBackward = true;
        else if (!isKeyDown)
            WalkBackward = false;
        if (behind)
            WalkForward = true;
        else if (!isKeyDown)
            WalkForward = false;
    }
}

void FighterBody::Walking1() {
    walkingCycle(false);
}

void FighterBody::Walking2() {
    walkingCycle(true);
}

void FighterBody::walkingCycle(bool mirrored) {
    float dt = time().fixedDeltaTime;
    firstStepChoice(mirrored);
    stepRightLeg(dt);
    stepLeftLeg(dt);
}

// The first step of a walking spell; the latches keep it to one choice per spell.
void FighterBody::firstStepChoice(bool mirrored) {
    if (!RightFoot || !LeftFoot) return;
    Vector3 rf = RightFoot->transform().position(), lf = LeftFoot->transform().position();
    auto choose = [this](bool rightFirst, bool leftFirst) {
        if (rightFirst && !StepLeft && !Alert_Leg_Right)
            StepRight = Alert_Leg_Right = Alert_Leg_Left = true;
        if (leftFirst && !StepRight && !Alert_Leg_Left)
            StepLeft = Alert_Leg_Right = Alert_Leg_Left = true;
    };
    // Forward compares along the line between the fighters, backward across it.
    if (WalkForward)
        choose(mirrored ? rf.x > lf.x : rf.x < lf.x, mirrored ? rf.x < lf.x : rf.x > lf.x);
    if (WalkBackward)
        choose(mirrored ? rf.z < lf.z : rf.z > lf.z, mirrored ? rf.z > lf.z : rf.z < lf.z);
}

// Adds k x StepHeight to the target's x, unnormalised.
void FighterBody::raise(BodyJoint* j, float k) {
    if (!j) return;
    Quaternion q = j->targetRotation();
    q.x += k * StepHeight;
    j->setTargetRotation(q);
}

void FighterBody::footImpulse(Rigidbody* foot, float dt) {
    if (foot) foot->addForce(-(Vector3::up() * FeetMountForce * dt), ForceMode::Impulse);
}

void FighterBody::stepRightLeg(float dt) {
    if (StepRight) {
        Step_R_timer += dt;
        footImpulse(rigid11, dt);
        if (WalkForward) {
            raise(joint7, 0.09f);
            raise(joint8, -0.09f * 2);
            raise(joint9, -0.12f * 0.5f);
        }
        if (WalkBackward) {
            raise(joint8, -0.08f * 2);
            raise(joint9, 0.02f * 0.5f);
        }
        if (Step_R_timer > StepDuration) {
            Step_R_timer = 0;
            StepRight = false;
            if (WalkForward || WalkBackward) StepLeft = true;
        }
    } else {
        if (joint7)
            joint7->setTargetRotation(
                Quaternion::lerp(joint7->targetRotation(), UpperRightLegTarget, 8 * dt));
        if (joint8)
            joint8->setTargetRotation(
                Quaternion::lerp(joint8->targetRotation(), LowerRightLegTarget, 17 * dt));
        footImpulse(rigid11, dt);
    }
}

void FighterBody::stepLeftLeg(float dt) {
    if (StepLeft) {
        Step_L_timer += dt;
        footImpulse(rigid12, dt);
        if (WalkForward) {
            raise(joint9, 0.09f);
            raise(joint10, -0.09f * 2);
            raise(joint7, -0.12f * 0.5f);
        }
        if (WalkBackward) {
            raise(joint10, -0.08f * 2);
            raise(joint7, 0.02f * 0.5f);
        }
        if (Step_L_timer > StepDuration) {
            Step_L_timer = 0;
            StepLeft = false;
            if (WalkForward || WalkBackward) StepRight = true;
        }
    } else {
        if (joint9)
            joint9->setTargetRotation(
                Quaternion::lerp(joint9->targetRotation(), UpperLeftLegTarget, 7 * dt));
        if (joint10)
            joint10->setTargetRotation(
                Quaternion::lerp(joint10->targetRotation(), LowerLeftLegTarget, 18 * dt));
        footImpulse(rigid12, dt);
    }
}

}  // namespace rs
