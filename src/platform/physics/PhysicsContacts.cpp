/*
 * Turns Bullet's contact points into enter callbacks in two stages. collectContacts scans the
 * manifolds and queues one event per newly touching collider pair, gathering that pair's points;
 * deliver takes the queue and calls the components on both sides. The sorted list touching holds
 * the pairs of the last collection and decides what is new. Events carry collider ids rather than
 * pointers, since a callback may remove a collider before its event is finished.
 */
#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorldImpl.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

namespace {

// Points closer than this count as touching (Bullet also keeps points a little apart).
constexpr btScalar kTouch = 0.01f;

// The smaller id goes in the high half, so (7, 3) and (3, 7) give the same key; forgetPairs relies
// on an id being in either half.
uint64_t pairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

bool dynamicBody(const ColliderRec& c) {
    return c.key.body && !c.key.body->kinematic;
}

// Whether a new touch of these two is reported (as the usual engines do: a collision needs a
// dynamic body on one side, a trigger enter a body of any kind).
bool reported(const ColliderRec& a, const ColliderRec& b, bool trigger) {
    if (trigger) return a.key.body || b.key.body;
    return dynamicBody(a) || dynamicBody(b);
}

bool live(const ColliderRec* c) {
    return c && c->live && c->c->isActiveAndEnabled() && !c->c->gameObject().isDestroyed();
}

template <class F>
void sendTo(const ColliderRec& self, F&& call) {
    // The collider's own object hears first, then the rigidbody's object if it is a different one,
    // so a child collider also reports to its body's owner.
    GameObject* objs[2] = {&self.c->gameObject(), nullptr};
    if (self.key.body && &self.key.body->rb->gameObject() != objs[0])
        objs[1] = &self.key.body->rb->gameObject();
    for (GameObject* o : objs) {
        if (!o || o->isDestroyed() || !o->activeInHierarchy()) continue;
        // Callbacks may add components; those wait for the next report.
        std::vector<Component*> list;
        for (auto& c : o->components()) list.push_back(c.get());
        for (Component* c : list)
            if (c->isActiveAndEnabled()) call(*c);
    }
}

// Events are stored as side a sees them, with normals pointing towards a; flip turns them for b.
// The relative velocity is the other side's minus the receiver's: with a at rest and b moving at
// 3, a is told 3 and b is told -3.
Collision collisionWith(const ColliderRec& other, const ContactEvent& ev, bool flip) {
    Collision col;
    col.collider = other.c;
    col.gameObject = &other.c->gameObject();
    col.transform = &col.gameObject->transform();
    col.rigidbody = other.key.body ? other.key.body->rb : nullptr;
    col.contacts = ev.points;
    if (flip)
        for (auto& p : col.contacts) p.normal = -p.normal;
    col.relativeVelocity = flip ? ev.velA - ev.velB : ev.velB - ev.velA;
    return col;
}

}  // namespace

ColliderRec* PhysicsWorld::Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
    auto* ref = static_cast<ObjectRef*>(o->getUserPointer());
    if (!ref) return nullptr;
    if (ref->collider) return ref->collider;
    const auto& solids = ref->body->solids;
    if (solids.empty()) return nullptr;
    // An index outside the list, such as -1 when the body has no compound shape, falls through to
    // the first solid.
    if (childIndex >= 0 && childIndex < int(solids.size())) return solids[size_t(childIndex)];
    return solids[0];
}

bool PhysicsWorld::Impl::wasTouching(uint64_t key) const {
    // Needs touching sorted: collectContacts sorts it before the swap, and forgetPairs erases
    // without reordering.
    return std::binary_search(touching.begin(), touching.end(), key);
}

void PhysicsWorld::Impl::collectContacts() {
    touchingNow.clear();
    freshEvents.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouch) continue;
            ColliderRec* a = colliderOf(m->getBody0(), pt.m_index0);
            ColliderRec* b = colliderOf(m->getBody1(), pt.m_index1);
            if (!a || !b || a == b) continue;
            uint64_t key = pairKey(a->id, b->id);
            // Drops only repeats in a row, which keeps the list short; the sort and unique at the
            // end remove the rest.
            if (touchingNow.empty() || touchingNow.back() != key) touchingNow.push_back(key);
            auto it = std::find_if(freshEvents.begin(), freshEvents.end(),
                                   [key](auto& f) { return f.first == key; });
            if (it == freshEvents.end()) {
                bool trigger = a->key.trigger || b->key.trigger;
                // A pair skipped here is already in touchingNow, so a touch that was not
                // reportable at first stays silent even if a body turns dynamic later, until the
                // pair parts or is forgotten. begunThisStep also stops a second event for a pair
                // that parts and touches again before that list is cleared.
                if (wasTouching(key) ||
                    std::find(begunThisStep.begin(), begunThisStep.end(), key) !=
                        begunThisStep.end() ||
                    !reported(*a, *b, trigger))
                    continue;
                begunThisStep.push_back(key);
                ContactEvent ev;
                ev.trigger = trigger;
                ev.a = a->id;
                ev.b = b->id;
                if (a->key.body) ev.velA = fromBt(a->key.body->preVelocity);
                if (b->key.body) ev.velB = fromBt(b->key.body->preVelocity);
                // Keeps an index and not a pointer, because events may reallocate as it grows.
                freshEvents.emplace_back(key, events.size());
                it = freshEvents.end() - 1;
                events.push_back(std::move(ev));
            }
            ContactEvent& ev = events[it->second];
            // Another manifold can hold the same pair the other way round; the normal is then
            // negated so that all of an event's points agree on pointing towards ev.a.
            bool same = ev.a == a->id;
            ContactPoint cp;
            cp.point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body 1 to body 0.
            cp.normal = fromBt(same ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
            cp.separation = pt.getDistance();
            ev.points.push_back(cp);
        }
    }
    std::sort(touchingNow.begin(), touchingNow.end());
    touchingNow.erase(std::unique(touchingNow.begin(), touchingNow.end()), touchingNow.end());
    touching.swap(touchingNow);
}

void PhysicsWorld::Impl::forgetPairs(uint32_t id) {
    // Once its pairs are gone, the next touch with this id counts as new.
    std::erase_if(touching,
                  [id](uint64_t k) { return uint32_t(k >> 32) == id || uint32_t(k) == id; });
}

void PhysicsWorld::Impl::deliver() {
    std::vector<ContactEvent> list;
    // Emptying the queue first means events added during callbacks wait for the next call and
    // cannot disturb this loop.
    list.swap(events);
    auto find = [this](uint32_t id) -> ColliderRec* {
        auto it = colliderById.find(id);
        return it == colliderById.end() ? nullptr : it->second;
    };
    for (const ContactEvent& ev : list) {
        ColliderRec* a = find(ev.a);
        ColliderRec* b = find(ev.b);
        if (!live(a) || !live(b)) continue;
        if (ev.trigger) {
            sendTo(*a, [&](Component& c) { c.onTriggerEnter(*b->c); });
            // The callbacks just run may have removed either collider, so both are looked up again
            // before the other side is told.
            a = find(ev.a), b = find(ev.b);
            if (!live(a) || !live(b)) continue;
            sendTo(*b, [&](Component& c) { c.onTriggerEnter(*a->c); });
            continue;
        }
        Collision forA = collisionWith(*b, ev, false);
        sendTo(*a, [&](Component& c) { c.onCollisionEnter(forA); });
        a = find(ev.a), b = find(ev.b);
        if (!live(a) || !live(b)) continue;
        // Built only after the second lookup, so it refers to a as it stands after the first
        // side's callbacks.
        Collision forB = collisionWith(*a, ev, true);
        sendTo(*b, [&](Component& c) { c.onCollisionEnter(forB); });
    }
}

}  // namespace rs
