/*
 * Converts between local and world poses through the parent chain and keeps computed world values
 * until the object or something above it changes. Setters store local values and call changed(),
 * which takes one clock tick and passes it down to every descendant, clearing their kept flags.
 * The next read computes the value again from the parent and sets its flag. A write to a local
 * value or to the parent link must therefore be followed by changed(), or stale world values would
 * be returned.
 */
#include "platform/core/Transform.hpp"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.hpp"

namespace rs {

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    if (!(kept_ & kPositionKept)) {
        worldPosition_ = parent_->transformPoint(localPosition_);
        kept_ |= kPositionKept;
    }
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    if (!(kept_ & kRotationKept)) {
        worldRotation_ = parent_->rotation() * localRotation_;
        kept_ |= kRotationKept;
    }
    return worldRotation_;
}

void Transform::changed(bool scale) {
    uint64_t now = ++clock_;
    localStamp_ = now;
    if (scale) scaleStamp_ = now;
    worldChanged(now);
}

void Transform::worldChanged(uint64_t now) {
    // Every child is visited: a child may keep values its parent has not computed.
    kept_ = 0;
    worldStamp_ = now;
    for (Transform* c : children_) c->worldChanged(now);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    if (!(kept_ & kScaleKept)) {
        worldScale_ = Vector3::scale(parent_->lossyScale(), localScale_);
        kept_ |= kScaleKept;
    }
    return worldScale_;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    changed();
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent * local, so the local one is the parent's inverse times q.
    localRotation_ = parent_ ? parent_->rotation().inverse() * q : q;
    changed();
}

void Transform::setPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Both from the parent's pose, which neither changes: one pass over the children.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    localRotation_ = parent_ ? parent_->rotation().inverse() * q : q;
    changed();
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (d.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::lookRotation(d, worldUp));
}

void Transform::rotate(const Vector3& eulerDegrees) {
    localRotation_ = localRotation_ * Quaternion::euler(eulerDegrees);
    changed();
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (5, 0, 0), the
    // point (1, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 p = localRotation_ * Vector3::scale(localScale_, local) + localPosition_;
    return parent_ ? parent_->transformPoint(p) : p;
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    Vector3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    Vector3 r = localRotation_.inverse() * (p - localPosition_);
    // An axis scaled to zero has no inverse; it yields 0 rather than infinity or NaN.
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(r.x, localScale_.x), safeDiv(r.y, localScale_.y), safeDiv(r.z, localScale_.z)};
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    // A parent taken from the object's own descendants would close a loop, and the recursion
    // through parents and children would never end.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // Read before parent_ changes, since both are worked out through the old chain.
    Vector3 p = position();
    Quaternion q = rotation();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    // A new chain above: the world scale may change as well as the pose.
    changed(true);
    GameObject::hierarchyChanged();
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) setPositionAndRotation(p, q);
}

Transform* Transform::find(const char* name) const {
    for (auto* c : children_)
        if (c->gameObject().name == name) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

}  // namespace rs
