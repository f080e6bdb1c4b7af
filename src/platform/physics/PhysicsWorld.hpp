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
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    Layers& layers();
    Vector3 gravity() const;
    void setGravity(const Vector3& g);
    // Substeps per fixed step (default chosen so the substep is near 1/200 s at 0.02).
    void setSubsteps(int n);
    int substeps() const;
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
