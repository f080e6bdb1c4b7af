#pragma once
// The physics world's private side: Bullet objects and our records of the components.
// Only the physics module includes this header.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/BulletMath.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/DriveSolver.hpp"
#include "platform/physics/JointConstraint.hpp"
#include "platform/physics/JointDrive.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace rs {

class BodyJoint;
class Collider;
class GameObject;
class Rigidbody;
class DrawInterpolation;
struct BodyRec;
struct ColliderRec;

// What a Bullet object's user pointer leads to: a body or a collider of its own.
struct ObjectRef {
    BodyRec* body = nullptr;
    ColliderRec* collider = nullptr;
};

// Everything about a collider that changes its shape or where it sits on its body.
struct ShapeKey {
    int kind = -1;  // 0 box, 1 sphere, 2 capsule
    Vector3 dims;   // box size, or (radius, height, direction), scale applied
    Pose local;     // centre and rotation in the body's (or own object's) frame
    bool trigger = false;
    float friction = 0, restitution = 0;
    BodyRec* body = nullptr;
    int layer = 0;
    bool operator==(const ShapeKey& o) const = default;
};

// The collider's own values that its shape key is made from, as they were when the key was
// last made (compared bit for bit).
struct KeyInputs {
    Vector3 size, center;
    float radius = 0, height = 0, friction = 0, restitution = 0;
    int direction = 0, trigger = 0, layer = 0;
};

struct ColliderRec {
    PhysicsWorld::Impl* world = nullptr;
    Collider* c = nullptr;
    uint32_t id = 0;
    bool live = false;  // active and enabled, so in the simulation
    ShapeKey key;
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0;
    // Static, trigger and transform-moved colliders have a Bullet object of their own.
    std::unique_ptr<btRigidBody> own;
    bool inWorld = false;
    bool moving = false;  // kinematic: follows its transform or its body
    ObjectRef ref;
    Pose last, from, to;  // object pose seen last, and the motion of this step
    uint64_t lastAt = 0;  // the transform clock when last was read (see unmovedSince)
    // The body found above the collider's object, kept while no parent changed and the
    // bodies' map was not made again: the step asks for every collider.
    BodyRec* foundBody = nullptr;
    uint64_t foundHierarchy = ~uint64_t(0), foundBodies = ~uint64_t(0);
    // The key last made, what it was made from, and the transform clock then: working the
    // key out again for every collider every step was a twentieth of a match. The key stands
    // while these inputs are the same and no transform on the way up changed (see keyFor).
    bool keyKept = false;
    // Set when key was last set from keptKey itself, and cleared by anything else that sets
    // key or makes keptKey anew with other bits: then the step need not compare the two.
    bool keyInUse = false;
    ShapeKey keptKey;
    KeyInputs keptInputs;
    BodyRec* keptBody = nullptr;
    uint32_t keptBodyId = 0;
    uint64_t keptAt = 0;
    BodyRec* body() const { return key.body; }
    bool attachedSolid() const { return key.body && !key.trigger; }
};

struct BodyRec {
    PhysicsWorld::Impl* world = nullptr;
    Rigidbody* rb = nullptr;
    uint32_t id = 0;
    bool live = false;
    bool dirty = true;
    bool inWorld = false;
    bool kinematic = false;
    int layer = 0;
    int depth = 0;
    int selfGroup = 0;  // bodies of one non-zero group never collide with each other
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btEmptyShape> empty;
    std::vector<ColliderRec*> solids;  // in the compound's child order
    ObjectRef ref;
    btVector3 unitInertia{1, 1, 1};  // principal inertia for a mass of 1
    Vector3 com;                     // centre of mass in the object's frame
    bool comSet = false;             // set by the game rather than from the colliders
    unsigned comVersion = 0;
    Pose last, from, to;    // transform pose written last; kinematic motion of this step
    uint64_t lastAt = 0;    // the transform clock when last was read (see unmovedSince)
    Vector3 force, torque;  // continuous, for the coming step
    btVector3 preVelocity{0, 0, 0};
    uint64_t shiftedAt = 0;  // when the position pass last moved it (its clock)
    // The rotation and object transform the position pass last read, and when.
    uint64_t keptAt = 0;
    btQuaternion keptRotation;
    btTransform keptObject;
    Pose objectPose() const;  // from the Bullet body
};

struct JointRec {
    BodyJoint* j = nullptr;
    bool built = false, broken = false;
    BodyRec* a = nullptr;  // the joint's own body
    BodyRec* b = nullptr;  // the connected body, or null for the world
    bool toWorld = false;
    btTransform frameA, frameB;  // joint frames in the objects' frames (B: world if none)
    unsigned comA = 0, comB = 0;
    std::unique_ptr<JointConstraint> constraint;
    bool inWorld = false;
    Quaternion target{0, 0, 0, 0};
    JointDrive x, yz;
    uint64_t checkedAt = 0;  // when the position pass last looked at it (its clock)
};

struct ContactEvent {
    bool trigger = false;
    uint32_t a = 0, b = 0;             // collider ids
    std::vector<ContactPoint> points;  // as seen from a
    Vector3 velA, velB;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& w);
    ~Impl();

    PhysicsWorld& owner;
    Layers layers;
    unsigned layersSeen = ~0u;
    // Groups handed out by ignoreCollisionsWithin and their roots, for bodies added later
    // (until the scene unloads).
    int selfGroups = 0;
    std::vector<std::pair<const GameObject*, int>> selfGroupRoots;
    Vector3 gravity{0, -9.81f, 0};
    int substeps = 0;  // 0: as many as keep the substep at settings.maxSubstep or less
    PhysicsSettings settings;

    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<DriveSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> pairFilter;

    std::vector<std::unique_ptr<BodyRec>> bodies;
    std::vector<std::unique_ptr<ColliderRec>> colliders;
    std::vector<std::unique_ptr<JointRec>> joints;
    std::unordered_map<const GameObject*, BodyRec*> bodyByObject;
    uint64_t bodyMapVersion = 0;  // grows each time bodyByObject is made again
    std::unordered_map<uint32_t, ColliderRec*> colliderById;
    std::vector<BodyRec*> writeOrder;
    bool structureDirty = true;
    uint32_t nextId = 1;

    // Pair keys: touching is sorted and unique; the others are gathered as they come. Plain
    // lists, kept from step to step, so a step allocates nothing for its contacts.
    std::vector<uint64_t> touching, touchingNow, begunThisStep;
    std::vector<std::pair<uint64_t, size_t>> freshEvents;  // pair key, index in events
    bool wasTouching(uint64_t key) const;
    std::vector<ContactEvent> events;

    // World life.
    void createWorld();
    void destroyWorld();
    void applySettings();

    // Records (PhysicsRecords.cpp).
    BodyRec* addBody(Rigidbody& rb);
    void removeBody(BodyRec* b);
    ColliderRec* addCollider(Collider& c);
    void removeCollider(ColliderRec* c);
    JointRec* addJoint(BodyJoint& j);
    void removeJoint(JointRec* j);
    void dropConstraints(JointRec& j);
    void markDirty() { structureDirty = true; }
    // Brings Bullet up to date with the components before it is read or stepped.
    void ensure() {
        if (structureDirty) syncStructure();
    }

    // Structure (PhysicsStructure.cpp).
    void syncStructure();
    void pollCollider(ColliderRec& c);
    ShapeKey keyOf(const Collider& c, BodyRec* body) const;
    // keyOf, or the key kept from last time when nothing it depends on changed since.
    const ShapeKey& keyFor(ColliderRec& c, BodyRec* body) const;
    void updateCollider(ColliderRec& c, bool live, const ShapeKey& k);
    void rebuildBody(BodyRec& b);
    void rebuildOwn(ColliderRec& c);
    void addToWorld(btRigidBody& o, int layer);
    void removeFromWorld(btRigidBody& o);
    void syncJoint(JointRec& j);
    bool buildJoint(JointRec& j);
    void createConstraints(JointRec& j);
    void applyMass(BodyRec& b);
    void applyProps(BodyRec& b);
    BodyRec* findBody(const GameObject& o) const;
    BodyRec* bodyAbove(ColliderRec& c) const;
    std::vector<std::unique_ptr<btCollisionShape>> shapeGraveyard;
    std::vector<std::unique_ptr<btCollisionObject>> objectGraveyard;

    // Stepping (PhysicsStep.cpp).
    void step(float dt);
    void syncTransforms();
    void beforeSubstep(int i, int n);
    void writeBack();
    // Moves joined bodies back together and inside their limits (PhysicsJointProjection.cpp).
    void projectJoints();
    // Bullet keeps the bounds of awake objects only (it is not asked to redo every object's
    // every step): a body that fell asleep in the step, or that the position passes moved
    // while asleep, gets its bounds where it now lies.
    void refreshSleepingBounds();
    uint64_t projectionClock = 0;
    int substepsFor(float dt) const;

    // Poses for drawing between steps (PhysicsDrawPoses.cpp).
    // In the bodies' order, kept from step to step: a map made every step was an allocation
    // a body a step.
    using PoseList = std::vector<std::pair<const GameObject*, Pose>>;
    PoseList posesBefore;
    void takePosesBeforeStep(const DrawInterpolation* d);
    void publishDrawPoses(DrawInterpolation* d) const;

    // Contacts (PhysicsContacts.cpp).
    void collectContacts();
    void forgetPairs(uint32_t colliderId);
    void deliver();
    ColliderRec* colliderOf(const btCollisionObject* o, int childIndex) const;
};

// Helpers shared by the physics sources.
Pose objectWorldPose(const GameObject& o);
// The world pose of o, given the pose read from it at the transform clock's tick at: that
// very pose (bit for bit) when o has not moved since, so the step's look at every body and
// collider reads nothing more for those that stood still.
Pose objectWorldPoseSince(const GameObject& o, const Pose& read, uint64_t at);
Pose operator*(const Pose& a, const Pose& b);
Pose lerp(const Pose& a, const Pose& b, float t);

}  // namespace rs
