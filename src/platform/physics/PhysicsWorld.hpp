#pragma once
#include <memory>

#include "platform/core/System.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/physics/Layers.hpp"

namespace rs {

class Collider;
class Rigidbody;
class BodyJoint;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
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
    // Substeps per fixed step; 0 (the default) takes as many as keep the substep at 1/200 s
    // or less (4 at 0.02, 8 at 0.04).
    void setSubsteps(int n);
    int substeps() const;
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
