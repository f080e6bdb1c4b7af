// Set-up, mass force, centre of mass, knock-out, recovery drives, trigger mode and poses.
#include "fighter/FighterBody.hpp"

#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Layers.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Presets share the zero and the infinite value and differ in spring alone, so spring is what
// separates a stiff joint from a limp one.
JointDrive preset(float spring) {
    return JointDrive{spring, 0, kInf};
}

}  // namespace

void FighterBody::turnToward(BodyJoint* j, const Quaternion& pose, float f) {
    if (j) j->setTargetRotation(Quaternion::slerp(j->targetRotation(), pose, f));
}

void FighterBody::applyDrive(BodyJoint* j, const JointDrive& d) {
    if (j) j->setDrives(d);
}

// Strengths are read here once; changing one later leaves the presets as they are. Must run before
// anything turns a joint, since the current targets are stored as the rest pose.
void FighterBody::setUpRig() {
    balanceDrive = preset(balanceStrength);
    poseDrive = preset(limbStrength);
    armDrive = preset(armStrength);
    coreDrive = preset(coreStrength);
    reachDrive = preset(armReachStiffness);
    limpDrive = preset(25);

    // Missing objects or components leave null entries, which the methods below test for.
    for (Part p : kAllParts) {
        GameObject* obj = parts[p];
        joints[p] = obj ? obj->getComponent<BodyJoint>() : nullptr;
        bodies[p] = obj ? obj->getComponent<Rigidbody>() : nullptr;
        if (p != Part::Root && p != Part::RightFoot && p != Part::LeftFoot && joints[p])
            restTargets[p] = joints[p]->targetRotation();
    }
}

void FighterBody::left2PressDown() {
    left2 = true;
}
void FighterBody::left2PressUp() {
    left2 = false;
}
void FighterBody::right2PressDown() {
    right2 = true;
}
void FighterBody::right2PressUp() {
    right2 = false;
}

void FighterBody::moveImpulse(float sign) {
    if (!bodies[Part::Body] || !forceTransform) return;
    // sign is -1 for back and 1 for forward: a force of 10 with -1 gives an impulse of 10 against
    // the facing direction. Each call adds a full impulse, so the caller sets the rate.
    bodies[Part::Body]->addForce(forceTransform->forward() * (sign * force), ForceMode::Impulse);
}

void FighterBody::applyMassForce() {
    // ForceMode::Force acts over one physics step, so the lift lasts only while this is called
    // every step.
    if (bodies[Part::Root])
        bodies[Part::Root]->addForce(Vector3::up() * massforce, ForceMode::Force);
}

// Only x, the axis along which the fighters face each other, follows the feet.
void FighterBody::placeMedianCollider() {
    if (!medianCollider || !parts[Part::RightFoot] || !parts[Part::LeftFoot]) return;
    Vector3 p = medianCollider->position();
    p.x = 0.5f * parts[Part::RightFoot]->transform().position().x +
          0.5f * parts[Part::LeftFoot]->transform().position().x;
    medianCollider->setPosition(p);
    medianPos = p;
}

// Mass-weighted mean of the part positions: mass 3 at x = 0 and mass 1 at x = 4 give (0 + 4) / 4 =
// 1. A part without a body counts in neither sum.
void FighterBody::updateCentreOfMass() {
    Vector3 sum;
    float mass = 0;
    for (Part p : kAllParts) {
        if (!bodies[p] || !parts[p]) continue;
        sum += parts[p]->transform().position() * bodies[p]->mass();
        mass += bodies[p]->mass();
    }
    // With no mass the last centre stays, and a division by zero is avoided.
    if (mass <= 0) return;
    centreOfMass = sum / mass;
    if (centreOfMassMarker) centreOfMassMarker->setPosition(centreOfMass);
}

// Weakens drives without touching targets; clearing balanced also stops the step prediction in
// update.
void FighterBody::activateRagdoll() {
    isRagdoll = true;
    balanced = false;
    applyDrive(joints[Part::Root], limpDrive);
    applyDrive(joints[Part::Head], limpDrive);
    if (!reachRightAxisUsed) {
        applyDrive(joints[Part::UpperRightArm], limpDrive);
        applyDrive(joints[Part::LowerRightArm], limpDrive);
    }
    for (Part p : kLegParts) applyDrive(joints[p], limpDrive);
}

// Drives return at once, targets only when resetPose finds the pending flag on a later physics
// step.
void FighterBody::restoreDrives(bool restoreLeftArm) {
    isRagdoll = false;
    balanced = true;
    applyDrive(joints[Part::Root], balanceDrive);
    applyDrive(joints[Part::Head], poseDrive);
    if (!reachRightAxisUsed) {
        applyDrive(joints[Part::UpperRightArm], armDrive);
        applyDrive(joints[Part::LowerRightArm], armDrive);
    }
    if (restoreLeftArm && !reachLeftAxisUsed) {
        applyDrive(joints[Part::UpperLeftArm], poseDrive);
        applyDrive(joints[Part::LowerLeftArm], poseDrive);
    }
    for (Part p : kLegParts) applyDrive(joints[p], poseDrive);
    poseResetPending = true;
}

// One-shot: fixedUpdate asks for it step after step, and without the flag it would keep
// overwriting the punch and guard targets.
void FighterBody::resetPose(bool resetLeftArm) {
    if (!poseResetPending) return;
    if (joints[Part::Body]) joints[Part::Body]->setTargetRotation(restTargets[Part::Body]);
    if (joints[Part::UpperRightArm])
        joints[Part::UpperRightArm]->setTargetRotation(restTargets[Part::UpperRightArm]);
    if (joints[Part::LowerRightArm])
        joints[Part::LowerRightArm]->setTargetRotation(restTargets[Part::LowerRightArm]);
    if (resetLeftArm) {
        if (joints[Part::UpperLeftArm])
            joints[Part::UpperLeftArm]->setTargetRotation(restTargets[Part::UpperLeftArm]);
        if (joints[Part::LowerLeftArm])
            joints[Part::LowerLeftArm]->setTargetRotation(restTargets[Part::LowerLeftArm]);
    }
    MouseYAxisArms = 0;
    poseResetPending = false;
}

// The feet keep solid colliders and change layer instead.
void FighterBody::setTriggerMode(bool trigger, const char* footLayer) {
    auto setTrigger = [trigger](GameObject* obj) {
        if (obj)
            if (auto* c = obj->getComponent<Collider>()) c->setTrigger(trigger);
    };
    for (Part p : kAllParts)
        if (p != Part::RightFoot && p != Part::LeftFoot) setTrigger(parts[p]);
    setTrigger(chestCollider);
    setTrigger(bellyCollider);
    if (rightFistCollider) rightFistCollider->setTrigger(trigger);
    if (leftFistCollider) leftFistCollider->setTrigger(trigger);
    int layer = Layers::nameToLayer(footLayer);
    if (parts[Part::RightFoot]) parts[Part::RightFoot]->layer = layer;
    if (parts[Part::LeftFoot]) parts[Part::LeftFoot]->layer = layer;
}

// Ends the trigger mode of either fighter: their foot layers differ while it is on, but both
// return to this one.
void FighterBody::setTriggersOff() {
    setTriggerMode(false, "Player_1");
}

// Touches drives alone: unlike restoreDrives it queues no pose reset, so the targets stay where
// the exhausted arms left them.
void FighterBody::armsRestored() {
    if (reachRightAxisUsed) return;
    applyDrive(joints[Part::UpperRightArm], armDrive);
    applyDrive(joints[Part::LowerRightArm], armDrive);
    applyDrive(joints[Part::UpperLeftArm], poseDrive);
    applyDrive(joints[Part::LowerLeftArm], poseDrive);
}

// Poses as listed, unnormalised; the left arm mirrors x and z.
Quaternion FighterBody::punchPoseUpper(bool left) {
    // Read as a rotation, 0.74 against a w of 1 is a turn of about 73 degrees, twice the
    // arctangent of 0.741.
    return left ? Quaternion(-0.74f, 0.04f, 0, 1) : Quaternion(0.74f, 0.04f, 0, 1);
}
Quaternion FighterBody::punchPoseLower(bool left) {
    return left ? Quaternion(-0.2f, 0, 0, 1) : Quaternion(0.2f, 0, 0, 1);
}
Quaternion FighterBody::guardPoseUpper(bool left) const {
    // With joint1x at -0.62 and joint1z at 0.02 the right arm gets x -0.62, z 0.02 and the left x
    // 0.62, z -0.02; y and joint1j are shared.
    return left ? Quaternion(-joint1x, joint1y, -joint1z, joint1j)
                : Quaternion(joint1x, joint1y, joint1z, joint1j);
}
Quaternion FighterBody::guardPoseLower(bool left) const {
    return left ? Quaternion(-joint2x, joint2y, -joint2z, joint2j)
                : Quaternion(joint2x, joint2y, joint2z, joint2j);
}

}  // namespace rs
