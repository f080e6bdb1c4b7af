#pragma once
#include <memory>

#include "platform/core/System.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/Layers.hpp"

namespace rs {

class Collider;
class GameObject;
class Rigidbody;
class BodyJoint;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

// How the solver works each fixed step. The default is four 5 ms substeps of twenty
// iterations; fast() takes the whole 20 ms step at once with a firmer joint error reduction,
// iterates less (seven times, every solve, each joint row started from its last impulse and
// each anchor solved as one point), solves the contacts in a fresh order each iteration,
// puts the joints back together after the step and keeps static colliders out of
// each other's broadphase pairs (they never touch anyway), for a step about a fifth of the
// cost. A scene set-up chooses; changes take effect at the next step.
struct PhysicsSettings {
    int iterations = 20;
    // Iterations stop early once the sum of squared impulse changes of one iteration falls
    // to this (Bullet's least-squares residual); 0 runs them all.
    float residualThreshold = 0;
    // Pairs of static colliders in the broadphase: no contact ever comes of them.
    bool staticPairs = true;
    // The longest substep (seconds): a fixed step takes as few equal substeps as keep to it,
    // unless the world's setSubsteps fixes their number.
    float maxSubstep = 0.005f;
    // The share of a joint's positional error the solver removes in a substep (Bullet's ERP
    // for constraints; contacts use split impulses instead).
    float jointErp = 0.2f;
    // Contact and friction rows solved in a new order each iteration (the same sequence in
    // every run): in one fixed order the last contact solved wins a little each step, and a
    // standing body creeps that way. Joint rows keep their order.
    bool shuffleContacts = false;
    // Passes over the joints after each substep that move joined bodies back together and
    // back inside their angular limits (positions only; 0 leaves it to the solver's error
    // reduction over the next steps). Up to three more follow while the last one still made
    // a large correction.
    int positionPasses = 0;
    // The share of each joint row's impulse at the end of the last step that the next
    // step's solve starts from (0: every solve starts from rest).
    float jointWarmStart = 0;
    // A locked joint's anchor solved as one point each iteration (its three rows at once)
    // instead of row after row.
    bool anchorBlocks = false;
    static PhysicsSettings fast();
    bool operator==(const PhysicsSettings&) const = default;
};

// The physics system: a fresh Bullet world per scene load, stepped once per fixed step of
// the engine (several equal substeps inside), then collision-begin and trigger-enter
// callbacks to the components of both objects, on the main thread.
//
// Install it with engine.addSystem<PhysicsWorld>(); the physics components find it with
// engine().system<PhysicsWorld>() and do nothing without one. Each fixed step:
//  1. components are brought into Bullet: new, enabled, disabled and changed colliders and
//     bodies; transforms moved by game code teleport their bodies (kinematic bodies and
//     collider-only objects move to their transforms over the step);
//  2. the world takes its substeps; continuous forces act over all of them;
//  3. each dynamic body's pose is written to its transform (parents before children);
//  4. onCollisionEnter and onTriggerEnter go to the enabled components of both objects
//     (a collider's object and, if different, its body's object), once per pair that began
//     to touch during the step. Callbacks may destroy or disable anything; later reports
//     that involve a collider no longer live are dropped.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Layers& layers();
    Vector3 gravity() const;
    void setGravity(const Vector3& g);
    // Substeps per fixed step; 0 (the default) takes as many as keep the substep at the
    // settings' maxSubstep or less (by default 1/200 s: 4 at 0.02, 8 at 0.04).
    void setSubsteps(int n);
    int substeps() const;
    void setSettings(const PhysicsSettings& s);
    const PhysicsSettings& settings() const;
    // The bodies on root and below it (now, and those added there later in this scene) stop
    // colliding with each other, their solid colliders passing through one another, while
    // still meeting everything else: a ragdoll whose parts need not push each other apart.
    // Joined bodies never collide anyway. Each call makes a group of its own.
    void ignoreCollisionsWithin(const GameObject& root);
    // Mean solver iterations a solve, and the mean residual a solve ended at (Bullet's sum
    // of squared impulse changes of its last iteration), since the world was made.
    double iterationsPerSolve() const;
    double residualAtTheEnd() const;
    // Pairs of overlapping bounding boxes the broadphase holds after the last step.
    int broadphasePairs() const;
    // Closest solid (non-trigger) collider along the ray on the layers in layerMask.
    bool raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, unsigned layerMask = ~0u);

    void fixedStep(float dt) override;
    void afterSceneUnload() override;

    struct Impl;
    Impl& impl();

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rs
