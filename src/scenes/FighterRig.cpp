/*
 * Assembles a fighter from tuning values: rigid bodies with colliders and meshes, held together by
 * sprung joints. makeFighter works outward from the root part to torso, head, arms and legs, since
 * a joint needs the body it connects to, and then enters the parts in the PlayerFighter's table
 * along with fists, markers, tuning and sounds. Positions are derived from one another so that
 * neighbouring parts meet at their joints at the start; a change to one length therefore moves
 * what is stacked on it.
 */
#include "scenes/FighterRig.hpp"

#include <cmath>
#include <string>

#include "fighter/FeetContact.hpp"
#include "fighter/HandContact.hpp"
#include "fighter/PlayerFighter.hpp"
#include "names/ObjectNames.hpp"
#include "names/TagNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/Effects.hpp"
#include "scenes/RigSettle.hpp"

namespace rs {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Carries what the parts of one fighter share. It holds references to the scene, tuning and root
// object, so it may not outlive the makeFighter call that creates it.
struct RigBuilder {
    Scene& s;
    const FighterTuning& t;
    GameObject& root;
    std::string prefix;
    Color kit, skin, glove;

    // A part as a direct child of the fighter root, posed in the rig's frame.
    GameObject& part(const std::string& name, const Vector3& pos, const Quaternion& rot,
                     float mass) {
        // Parts are siblings under the root object, not nested in one another: physics moves each
        // body, and the joints alone connect them.
        auto& o = s.createObject(name, &root.transform());
        o.layer = FightLayers::Player_1;
        o.transform().setLocalPosition(pos);
        o.transform().setLocalRotation(rot);
        auto& rb = o.addComponent<Rigidbody>();
        rb.setMass(mass);
        rb.setAngularDrag(0.05f);
        return o;
    }
    // length is the full height with both caps, along local y. The mesh is scaled by half of it
    // because the primitive is two units tall and one wide: length 1.2 and radius 0.2 give a scale
    // of 0.4, 0.6, 0.4.
    CapsuleCollider& capsule(GameObject& o, float length, float radius, const Color& c) {
        auto& col = o.addComponent<CapsuleCollider>();
        col.radius = radius;
        col.height = length;
        col.direction = 1;
        col.friction = t.friction;
        auto& mr = o.addComponent<MeshRenderer>(PrimitiveType::Capsule, c);
        mr.meshScale = Vector3(radius * 2, length * 0.5f, radius * 2);
        return col;
    }
    BoxCollider& box(GameObject& o, const Vector3& size, const Color& c) {
        auto& col = o.addComponent<BoxCollider>();
        col.size = size;
        col.friction = t.friction;
        o.addComponent<MeshRenderer>(PrimitiveType::Box, c).meshScale = size;
        return col;
    }
    // Anchor and axes are in the local frame of the part that carries the joint. Without a partner
    // body the joint holds the part against the world, which is how the root part is attached.
    BodyJoint& joint(GameObject& o, GameObject* to, const Vector3& anchor, const Vector3& axis,
                     const Vector3& secondary, float spring) {
        auto& j = o.addComponent<BodyJoint>();
        j.connectedBody = to ? to->getComponent<Rigidbody>() : nullptr;
        j.anchor = anchor;
        j.axis = axis;
        j.secondaryAxis = secondary;
        j.setDrives(JointDrive{spring, 0, kInf});
        return j;
    }
    // Twist takes separate signed ends, while each swing takes one value. The arm joints are not
    // passed through here, so they keep the limits a new BodyJoint has.
    static void limits(BodyJoint& j, float low, float high, float s1, float s2) {
        j.lowTwistLimit = low;
        j.highTwistLimit = high;
        j.swing1Limit = s1;
        j.swing2Limit = s2;
    }
};

// Mirrors a right-arm direction or frame onto the left arm (x flips). Flipping the frame's
// y axis as well keeps it a rotation, and then the game's mirrored quaternions (x and z
// negated) give the mirrored motion.
Vector3 mirror(const Vector3& v) {
    return {-v.x, v.y, v.z};
}

// bodyRot poses the arm part in the rig's frame; axis and secondary are the joint's axes as seen
// from inside that turned part.
struct ArmFrame {
    Quaternion bodyRot;
    Vector3 axis, secondary;
};

ArmFrame armFrame(const Vector3& restDir, const Quaternion& frame, bool left) {
    Vector3 dir = left ? mirror(restDir) : restDir;
    Vector3 x = frame * Vector3::right(), y = frame * Vector3::up();
    if (left) {
        x = mirror(x);
        // With an identity frame the left arm gets x (-1,0,0) and y (0,-1,0), whose cross product
        // is still (0,0,1). Flipping x alone would give (0,0,-1), a reflection that no quaternion
        // can express.
        y = -mirror(y);
    }
    ArmFrame f;
    // The arm's capsule lies along its local -y.
    f.bodyRot = Quaternion::fromToRotation(Vector3::down(), dir.normalized());
    // x and y are still in the rig's frame. Undoing the arm's own turn makes them local, so that
    // once the part is posed they point along the intended directions again.
    Quaternion inv = f.bodyRot.inverse();
    f.axis = inv * x;
    f.secondary = inv * y;
    return f;
}

}  // namespace

void holdOnFightLine(BodyJoint& rootJoint, const FighterTuning& t) {
    // The joint's x axis is the rig's right, across the fight line once the rig is turned.
    rootJoint.axis = Vector3(1, 0, 0);
    // The root part may travel, but along the joint's x axis only within fightLineSlack. After the
    // rig's 90 degree turn that axis lies along world z, while forward runs along world x toward
    // the opponent, so walking stays free.
    rootJoint.linearFree = true;
    rootJoint.linearXLimit = t.fightLineSlack;
}

// Takes the joints as they are now, so it must run after the arms are jointed. Null arms are
// skipped.
void addGuardRaise(GameObject& fighterRoot, std::initializer_list<GameObject*> arms,
                   const FighterTuning& t) {
    auto& settle = fighterRoot.addComponent<RigSettle>();
    settle.raiseTime = t.guardRaiseTime;
    for (GameObject* a : arms)
        if (a) settle.joints.push_back(a->getComponent<BodyJoint>());
}

// position is the floor point below the hips: heights are counted up from it and the soles start
// at its level. The object created here gets no rigid body of its own; the part named "Root" does.
PlayerFighter& makeFighter(Scene& s, FighterSide side, const Vector3& position,
                           const FighterTuning& t) {
    bool red = side == FighterSide::Red;
    auto& rootObj = s.createObject(red ? "Bruko_P1" : "Bruko_P2");
    Quaternion yaw = Quaternion::euler(0, red ? 90.0f : -90.0f, 0);
    rootObj.transform().setPosition(position);
    rootObj.transform().setRotation(yaw);
    RigBuilder b{s,
                 t,
                 rootObj,
                 red ? "Red" : "Blue",
                 red ? Color(0.75f, 0.08f, 0.07f) : Color(0.08f, 0.16f, 0.72f),
                 Color(0.86f, 0.63f, 0.48f),
                 red ? Color(0.9f, 0.12f, 0.1f) : Color(0.12f, 0.25f, 0.95f)};
    // Comes before the limbs because the arms read their joint targets from it and the fists and
    // feet keep its address.
    auto& f = rootObj.addComponent<PlayerFighter>();
    f.controlSet = red ? 1 : 2;

    // Legs and feet: straight down, swinging about -x.
    const Vector3 legAxis(-1, 0, 0), up(0, 1, 0);
    float footTop = t.footSize.y;
    // Tilted legs of the stance reach a little less high than straight ones.
    float legLength = t.upperLegLength + t.lowerLegLength;
    // The stride is the ankle's offset along z, so its ratio to the leg length is the sine of the
    // tilt. A leg of 2 and a stride of 0.5 give 0.253 radians and a hip 1.936 above the foot's
    // top. A stride longer than the leg would make asin return NaN and spoil every height after
    // it.
    float legTilt = std::asin(t.stanceStride / legLength);
    float hipY = footTop + legLength * std::cos(legTilt);
    float rootY = hipY + t.rootSize.y * 0.5f;
    float waistY = hipY + t.rootSize.y, chestTop = waistY + t.bodySize.y;
    float shoulderY = chestTop - t.shoulderDrop;

    auto& root = b.part("Root", {0, rootY, 0}, {}, t.rootMass);
    b.box(root, t.rootSize, b.kit);
    holdOnFightLine(b.joint(root, nullptr, {}, {1, 0, 0}, up, t.rootSpring), t);

    std::string bodyName = red ? object_names::redBody : object_names::blueBody;
    auto& body = b.part(bodyName, {0, waistY + t.bodySize.y * 0.5f, 0}, {}, t.bodyMass);
    b.box(body, t.bodySize, b.skin);
    // The anchor is half the torso's height below its centre, which is waistY, the top of the root
    // box.
    auto& waist = b.joint(body, &root, {0, -t.bodySize.y * 0.5f, 0}, {1, 0, 0}, up, t.waistSpring);
    RigBuilder::limits(waist, -t.waistTwist, t.waistTwist, t.waistSwing, t.waistSwing);
    // Two further torso colliders (chest and belly) that the trigger mode also switches.
    auto& body2 = s.createObject(b.prefix + "Chest", &body.transform());
    body2.layer = FightLayers::Player_1;
    body2.transform().setLocalPosition({0, t.bodySize.y * 0.25f, 0.05f});
    body2.addComponent<BoxCollider>().size = {t.bodySize.x * 0.9f, t.bodySize.y * 0.4f,
                                              t.bodySize.z};
    auto& body4 = s.createObject(b.prefix + "Belly", &body.transform());
    body4.layer = FightLayers::Player_1;
    body4.transform().setLocalPosition({0, -t.bodySize.y * 0.3f, 0.05f});
    body4.addComponent<BoxCollider>().size = {t.bodySize.x * 0.8f, t.bodySize.y * 0.35f,
                                              t.bodySize.z};

    float headY = chestTop + t.neckGap + t.headRadius;
    auto& head = b.part(b.prefix + "Head", {0, headY, 0}, {}, t.headMass);
    head.addComponent<SphereCollider>().radius = t.headRadius;
    head.addComponent<MeshRenderer>(PrimitiveType::Sphere, b.skin).meshScale =
        Vector3::one() * (t.headRadius * 2);
    // Going down by the radius and the neck gap from headY lands on chestTop, so the head pivots
    // at the top of the torso and not about its own centre.
    auto& neck =
        b.joint(head, &body, {0, -t.headRadius - t.neckGap, 0}, {1, 0, 0}, up, t.headSpring);
    RigBuilder::limits(neck, -t.neckTwist, t.neckTwist, t.neckSwing, t.neckSwing);
    // Hair band so the head's facing reads in pictures.
    auto& band = s.createObject(b.prefix + "HeadBand", &head.transform());
    // At 0.45 of the radius up, the head's cross-section is only 0.89 radii; the band reaches 1.01
    // and so stands clear of the skin. It has no collider and cannot affect hits.
    band.transform().setLocalPosition({0, t.headRadius * 0.45f, 0});
    band.addComponent<MeshRenderer>(PrimitiveType::Cylinder, b.kit).meshScale =
        Vector3(t.headRadius * 2.02f, 0.06f, t.headRadius * 2.02f);

    GameObject* arms[4] = {};
    GameObject* fists[2] = {};
    for (int side2 = 0; side2 < 2; ++side2) {
        bool left = side2 == 1;
        float sx = left ? -1.0f : 1.0f;
        std::string tag = left ? "Left" : "Right";
        Vector3 shoulder(sx * t.shoulderSpacing, shoulderY, 0);
        ArmFrame uf = armFrame(t.upperArmRestDir, t.upperArmFrame, left);
        // This gives back the rest direction, now mirrored for the left arm and of unit length, so
        // lengths can be stepped along it: half to the part's centre, the whole to the elbow.
        Vector3 udir = uf.bodyRot * Vector3::down();
        auto& upper =
            b.part(b.prefix + "Upper" + tag + "Arm", shoulder + udir * (t.upperArmLength * 0.5f),
                   uf.bodyRot, t.upperArmMass);
        b.capsule(upper, t.upperArmLength, t.upperArmRadius, b.skin);
        auto& uj = b.joint(upper, &body, {0, t.upperArmLength * 0.5f, 0}, uf.axis, uf.secondary,
                           t.armSpring);
        // Negating x and z for the left arm belongs with the flipped joint frame from armFrame;
        // changing one without the other would break the mirrored pose. The values come from the
        // PlayerFighter, so the rest target matches what it holds.
        uj.setTargetRotation(left ? Quaternion(-f.joint1x, f.joint1y, -f.joint1z, f.joint1j)
                                  : Quaternion(f.joint1x, f.joint1y, f.joint1z, f.joint1j));

        Vector3 elbow = shoulder + udir * t.upperArmLength;
        ArmFrame lf = armFrame(t.lowerArmRestDir, t.lowerArmFrame, left);
        Vector3 ldir = lf.bodyRot * Vector3::down();
        auto& lower = b.part(b.prefix + "Lower" + tag + "Arm",
                             elbow + ldir * (t.lowerArmLength * 0.5f), lf.bodyRot, t.lowerArmMass);
        // The capsule is a fist radius shorter than the forearm but stays centred on it. With
        // length 1 and radius 0.2 it ends at -0.4, while the fist centred at -0.5 reaches up to
        // -0.3, so the two overlap without a gap.
        b.capsule(lower, t.lowerArmLength - t.fistRadius, t.lowerArmRadius, b.skin);
        auto& lj = b.joint(lower, &upper, {0, t.lowerArmLength * 0.5f, 0}, lf.axis, lf.secondary,
                           t.armSpring);
        lj.setTargetRotation(left ? Quaternion(-f.joint2x, f.joint2y, -f.joint2z, f.joint2j)
                                  : Quaternion(f.joint2x, f.joint2y, f.joint2z, f.joint2j));

        // The fist has no rigid body and moves with the forearm, which is why the fist bodies
        // entered further down are those of the lower arms.
        auto& fist = s.createObject(b.prefix + tag + "Fist", &lower.transform());
        // The tag tells the sides' fists apart; the hit lines in FighterEventLog compare against
        // it.
        fist.tag = red ? tag_names::redHand : tag_names::blueHand;
        fist.layer = FightLayers::Player_1;
        fist.transform().setLocalPosition({0, -t.lowerArmLength * 0.5f, 0});
        fist.addComponent<SphereCollider>().radius = t.fistRadius;
        auto& gm = fist.addComponent<MeshRenderer>(PrimitiveType::Sphere, b.glove);
        gm.meshScale = Vector3::one() * (t.fistRadius * 2);
        gm.material.glossiness = 0.6f;
        auto& hc = fist.addComponent<HandContact>();
        hc.Bruko_Player = &f;
        hc.Left = left;
        arms[side2 * 2] = &upper;
        arms[side2 * 2 + 1] = &lower;
        fists[side2] = &fist;
    }

    GameObject* legs[6] = {};
    for (int side2 = 0; side2 < 2; ++side2) {
        bool left = side2 == 1;
        float sx = left ? -t.legSpacing : t.legSpacing;
        std::string tag = left ? "Left" : "Right";
        // Boxing stance: the left foot forward, the right one back, legs straight.
        Quaternion legRot =
            Quaternion::angleAxis((left ? -legTilt : legTilt) * 57.29578f, Vector3::right());
        // A negative turn about x carries straight down toward +z, so the left leg points forward;
        // the positive one sends the right leg back. The factor in the turn converts radians to
        // degrees.
        Vector3 legDir = legRot * Vector3::down();
        Vector3 hipPt(sx, hipY, 0);
        auto& ul = b.part(b.prefix + "Upper" + tag + "Leg",
                          hipPt + legDir * (t.upperLegLength * 0.5f), legRot, t.upperLegMass);
        b.capsule(ul, t.upperLegLength, t.upperLegRadius, b.kit);
        auto& hip = b.joint(ul, &root, {0, t.upperLegLength * 0.5f, 0}, legAxis, up, t.legSpring);
        RigBuilder::limits(hip, t.hipLowTwist, t.hipHighTwist, t.hipSwing1, t.hipSwing2);
        Vector3 kneePt = hipPt + legDir * t.upperLegLength;
        auto& ll = b.part(b.prefix + "Lower" + tag + "Leg",
                          kneePt + legDir * (t.lowerLegLength * 0.5f), legRot, t.lowerLegMass);
        b.capsule(ll, t.lowerLegLength, t.lowerLegRadius, b.skin);
        auto& knee = b.joint(ll, &ul, {0, t.lowerLegLength * 0.5f, 0}, legAxis, up, t.legSpring);
        RigBuilder::limits(knee, t.kneeLowTwist, t.kneeHighTwist, t.kneeSwing, t.kneeSwing);
        Vector3 anklePt = kneePt + legDir * t.lowerLegLength;
        // The foot stays level whatever the leg's tilt. hipY was chosen so that the ankle ends at
        // footTop, so the anchor, half a foot height up and footForward back from the foot's
        // centre, meets the leg's lower end.
        auto& foot = b.part(b.prefix + tag + "Foot",
                            {sx, footTop * 0.5f, anklePt.z + t.footForward}, {}, t.footMass);
        b.box(foot, t.footSize, Color(0.12f, 0.12f, 0.13f));
        auto& ankle =
            b.joint(foot, &ll, {0, footTop * 0.5f, -t.footForward}, legAxis, up, t.footSpring);
        RigBuilder::limits(ankle, t.footLowTwist, t.footHighTwist, t.footSwing, t.footSwing);
        foot.addComponent<FeetContact>().Bruko_Player = &f;
        legs[side2 * 3] = &ul;
        legs[side2 * 3 + 1] = &ll;
        legs[side2 * 3 + 2] = &foot;
    }

    // The arrays hold the right side first: arms in pairs, upper then lower, legs in threes,
    // upper, lower, foot. So arms[3] is the lower left arm and legs[5] the left foot.
    // FighterExchange::poseHash follows each entry of the table without a null test.
    f.parts[Part::Root] = &root;
    f.parts[Part::Body] = &body;
    f.parts[Part::Head] = &head;
    f.parts[Part::UpperRightArm] = arms[0];
    f.parts[Part::LowerRightArm] = arms[1];
    f.parts[Part::UpperLeftArm] = arms[2];
    f.parts[Part::LowerLeftArm] = arms[3];
    f.parts[Part::UpperRightLeg] = legs[0];
    f.parts[Part::LowerRightLeg] = legs[1];
    f.parts[Part::RightFoot] = legs[2];
    f.parts[Part::UpperLeftLeg] = legs[3];
    f.parts[Part::LowerLeftLeg] = legs[4];
    f.parts[Part::LeftFoot] = legs[5];
    f.chestCollider = &body2;
    f.bellyCollider = &body4;
    f.rightFistBody = arms[1]->getComponent<Rigidbody>();
    f.leftFistBody = arms[3]->getComponent<Rigidbody>();
    f.rightFistCollider = fists[0]->getComponent<Collider>();
    f.leftFistCollider = fists[1]->getComponent<Collider>();
    f.rightHandContact = fists[0]->getComponent<HandContact>();
    f.leftHandContact = fists[1]->getComponent<HandContact>();

    // A fighter's own parts pass through each other (its joints' limits keep them from
    // folding into themselves): their overlapping pairs were five sixths of a fight step's
    // broadphase pairs, each tested for contact every step.
    if (auto* world = s.engine().system<PhysicsWorld>()) world->ignoreCollisionsWithin(rootObj);

    // Markers: centre of mass, the median collider between the feet, the move direction.
    auto& comp = s.createObject(b.prefix + "COMP", &rootObj.transform());
    f.centreOfMassMarker = &comp.transform();
    auto& median = s.createObject(b.prefix + "plColider", &rootObj.transform());
    median.layer = FightLayers::Marker;
    median.transform().setLocalPosition({0, rootY, 0});
    auto& mc = median.addComponent<SphereCollider>();
    mc.radius = 0.3f;
    // As a trigger on the marker layer it reports overlaps without pushing anything.
    mc.setTrigger(true);
    f.medianCollider = &median.transform();
    auto& ft = s.createObject(b.prefix + "forceTransform", &rootObj.transform());
    f.forceTransform = &ft.transform();

    f.slerpTime = t.slerpTime;
    f.limbStrength = t.limbStrength;
    f.armResetTime = t.armResetTime;
    f.force = t.force;
    f.massforce = t.massforce;
    f.punchEnergy = f.secondSetPunchEnergy = t.startEnergy;

    // Sounds and the stun stars.
    SoundBank& bank = SoundBank::shared();
    // Swing, energy and hit sounds get a source each, so their playback is kept apart.
    f.swingSource = &rootObj.addComponent<AudioSource>();
    f.swingClips = bank.group("whoosh");
    f.energySource = &rootObj.addComponent<AudioSource>();
    f.energyLow = bank.get("energyLow");
    f.energyOk = bank.get("energyOk");
    f.hitSource = &rootObj.addComponent<AudioSource>();
    f.hitClips = bank.group("punch");
    f.Impacts = bank.group("impact");
    // Attached to the head, the stars follow it; the offset puts them 0.25 above the crown.
    auto& e = makeStunStars(s, b.prefix + "StunStars", head.transform(),
                            {0, t.headRadius + 0.25f, 0}, 0.45f, 0.7f);
    f.stunEffect = &e;
    addGuardRaise(rootObj, {arms[0], arms[1], arms[2], arms[3]}, t);
    return f;
}

}  // namespace rs
