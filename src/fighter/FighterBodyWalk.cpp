// Step prediction and the leg cycle.
#include "fighter/FighterBody.hpp"

#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

void FighterBody::predictSteps() {
    if (!walkingForward && !walkingBackward) {
        steppingRight = steppingLeft = rightLegLatched = leftLegLatched = false;
        rightStepTime = leftStepTime = 0;
    }
    if (controlSet != 1 && controlSet != 2) return;
    if (!parts[Part::Head] || !parts[Part::RightFoot] || !parts[Part::LeftFoot]) return;
    float h = parts[Part::Head]->transform().position().x;
    float r = parts[Part::RightFoot]->transform().position().x;
    float l = parts[Part::LeftFoot]->transform().position().x;
    bool behind = h < r && h < l;
    bool ahead = h > r && h > l;
    if (controlSet == 1) {
        if (behind)
            walkingBackward = true;
        else if (!isKeyDown)
            walkingBackward = false;
        if (ahead)
            walkingForward = true;
        else if (!isKeyDown)
            walkingForward = false;
    } else {
        if (ahead)
            walkingBackward = true;
        else if (!isKeyDown)
            walkingBackward = false;
        if (behind)
            walkingForward = true;
        else if (!isKeyDown)
            walkingForward = false;
    }
}

void FighterBody::legCycle() {
    walkingCycle(false);
}

void FighterBody::mirroredLegCycle() {
    walkingCycle(true);
}

void FighterBody::walkingCycle(bool mirrored) {
    float dt = time().fixedDeltaTime;
    firstStepChoice(mirrored);
    stepLeg(kRightLeg, dt);
    stepLeg(kLeftLeg, dt);
}

// The first step of a walking spell; the latches keep it to one choice per spell.
void FighterBody::firstStepChoice(bool mirrored) {
    if (!parts[Part::RightFoot] || !parts[Part::LeftFoot]) return;
    Vector3 rf = parts[Part::RightFoot]->transform().position(),
            lf = parts[Part::LeftFoot]->transform().position();
    auto choose = [this](bool rightFirst, bool leftFirst) {
        if (rightFirst && !steppingLeft && !rightLegLatched)
            steppingRight = rightLegLatched = leftLegLatched = true;
        if (leftFirst && !steppingRight && !leftLegLatched)
            steppingLeft = rightLegLatched = leftLegLatched = true;
    };
    // Forward compares along the line between the fighters, backward across it.
    if (walkingForward)
        choose(mirrored ? rf.x > lf.x : rf.x < lf.x, mirrored ? rf.x < lf.x : rf.x > lf.x);
    if (walkingBackward)
        choose(mirrored ? rf.z < lf.z : rf.z > lf.z, mirrored ? rf.z > lf.z : rf.z < lf.z);
}

// Adds k x stepHeight to the target's x, unnormalised.
void FighterBody::raise(BodyJoint* j, float k) {
    if (!j) return;
    Quaternion q = j->targetRotation();
    q.x += k * stepHeight;
    j->setTargetRotation(q);
}

void FighterBody::footImpulse(Rigidbody* foot, float dt) {
    if (foot) foot->addForce(-(Vector3::up() * footDownForce * dt), ForceMode::Impulse);
}

// The two legs step in turn; each has its own return rates to the rest pose (the right
// leg's upper part comes back a little faster, its lower part a little slower).
struct FighterBody::Leg {
    bool FighterBody::*stepping;
    bool FighterBody::*otherStepping;
    float FighterBody::*timer;
    Part upper, lower, otherUpper, foot;
    float upperReturnRate, lowerReturnRate;
};

const FighterBody::Leg FighterBody::kRightLeg = {&FighterBody::steppingRight,
                                                 &FighterBody::steppingLeft,
                                                 &FighterBody::rightStepTime,
                                                 Part::UpperRightLeg,
                                                 Part::LowerRightLeg,
                                                 Part::UpperLeftLeg,
                                                 Part::RightFoot,
                                                 8,
                                                 17};
const FighterBody::Leg FighterBody::kLeftLeg = {&FighterBody::steppingLeft,
                                                &FighterBody::steppingRight,
                                                &FighterBody::leftStepTime,
                                                Part::UpperLeftLeg,
                                                Part::LowerLeftLeg,
                                                Part::UpperRightLeg,
                                                Part::LeftFoot,
                                                7,
                                                18};

void FighterBody::stepLeg(const Leg& leg, float dt) {
    Rigidbody* foot = bodies[leg.foot];
    if (this->*leg.stepping) {
        this->*leg.timer += dt;
        footImpulse(foot, dt);
        // Each step adds its share of the raise: the slowed time of a hit-stop or a slow
        // game speed takes more, shorter steps over a stride, and a fixed raise a step
        // would wind the targets far past the limits (the knee and foot then spun up
        // and tore the legs apart on the next full step).
        float share = dt / kRaiseStep;
        if (walkingForward) {
            raise(joints[leg.upper], 0.09f * share);
            raise(joints[leg.lower], -0.09f * 2 * share);
            raise(joints[leg.otherUpper], -0.12f * 0.5f * share);
        }
        if (walkingBackward) {
            raise(joints[leg.lower], -0.08f * 2 * share);
            raise(joints[leg.otherUpper], 0.02f * 0.5f * share);
        }
        if (this->*leg.timer > stepDuration) {
            this->*leg.timer = 0;
            this->*leg.stepping = false;
            if (walkingForward || walkingBackward) this->*leg.otherStepping = true;
        }
    } else {
        for (auto [part, rate] :
             {std::pair{leg.upper, leg.upperReturnRate}, std::pair{leg.lower, leg.lowerReturnRate}})
            if (BodyJoint* j = joints[part])
                j->setTargetRotation(
                    Quaternion::lerp(j->targetRotation(), restTargets[part], rate * dt));
        footImpulse(foot, dt);
    }
}

}  // namespace rs
