#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class Rigidbody;

// Base of the collider components. A collider belongs to the Rigidbody on its own object
// or on the nearest parent that has one; without one it is static (or moved by its
// transform, as a kinematic body would be). The object's layer filters contacts through the
// layer matrix; a layer changed at run time takes effect at the next step. The trigger and
// enabled flags may change at any time.
//
// All fields (center, size, radius, height, direction, friction, restitution, the trigger
// flag) may be set before or after awake; changes are picked up before the next step. The
// colliders of one body share its object's layer, and the first one's friction and
// restitution (Bullet combines two sides' values by product). Sizes follow the object's
// scale. A body's centre of mass is its colliders' volume-weighted centre unless set.
class Collider : public Component {
public:
    Vector3 center;  // in the object's local space

    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool t);
    // Component::setEnabled also adds or removes the shape from the world.
    Rigidbody* attachedRigidbody() const;
    // Friction and bounciness (defaults suit a boxing ring).
    float friction = 0.6f;
    float restitution = 0.0f;

    // Physics side.
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void* impl = nullptr;  // the physics world's record of this collider

    // Which of the shapes below this is: the world reads every collider before every step,
    // and three dynamic casts a collider were a fiftieth of a match frame.
    enum class Shape { None, Box, Sphere, Capsule };
    Shape shape() const { return shape_; }

protected:
    explicit Collider(Shape shape = Shape::None) : shape_(shape) {}
    bool isTrigger_ = false;

private:
    Shape shape_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    Vector3 size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
};

// A capsule along one local axis: 0 = x, 1 = y, 2 = z. height includes both caps.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Shape::Capsule) {}
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
};

}  // namespace rs
