#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class GameObject;

// Position, rotation and scale of an object, local to its parent. The world position,
// rotation and scale are computed through the parent chain when first read and kept until
// the object or one of its parents changes (physics and game code read the same poses many
// times a step, and the physics looks at every collider's scale every step).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) {
        localPosition_ = p;
        changed();
    }
    void setLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        changed();
    }
    void setLocalScale(const Vector3& s) {
        localScale_ = s;
        changed(true);
    }

    // Change stamps, for readers that keep values worked out from transforms and want to
    // know cheaply whether they still hold: every change takes the next tick of one clock
    // shared by all transforms. localStamp: when this transform's own values (position,
    // rotation, scale or parent) last changed; scaleStamp: when its own scale or parent
    // last changed; worldStamp: when its world pose last changed (its own change or a
    // parent's). A stamp not later than a tick read from clock() means no such change since.
    static uint64_t clock() { return clock_; }
    uint64_t localStamp() const { return localStamp_; }
    uint64_t scaleStamp() const { return scaleStamp_; }
    uint64_t worldStamp() const { return worldStamp_; }

    Vector3 position() const;
    Quaternion rotation() const;
    // Product of the local scales up the chain (rotation-free approximation).
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    void setPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    // Turns the object so that its forward points at target and its up is near worldUp.
    void lookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void lookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        lookAt(target.position(), worldUp);
    }
    void translate(const Vector3& worldDelta) { setPosition(position() + worldDelta); }
    void rotate(const Vector3& eulerDegrees);  // about local axes

    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const {
        return rotation().inverse() * world;
    }

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local one.
    void setParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Direct child by object name, or null.
    Transform* find(const char* name) const;
    bool isChildOf(const Transform& other) const;

private:
    friend class Scene;
    // Stamps the change and drops the kept world values of this transform and everything
    // under it.
    void changed(bool scale = false);
    void worldChanged(uint64_t now);
    static inline uint64_t clock_ = 0;
    uint64_t localStamp_ = 0, scaleStamp_ = 0, worldStamp_ = 0;
    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    enum : uint8_t { kPositionKept = 1, kRotationKept = 2, kScaleKept = 4 };
    mutable uint8_t kept_ = 0;
    mutable Vector3 worldPosition_;
    mutable Quaternion worldRotation_;
    mutable Vector3 worldScale_;
};

}  // namespace rs
