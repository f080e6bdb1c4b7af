#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector3.hpp"

namespace rs {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;   // world space
    Vector3 normal;  // world space, pointing from the other collider to this one
    float separation = 0;
};

// What a component receives in onCollisionEnter: the other side of the new contact. Valid
// only during the call.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // its object
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;      // null for a static collider
    std::vector<ContactPoint> contacts;  // first one first
    // The other body's velocity minus this one's, just before the touch.
    Vector3 relativeVelocity;
    const std::string& tag() const;
    int layer() const;
};

}  // namespace rs
