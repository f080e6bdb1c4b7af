#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "fighter/CommandTap.hpp"
#include "fighter/MatchLink.hpp"
#include "fighter/Part.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/JointDrive.hpp"

namespace rs {

class AudioSource;
class BodyJoint;
class Camera;
class Collider;
class GameObject;
class HandContact;
class Rigidbody;
class Transform;

// The fields both fighters share (rig links, drive presets, walking state, sounds,
// settings). A plain copyable block, so a prefab can hand a built rig to another fighter
// component.
struct FighterBodyFields {
    // Links ------------------------------------------------------------------------
    MatchLink* match = nullptr;
    // Where the fighter's command passes each frame (none: the live command stands).
    CommandTap* commandTap = nullptr;
    HandContact* rightHandContact = nullptr;
    HandContact* leftHandContact = nullptr;

    // Control flags -------------------------------------------------------------------
    bool left1 = false, right1 = false, left2 = false, right2 = false;
    bool fighting = false;
    int32_t controlSet = 0;
    bool useControls = true;
    bool canPunch = true;
    bool useStepPrediction = true;

    // Punch energy of control set 2 -----------------------------------------------------
    float secondSetPunchEnergyLimit = 10;
    float secondSetPunchEnergy = 0;
    bool secondSetExhausted = false;

    // Arm pose and timing ------------------------------------------------------------------
    float slerpTime = 0;
    float armResetTime = 0;
    float joint1x = -0.62f, joint1y = 0.51f, joint1z = 0.02f, joint1j = 1;
    float joint2x = 1.31f, joint2y = 0.5f, joint2z = -0.5f, joint2j = 1;

    // Body rig: the thirteen parts, their bodies and joints, and two further torso
    // colliders that the trigger mode switches with them.
    PartTable<GameObject*> parts;
    PartTable<Rigidbody*> bodies;
    PartTable<BodyJoint*> joints;
    GameObject* chestCollider = nullptr;
    GameObject* bellyCollider = nullptr;
    Rigidbody* rightFistBody = nullptr;
    Rigidbody* leftFistBody = nullptr;
    Collider* rightFistCollider = nullptr;
    Collider* leftFistCollider = nullptr;
    Transform* centreOfMassMarker = nullptr;
    Transform* medianCollider = nullptr;
    Vector3 medianPos;
    Vector3 centreOfMass;
    Transform* forceTransform = nullptr;
    float force = 0;
    float massforce = 0;

    // Each joint's target as the scene built it, captured at set-up.
    PartTable<Quaternion> restTargets;

    // Drive presets.
    JointDrive balanceDrive, poseDrive, armDrive, coreDrive, reachDrive, limpDrive;

    // Strength and walking settings -----------------------------------------------------
    float balanceStrength = 5000;
    float coreStrength = 1500;
    float limbStrength = 500;
    float armStrength = 500;
    float armReachStiffness = 2000;
    float stepDuration = 0.2f;
    float stepHeight = 1.7f;
    float footDownForce = 25;
    float punchForce = 15;
    float rightStepTime = 0, leftStepTime = 0;
    bool steppingRight = false, steppingLeft = false, walkingForward = false,
         walkingBackward = false;
    bool rightLegLatched = false, leftLegLatched = false;
    bool balanced = true;
    bool isRagdoll = false;
    bool poseResetPending = false;
    bool isKeyDown = false;
    bool reachLeftAxisUsed = false, reachRightAxisUsed = false;
    float MouseYAxisArms = 0;

    // Sounds.
    AudioSource* swingSource = nullptr;
    std::vector<AudioClipPtr> swingClips;
    AudioSource* energySource = nullptr;
    AudioClipPtr energyLow, energyOk;
    AudioSource* hitSource = nullptr;
    std::vector<AudioClipPtr> hitClips;
    std::vector<AudioClipPtr> Impacts;
    AudioSource* moveSource = nullptr;
    std::vector<AudioClipPtr> moveClips;
};

// What the player fighter and the bot fighter share: the thirteen-part rig and its tables,
// the drive presets, mass force, centre of mass, median collider, step prediction and leg
// cycle, knock-out, trigger mode and the move handlers of control set 2. The two fighters
// differ in their inputs and arms (PlayerFighter, BotFighter).
class FighterBody : public Component, public FighterBodyFields {
public:
    // Control set 1 is Red's; set 2 is Blue's, the second player's or the bot's.
    Side side() const { return controlSet == 2 ? Side::Blue : Side::Red; }

    // Move handlers of control set 2 (flags only; the next frame's work acts on them).
    void left2PressDown();
    void left2PressUp();
    void right2PressDown();
    void right2PressUp();

    void applyMassForce();
    // The body joint and the left arm keep their drives: the fighter falls guarding.
    void activateRagdoll();
    void setTriggersOff();

protected:
    FighterBody() = default;

    // The live command through the tap.
    FighterCommand tapped(const FighterCommand& live) {
        return commandTap ? commandTap->pass(side(), live) : live;
    }

    void setUpRig();
    void moveImpulse(float sign);
    void predictSteps();
    void legCycle();
    void mirroredLegCycle();
    void placeMedianCollider();
    void updateCentreOfMass();
    // Restores the standing drives; the left arm only when restoreLeftArm.
    void restoreDrives(bool restoreLeftArm);
    // Rest targets back on the body and right arm, and the left arm when resetLeftArm.
    void resetPose(bool resetLeftArm);
    // Trigger mode on (the feet move to footLayer) or off.
    void setTriggerMode(bool trigger, const char* footLayer);
    void armsRestored();

    static Quaternion punchPoseUpper(bool left);
    static Quaternion punchPoseLower(bool left);
    Quaternion guardPoseUpper(bool left) const;
    Quaternion guardPoseLower(bool left) const;
    static void turnToward(BodyJoint* j, const Quaternion& pose, float f);
    static void applyDrive(BodyJoint* j, const JointDrive& d);

private:
    void walkingCycle(bool mirrored);
    void firstStepChoice(bool mirrored);
    struct Leg;
    static const Leg kRightLeg, kLeftLeg;
    // The raises of a stepping leg are sized for physics steps of this length.
    static constexpr float kRaiseStep = 0.02f;
    void stepLeg(const Leg& leg, float dt);
    void raise(BodyJoint* j, float k);
    void footImpulse(Rigidbody* foot, float dt);
};

}  // namespace rs
