/*
 * Registers each collider with the physics world in awake and removes it in onDestroy; changes in
 * between only mark that world dirty through the record in impl.
 */
#include "platform/physics/Collider.hpp"

#include "platform/core/Engine.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {
// Does nothing before awake has made a record, so setTrigger may be called early.
void touch(const Collider& c) {
    if (auto* r = static_cast<ColliderRec*>(c.impl)) r->world->markDirty();
}
}  // namespace

void Collider::setTrigger(bool t) {
    isTrigger_ = t;
    touch(*this);
}

// The nearest body wins, but a disabled or inactive one is passed over for one further up.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().getComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
            return rb;
    return nullptr;
}

void Collider::awake() {
    if (impl) return;
    if (auto* w = engine().system<PhysicsWorld>()) impl = w->impl().addCollider(*this);
}

void Collider::onEnable() {
    touch(*this);
}
void Collider::onDisable() {
    touch(*this);
}

void Collider::onDestroy() {
    if (auto* r = static_cast<ColliderRec*>(impl)) r->world->removeCollider(r);
    impl = nullptr;
}

}  // namespace rs
