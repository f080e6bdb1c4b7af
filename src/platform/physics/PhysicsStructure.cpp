#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

int clampLayer(int layer) {
    return layer >= 0 && layer < Layers::kCount ? layer : 0;
}

Vector3 absScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Centre and rotation of a collider in the frame of the body's object, from local values
// only, so that moving the body does not make its colliders look changed.
Pose localPose(const Collider& c, const Transform* bodyT) {
    if (!bodyT) return {Vector3::scale(c.transform().lossyScale(), c.center), Quaternion()};
    Vector3 p = c.center;
    Quaternion q;
    const Transform* t = &c.transform();
    for (; t && t != bodyT; t = t->parent()) {
        p = t->localRotation() * Vector3::scale(t->localScale(), p) + t->localPosition();
        q = t->localRotation() * q;
    }
    return {Vector3::scale(bodyT->lossyScale(), p), q};
}

std::unique_ptr<btCollisionShape> makeShape(const ShapeKey& k, float& volume) {
    constexpr float kMin = 1e-4f, kPi = 3.14159265f;
    if (k.kind == 0) {
        btVector3 half(std::max(k.dims.x, kMin) / 2, std::max(k.dims.y, kMin) / 2,
                       std::max(k.dims.z, kMin) / 2);
        auto box = std::make_unique<btBoxShape>(half);
        // Bullet keeps its margin inside the box; thin boxes need a thinner one.
        box->setMargin(std::min(btScalar(0.04),
                                half.minAxis() == 0 ? btScalar(0.01) : half[half.minAxis()] / 4));
        volume = k.dims.x * k.dims.y * k.dims.z;
        return box;
    }
    float r = std::max(k.dims.x, kMin);
    if (k.kind == 1) {
        volume = 4.0f / 3.0f * kPi * r * r * r;
        return std::make_unique<btSphereShape>(r);
    }
    float cyl = std::max(k.dims.y - 2 * r, 0.0f);
    volume = kPi * r * r * cyl + 4.0f / 3.0f * kPi * r * r * r;
    int dir = static_cast<int>(k.dims.z);
    if (dir == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
    if (dir == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
    return std::make_unique<btCapsuleShape>(r, cyl);
}

KeyInputs inputsOf(const Collider& c, const BodyRec* body) {
    KeyInputs in;
    if (c.shape() == Collider::Shape::Box) {
        in.size = static_cast<const BoxCollider&>(c).size;
    } else if (c.shape() == Collider::Shape::Sphere) {
        in.radius = static_cast<const SphereCollider&>(c).radius;
    } else if (c.shape() == Collider::Shape::Capsule) {
        auto& cap = static_cast<const CapsuleCollider&>(c);
        in.radius = cap.radius;
        in.height = cap.height;
        in.direction = cap.direction;
    }
    in.center = c.center;
    in.friction = c.friction;
    in.restitution = c.restitution;
    in.trigger = c.isTrigger();
    in.layer = body ? body->layer : c.gameObject().layer;
    return in;
}

// The same bits (by copy: the web build's standard library has no std::bit_cast).
bool same(float a, float b) {
    uint32_t x, y;
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return x == y;
}
bool same(const Vector3& a, const Vector3& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z);
}
bool same(const Quaternion& a, const Quaternion& b) {
    return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && same(a.w, b.w);
}

// Whether the collider's values are those kept, bit for bit: the fields inputsOf keeps,
// read in place (the step asks for every collider; making a KeyInputs to compare cost a
// quarter more of this test).
bool sameInputs(const Collider& c, const BodyRec* body, const KeyInputs& in) {
    if (c.shape() == Collider::Shape::Box) {
        if (!same(static_cast<const BoxCollider&>(c).size, in.size)) return false;
    } else if (c.shape() == Collider::Shape::Sphere) {
        if (!same(static_cast<const SphereCollider&>(c).radius, in.radius)) return false;
    } else if (c.shape() == Collider::Shape::Capsule) {
        auto& cap = static_cast<const CapsuleCollider&>(c);
        if (!same(cap.radius, in.radius) || !same(cap.height, in.height) ||
            cap.direction != in.direction)
            return false;
    }
    return same(c.center, in.center) && same(c.friction, in.friction) &&
           same(c.restitution, in.restitution) && int(c.isTrigger()) == in.trigger &&
           (body ? body->layer : c.gameObject().layer) == in.layer;
}

// Bit for bit, so that a key kept stands for exactly the key it replaces.
bool sameBits(const ShapeKey& a, const ShapeKey& b) {
    return a.kind == b.kind && same(a.dims, b.dims) && same(a.local.p, b.local.p) &&
           same(a.local.q, b.local.q) && a.trigger == b.trigger && same(a.friction, b.friction) &&
           same(a.restitution, b.restitution) && a.body == b.body && a.layer == b.layer;
}

// Whether any transform the key reads changed after the tick since: the world scale reads
// the scale of every transform up to the root, and the pose on the body the position and
// rotation of those below the body.
bool chainUnchanged(const Collider& c, const BodyRec* body, uint64_t since) {
    const Transform* bodyT = body ? &body->rb->transform() : nullptr;
    bool belowBody = bodyT != nullptr;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (t == bodyT) belowBody = false;
        if ((belowBody ? t->localStamp() : t->scaleStamp()) > since) return false;
    }
    return true;
}

}  // namespace

BodyRec* PhysicsWorld::Impl::findBody(const GameObject& o) const {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        auto it = bodyByObject.find(&t->gameObject());
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

BodyRec* PhysicsWorld::Impl::bodyAbove(ColliderRec& c) const {
    if (c.foundHierarchy != GameObject::hierarchyEpoch() || c.foundBodies != bodyMapVersion) {
        c.foundBody = findBody(c.c->gameObject());
        c.foundHierarchy = GameObject::hierarchyEpoch();
        c.foundBodies = bodyMapVersion;
    }
    return c.foundBody;
}

ShapeKey PhysicsWorld::Impl::keyOf(const Collider& c, BodyRec* body) const {
    ShapeKey k;
    Vector3 s = absScale(c.transform());
    if (c.shape() == Collider::Shape::Box) {
        auto* box = static_cast<const BoxCollider*>(&c);
        k.kind = 0;
        Vector3 d = Vector3::scale(box->size, s);
        k.dims = {std::fabs(d.x), std::fabs(d.y), std::fabs(d.z)};
    } else if (c.shape() == Collider::Shape::Sphere) {
        auto* sp = static_cast<const SphereCollider*>(&c);
        k.kind = 1;
        k.dims = {std::fabs(sp->radius) * std::max({s.x, s.y, s.z}), 0, 0};
    } else if (c.shape() == Collider::Shape::Capsule) {
        auto* cap = static_cast<const CapsuleCollider*>(&c);
        k.kind = 2;
        int dir = std::clamp(cap->direction, 0, 2);
        float along = dir == 0 ? s.x : (dir == 1 ? s.y : s.z);
        float across =
            dir == 0 ? std::max(s.y, s.z) : (dir == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
        k.dims = {std::fabs(cap->radius) * across, std::fabs(cap->height) * along, float(dir)};
    }
    k.trigger = c.isTrigger();
    k.friction = c.friction;
    k.restitution = c.restitution;
    k.body = body;
    k.layer = body ? body->layer : clampLayer(c.gameObject().layer);
    k.local = localPose(c, body ? &body->rb->transform() : nullptr);
    return k;
}

const ShapeKey& PhysicsWorld::Impl::keyFor(ColliderRec& c, BodyRec* body) const {
    // The same body (ids are never given twice, so a record made at a freed one's address
    // is told apart), the same values bit for bit, no transform on the way up changed: the
    // same key.
    const uint32_t bodyId = body ? body->id : 0;
    if (c.keyKept && c.keptBody == body && c.keptBodyId == bodyId &&
        sameInputs(*c.c, body, c.keptInputs) && chainUnchanged(*c.c, body, c.keptAt))
        return c.keptKey;
    c.keptAt = Transform::clock();
    ShapeKey k = keyOf(*c.c, body);
    if (!c.keyKept || !sameBits(k, c.keptKey)) c.keyInUse = false;
    c.keptKey = k;
    c.keptInputs = inputsOf(*c.c, body);
    c.keptBody = body;
    c.keptBodyId = bodyId;
    c.keyKept = true;
    return c.keptKey;
}

void PhysicsWorld::Impl::pollCollider(ColliderRec& c) {
    bool live = c.c->isActiveAndEnabled() && !c.c->gameObject().isDestroyed();
    if (!live) {
        updateCollider(c, false, ShapeKey{});
        return;
    }
    const ShapeKey& k = keyFor(c, bodyAbove(c));
    // The collider's key is this very key, which equals itself: updateCollider would find
    // nothing changed.
    if (c.keyInUse && c.live && (c.inWorld || c.attachedSolid())) return;
    updateCollider(c, true, k);
}

void PhysicsWorld::Impl::updateCollider(ColliderRec& c, bool live, const ShapeKey& k) {
    if (live == c.live && k == c.key && (c.inWorld || !live || c.attachedSolid())) return;
    if (c.attachedSolid()) c.key.body->dirty = true;
    if (live && k.body && !k.trigger) k.body->dirty = true;
    if (!live) forgetPairs(c.id);
    bool newShape = !c.shape || k.kind != c.key.kind || !(k.dims == c.key.dims);
    c.live = live;
    c.key = k;
    // A key holding a NaN never equals itself, so the step must keep comparing it.
    c.keyInUse = live && &k == &c.keptKey && k == k;
    if (live && newShape && k.kind >= 0) {
        if (c.shape) shapeGraveyard.push_back(std::move(c.shape));
        c.shape = makeShape(k, c.volume);
    }
    rebuildOwn(c);
}

void PhysicsWorld::Impl::syncStructure() {
    if (!world) return;
    bool full = structureDirty;
    if (layers.version() != layersSeen) {
        // New matrix: every object goes back into the broadphase with its new masks.
        layersSeen = layers.version();
        for (auto& b : bodies) b->dirty = true;
        for (auto& c : colliders) {
            c->key.kind = -2;
            c->keyInUse = false;
        }
    }
    for (auto& b : bodies) {
        bool live = b->rb->isActiveAndEnabled() && !b->rb->gameObject().isDestroyed();
        int layer = clampLayer(b->rb->gameObject().layer);
        if (live != b->live || layer != b->layer) {
            b->live = live;
            b->layer = layer;
            b->dirty = true;
            full = true;
        }
    }
    if (full) {
        bodyByObject.clear();
        ++bodyMapVersion;
        for (auto& b : bodies)
            if (b->live) bodyByObject.emplace(&b->rb->gameObject(), b.get());
    }
    for (auto& c : colliders) pollCollider(*c);
    bool rebuilt = false;
    for (auto& b : bodies)
        if (b->dirty) {
            rebuildBody(*b);
            rebuilt = true;
        }
    if (full || rebuilt) {
        writeOrder.clear();
        for (auto& b : bodies)
            if (b->inWorld) writeOrder.push_back(b.get());
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](BodyRec* x, BodyRec* y) { return x->depth < y->depth; });
    }
    structureDirty = false;
    for (auto& j : joints) syncJoint(*j);
    shapeGraveyard.clear();
    objectGraveyard.clear();
}

}  // namespace rs
