// Set-up, mass force, centre of mass, knock-out, recovery drives, trigger mode and poses.
#include "fighter/FighterBody.hpp"

#include <limits>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Layers.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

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

void FighterBody::PlayerSetup() {
    cam = Camera::main(scene());
    BalanceOn = preset(balanceStrength);
    PoseOn = preset(limbStrength);
    ArmPoseoff = preset(armStrength);
    CoreStiffness = preset(coreStrength);
    ReachStiffness = preset(armReachStiffness);
    DriveOff = preset(25);

    Bruko_Parts = {Root,         Body,         Head,          UpperRightArm, LowerRightArm,
                   UpperLeftArm, LowerLeftArm, UpperRightLeg, LowerRightLeg, UpperLeftLeg,
                   LowerLeftLeg, RightFoot,    LeftFoot};
    BodyJoint** joints[13] = {&joint0, &joint1, &joint2, &joint3,  &joint4,  &joint5, &joint6,
                              &joint7, &joint8, &joint9, &joint10, &joint11, &joint12};
    for (size_t i = 0; i < 13; ++i)
        *joints[i] = Bruko_Parts[i] ? Bruko_Parts[i]->getComponent<BodyJoint>() : nullptr;

    Quaternion* rest[10] = {&BodyTarget,          &HeadTarget,          &UpperRightArmTarget,
                            &LowerRightArmTarget, &UpperLeftArmTarget,  &LowerLeftArmTarget,
                            &UpperRightLegTarget, &LowerRightLegTarget, &UpperLeftLegTarget,
                            &LowerLeftLegTarget};
    for (size_t i = 0; i < 10; ++i)
        if (BodyJoint* j = *joints[i + 1]) *rest[i] = j->targetRotation();

    auto body = [this](size_t i) {
        return Bruko_Parts[i] ? Bruko_Parts[i]->getComponent<Rigidbody>() : nullptr;
    };
    rigid0 = body(0);
    bodyRigid = body(1);
    headRigid = body(2);
    Rigidbody** limbs[10] = {&rigid3, &rigid4, &rigid5,  &rigid6,  &rigid7,
                             &rigid8, &rigid9, &rigid10, &rigid11, &rigid12};
    for (size_t i = 0; i < 10; ++i) *limbs[i] = body(i + 3);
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
    if (!bodyRigid || !forceTransform) return;
    bodyRigid->addForce(forceTransform->forward() * (sign * force), ForceMode::Impulse);
}

void FighterBody::MassForce() {
    if (rigid0) rigid0->addForce(Vector3::up() * massforce, ForceMode::Force);
}

// Only x, the axis along which the fighters face each other, follows the feet.
void FighterBody::placeMedianCollider() {
    if (!plColider || !RightFoot || !LeftFoot) return;
    Vector3 p = plColider->position();
    p.x = 0.5f * RightFoot->transform().position().x + 0.5f * LeftFoot->transform().position().x;
    plColider->setPosition(p);
    medianPos = p;
}

void FighterBody::CenterOfMass() {
    Rigidbody* bodies[13] = {rigid0, bodyRigid, headRigid, rigid3,  rigid4,  rigid5, rigid6,
                             rigid7, rigid8,    rigid9,    rigid10, rigid11, rigid12};
    Vector3 sum;
    float mass = 0;
    for (size_t i = 0; i < 13 && i < Bruko_Parts.size(); ++i) {
        if (!bodies[i] || !Bruko_Parts[i]) continue;
        sum += Bruko_Parts[i]->transform().position() * bodies[i]->mass();
        mass += bodies[i]->mass();
    }
    if (mass <= 0) return;
    CenterOfMassPoint = sum / mass;
    if (COMP) COMP->setPosition(CenterOfMassPoint);
}

void FighterBody::ActivateRagdoll() {
    isRagdoll = true;
    balanced = false;
    applyDrive(joint0, DriveOff);
    applyDrive(joint2, DriveOff);
    if (!reachRightAxisUsed) {
        applyDrive(joint3, DriveOff);
        applyDrive(joint4, DriveOff);
    }
    for (BodyJoint* j : {joint7, joint8, joint9, joint10, joint11, joint12})
        applyDrive(j, DriveOff);
}

void FighterBody::restoreDrives(bool restoreLeftArm) {
    isRagdoll = false;
    balanced = true;
    applyDrive(joint0, BalanceOn);
    applyDrive(joint2, PoseOn);
    if (!reachRightAxisUsed) {
        applyDrive(joint3, ArmPoseoff);
        applyDrive(joint4, ArmPoseoff);
    }
    if (restoreLeftArm && !reachLeftAxisUsed) {
        applyDrive(joint5, PoseOn);
        applyDrive(joint6, PoseOn);
    }
    for (BodyJoint* j : {joint7, joint8, joint9, joint10, joint11, joint12}) applyDrive(j, PoseOn);
    ResetPose = true;
}

void FighterBody::resetPose(bool resetLeftArm) {
    if (!ResetPose) return;
    if (joint1) joint1->setTargetRotation(BodyTarget);
    if (joint3) joint3->setTargetRotation(UpperRightArmTarget);
    if (joint4) joint4->setTargetRotation(LowerRightArmTarget);
    if (resetLeftArm) {
        if (joint5) joint5->setTargetRotation(UpperLeftArmTarget);
        if (joint6) joint6->setTargetRotation(LowerLeftArmTarget);
    }
    MouseYAxisArms = 0;
    ResetPose = false;
}

// The feet keep solid colliders and change layer instead.
void FighterBody::setTriggerMode(bool trigger, const char* footLayer) {
    GameObject* parts[13] = {Root,          Body,         Head,         UpperRightArm,
                             LowerRightArm, UpperLeftArm, LowerLeftArm, UpperRightLeg,
                             LowerRightLeg, UpperLeftLeg, LowerLeftLeg, body_2,
                             body_4};
    for (GameObject* p : parts)
        if (p)
            if (auto* c = p->getComponent<Collider>()) c->setTrigger(trigger);
    if (RightHandCol) RightHandCol->setTrigger(trigger);
    if (LeftHandCol) LeftHandCol->setTrigger(trigger);
    int layer = Layers::nameToLayer(footLayer);
    if (RightFoot) RightFoot->layer = layer;
    if (LeftFoot) LeftFoot->layer = layer;
}

void FighterBody::setTriggersOff() {
    setTriggerMode(false, "Player_1");
}

void FighterBody::armsRestored() {
    if (reachRightAxisUsed) return;
    applyDrive(joint3, ArmPoseoff);
    applyDrive(joint4, ArmPoseoff);
    applyDrive(joint5, PoseOn);
    applyDrive(joint6, PoseOn);
}

// Poses as listed, unnormalised; the left arm mirrors x and z.
Quaternion FighterBody::punchPoseUpper(bool left) {
    return left ? Quaternion(-0.74f, 0.04f, 0, 1) : Quaternion(0.74f, 0.04f, 0, 1);
}
Quaternion FighterBody::punchPoseLower(bool left) {
    return left ? Quaternion(-0.2f, 0, 0, 1) : Quaternion(0.2f, 0, 0, 1);
}
Quaternion FighterBody::guardPoseUpper(bool left) const {
    return left ? Quaternion(-joint1x, joint1y, -joint1z, joint1j)
                : Quaternion(joint1x, joint1y, joint1z, joint1j);
}
Quaternion FighterBody::guardPoseLower(bool left) const {
    return left ? Quaternion(-joint2x, joint2y, -joint2z, joint2j)
                : Quaternion(joint2x, joint2y, joint2z, joint2j);
}

}  // namespace rs
