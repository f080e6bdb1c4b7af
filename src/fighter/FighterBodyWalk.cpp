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
    if (!parts[Part::Head] || !parts[Part::RightFoot] || !parts[Part::LeftFoot]) return;
    float h = parts[Part::Head]->transform().position().x;
    float r = parts[Part::RightFoot]->transform().position().x;
    float l = parts[Part::LeftFoot]->transform().position().x;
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
    if (!parts[Part::RightFoot] || !parts[Part::LeftFoot]) return;
    Vector3 rf = parts[Part::RightFoot]->transform().position(),
            lf = parts[Part::LeftFoot]->transform().position();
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
        footImpulse(bodies[Part::RightFoot], dt);
        if (WalkForward) {
            raise(joints[Part::UpperRightLeg], 0.09f);
            raise(joints[Part::LowerRightLeg], -0.09f * 2);
            raise(joints[Part::UpperLeftLeg], -0.12f * 0.5f);
        }
        if (WalkBackward) {
            raise(joints[Part::LowerRightLeg], -0.08f * 2);
            raise(joints[Part::UpperLeftLeg], 0.02f * 0.5f);
        }
        if (Step_R_timer > StepDuration) {
            Step_R_timer = 0;
            StepRight = false;
            if (WalkForward || WalkBackward) StepLeft = true;
        }
    } else {
        if (joints[Part::UpperRightLeg])
            joints[Part::UpperRightLeg]->setTargetRotation(
                Quaternion::lerp(joints[Part::UpperRightLeg]->targetRotation(),
                                 restTargets[Part::UpperRightLeg], 8 * dt));
        if (joints[Part::LowerRightLeg])
            joints[Part::LowerRightLeg]->setTargetRotation(
                Quaternion::lerp(joints[Part::LowerRightLeg]->targetRotation(),
                                 restTargets[Part::LowerRightLeg], 17 * dt));
        footImpulse(bodies[Part::RightFoot], dt);
    }
}

void FighterBody::stepLeftLeg(float dt) {
    if (StepLeft) {
        Step_L_timer += dt;
        footImpulse(bodies[Part::LeftFoot], dt);
        if (WalkForward) {
            raise(joints[Part::UpperLeftLeg], 0.09f);
            raise(joints[Part::LowerLeftLeg], -0.09f * 2);
            raise(joints[Part::UpperRightLeg], -0.12f * 0.5f);
        }
        if (WalkBackward) {
            raise(joints[Part::LowerLeftLeg], -0.08f * 2);
            raise(joints[Part::UpperRightLeg], 0.02f * 0.5f);
        }
        if (Step_L_timer > StepDuration) {
            Step_L_timer = 0;
            StepLeft = false;
            if (WalkForward || WalkBackward) StepRight = true;
        }
    } else {
        if (joints[Part::UpperLeftLeg])
            joints[Part::UpperLeftLeg]->setTargetRotation(
                Quaternion::lerp(joints[Part::UpperLeftLeg]->targetRotation(),
                                 restTargets[Part::UpperLeftLeg], 7 * dt));
        if (joints[Part::LowerLeftLeg])
            joints[Part::LowerLeftLeg]->setTargetRotation(
                Quaternion::lerp(joints[Part::LowerLeftLeg]->targetRotation(),
                                 restTargets[Part::LowerLeftLeg], 18 * dt));
        footImpulse(bodies[Part::LeftFoot], dt);
    }
}

}  // namespace rs
