#include "fighter/BrukoController.hpp"

#include "frontend/menuControl.hpp"
#include "match/gamecontrol.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Camera.hpp"

namespace rs {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

JointDrive preset(float spring) {
    return JointDrive{spring, 0, kInf};
}

}  // namespace

BrukoController::BrukoController() = default;

void BrukoController::awake() {
    gamecontrol = scene().findObjectOfType<rs::gamecontrol>();
    if (menubool) menuControl = scene().findObjectOfType<rs::menuControl>();
    PlayerSetup();
}

void BrukoController::PlayerSetup() {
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

void BrukoController::update() {
    energyStep();
    if (startBool) moveInput();
    if (startBool) {
        if (useControls && canPunch) PlayerPunch();
        armReset();
    }
    if (balanced && useStepPrediction) StepPrediction();
    CenterOfMass();
}

void BrukoController::fixedUpdate() {
    if (startBool) placeMedianCollider();
    MassForce();
    if (playerint == 1)
        Walking1();
    else if (playerint == 2)
        Walking2();
    if (useControls) ResetPlayerPose();
}

bool BrukoController::keyHeld(const std::string& k) const {
    return input().getKey(k);
}

bool BrukoController::keyPressed(const std::string& k) const {
    return input().getKeyDown(k);
}

// Press handlers: flags only. A press-up never clears a pending new press.
void BrukoController::attackL1PressDown() {
    firstattackL1 = attackL1 = true;
}
void BrukoController::attackL1PressUp() {
    attackL1 = false;
}
void BrukoController::attackR1PressDown() {
    firstattackR1 = attackR1 = true;
}
void BrukoController::attackR1PressUp() {
    attackR1 = false;
}
void BrukoController::attackL2PressDown() {
    firstattackL2 = attackL2 = true;
}
void BrukoController::attackL2PressUp() {
    attackL2 = false;
}
void BrukoController::attackR2PressDown() {
    firstattackR2 = attackR2 = true;
}
void BrukoController::attackR2PressUp() {
    attackR2 = false;
}
void BrukoController::left1PressDown() {
    left1 = true;
}
void BrukoController::left1PressUp() {
    left1 = false;
}
void BrukoController::right1PressDown() {
    right1 = true;
}
void BrukoController::right1PressUp() {
    right1 = false;
}
void BrukoController::left2PressDown() {
    left2 = true;
}
void BrukoController::left2PressUp() {
    left2 = false;
}
void BrukoController::right2PressDown() {
    right2 = true;
}
void BrukoController::right2PressUp() {
    right2 = false;
}

}  // namespace rs
