// Balance, centre of mass, knock-out and recovery, pose reset and trigger mode.
#include "fighter/BrukoController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Layers.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

void apply(BodyJoint* j, const JointDrive& d) {
    if (j) j->setDrives(d);
}

}  // namespace

void BrukoController::MassForce() {
    if (rigid0) rigid0->addForce(Vector3::up() * massforce, ForceMode::Force);
}

// Only x, the axis along which the fighters face each other, follows the feet.
void BrukoController::placeMedianCollider() {
    if (!plColider || !RightFoot || !LeftFoot) return;
    Vector3 p = plColider->position();
    p.x = 0.5f * RightFoot->transform().position().x + 0.5f * LeftFoot->transform().position().x;
    plColider->setPosition(p);
    medianPos = p;
}

void BrukoController::CenterOfMass() {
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

// The body joint and the left arm keep their drives: the fighter falls guarding.
void BrukoController::ActivateRagdoll() {
    isRagdoll = true;
    balanced = false;
    apply(joint0, DriveOff);
    apply(joint2, DriveOff);
    if (!reachRightAxisUsed) {
        apply(joint3, DriveOff);
        apply(joint4, DriveOff);
    }
    for (BodyJoint* j : {joint7, joint8, joint9, joint10, joint11, joint12}) apply(j, DriveOff);
}

void BrukoController::DeactivateRagdoll() {
    isRagdoll = false;
    balanced = true;
    apply(joint0, BalanceOn);
    apply(joint2, PoseOn);
    if (!reachRightAxisUsed) {
        apply(joint3, ArmPoseoff);
        apply(joint4, ArmPoseoff);
    }
    if (!reachLeftAxisUsed) {
        apply(joint5, PoseOn);
        apply(joint6, PoseOn);
    }
    for (BodyJoint* j : {joint7, joint8, joint9, joint10, joint11, joint12}) apply(j, PoseOn);
    ResetPose = true;
}

void BrukoController::ResetPlayerPose() {
    if (!ResetPose) return;
    if (joint1) joint1->setTargetRotation(BodyTarget);
    if (joint3) joint3->setTargetRotation(UpperRightArmTarget);
    if (joint4) joint4->setTargetRotation(LowerRightArmTarget);
    if (joint5) joint5->setTargetRotation(UpperLeftArmTarget);
    if (joint6) joint6->setTargetRotation(LowerLeftArmTarget);
    MouseYAxisArms = 0;
    ResetPose = false;
}

void BrukoController::setPartTriggers(bool trigger) {
    GameObject* parts[13] = {Root,          Body,         Head,         UpperRightArm,
                             LowerRightArm, UpperLeftArm, LowerLeftArm, UpperRightLeg,
                             LowerRightLeg, UpperLeftLeg, LowerLeftLeg, body_2,
                             body_4};
    for (GameObject* p : parts)
        if (p)
            if (auto* c = p->getComponent<Collider>()) c->setTrigger(trigger);
    if (RightHandCol) RightHandCol->setTrigger(trigger);
    if (LeftHandCol) LeftHandCol->setTrigger(trigger);
}

// The feet keep solid colliders and change layer instead.
void BrukoController::setTriggersOn() {
    setPartTriggers(true);
    int layer = Layers::nameToLayer("backforce");
    if (RightFoot) RightFoot->layer = layer;
    if (LeftFoot) LeftFoot->layer = layer;
}

void BrukoController::setTriggersOff() {
    setPartTriggers(false);
    int layer = Layers::nameToLayer("Player_1");
    if (RightFoot) RightFoot->layer = layer;
    if (LeftFoot) LeftFoot->layer = layer;
}

}  // namespace rs
