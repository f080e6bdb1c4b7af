/*
 * Compares world poses read after a change with those of a newly built chain holding the same
 * local values. Each case builds a three-level chain, reads its world values so that they are
 * kept, applies one change, then builds a second chain in the same scene and copies the locals
 * across. A kept value that missed the change would differ from the second chain's.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.hpp"

using namespace rs;

namespace {

// Plain pointers into the scene, which owns the objects; they are good only while that case's
// engine lives.
struct Chain {
    GameObject *root, *mid, *leaf;
};

// Root, a child, a grandchild, each with its own offset, turn and scale.
Chain makeChain(Scene& s) {
    Chain c{&s.createObject("Root"), nullptr, nullptr};
    c.mid = &s.createObject("Mid", &c.root->transform());
    c.leaf = &s.createObject("Leaf", &c.mid->transform());
    c.root->transform().setLocalPosition({1, 2, 3});
    c.root->transform().setLocalRotation(Quaternion::euler(10, 20, 30));
    c.mid->transform().setLocalPosition({0.5f, -1, 2});
    c.mid->transform().setLocalRotation(Quaternion::euler(-15, 40, 5));
    // Uneven on purpose of the comparison: with a different factor per axis, a scale applied to
    // the wrong axis or in the wrong order changes the result.
    c.mid->transform().setLocalScale({2, 1, 0.5f});
    c.leaf->transform().setLocalPosition({0.25f, 0.75f, -1});
    c.leaf->transform().setLocalRotation(Quaternion::euler(5, -25, 60));
    return c;
}

// A chain never read before, with the same local values: its world pose is the reference.
void copyLocals(const Chain& from, const Chain& to) {
    // The first pair is spelled out because the element type is deduced from it; the braced ones
    // then convert to it.
    for (auto [a, b] : {std::pair{from.root, to.root}, {from.mid, to.mid}, {from.leaf, to.leaf}}) {
        b->transform().setLocalPosition(a->transform().localPosition());
        b->transform().setLocalRotation(a->transform().localRotation());
        b->transform().setLocalScale(a->transform().localScale());
    }
}

}  // namespace

// World poses and scales are kept between reads; every change to an object or to any object above
// it gives the next read exactly what a fresh walk up the chain gives.
TEST(WorldPose, EveryChangeAboveOrAtAnObjectReachesItsNextRead) {
    struct Case {
        const char* how;
        std::function<void(Chain&)> change;
    };
    std::vector<Case> cases = {
        {"root moved",
         [](Chain& c) {
             c.root->transform().setLocalPosition({-3, 0, 1});
         }},
        {"root turned",
         [](Chain& c) {
             // Already of unit length, as 0.36 + 0.64 = 1.
             c.root->transform().setLocalRotation({0, 0.6f, 0, 0.8f});
         }},
        {"root scaled",
         [](Chain& c) {
             c.root->transform().setLocalScale({0.5f, 2, 2});
         }},
        {"mid scaled",
         [](Chain& c) {
             c.mid->transform().setLocalScale({1, 3, 1});
         }},
        {"mid placed in the world",
         [](Chain& c) {
             // A world position is stored as a local one relative to the root, so the leaf below
             // has to move as well.
             c.mid->transform().setPosition({4, 4, 4});
         }},
        {"mid turned in the world",
         [](Chain& c) { c.mid->transform().setRotation(Quaternion::euler(0, 90, 0)); }},
        {"root posed",
         [](Chain& c) {
             c.root->transform().setPositionAndRotation({7, 0, 0}, Quaternion::euler(0, 0, 45));
         }},
        {"root rotated about its axes",
         [](Chain& c) {
             c.root->transform().rotate({0, 30, 0});
         }},
        {"leaf moved itself",
         [](Chain& c) {
             c.leaf->transform().setPosition({1, 1, 1});
         }},
        {"leaf moved under the root",
         [](Chain& c) { c.leaf->transform().setParent(&c.root->transform(), false); }},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.how);
        Engine e;
        Chain a = makeChain(e.scene());
        // Read everything first, so each transform keeps its world pose.
        for (GameObject* o : {a.root, a.mid, a.leaf}) {
            (void)o->transform().position();
            (void)o->transform().rotation();
            (void)o->transform().lossyScale();
        }
        // Has to come after the reads above, otherwise there would be no kept pose for the change
        // to outdate.
        k.change(a);
        Chain b = makeChain(e.scene());
        // The second chain needs the same shape before the locals are copied, because local values
        // mean the same pose only under matching parents. Copying afterwards also overwrites
        // whatever the new parent did to the leaf's locals.
        if (a.leaf->transform().parent() == &a.root->transform())
            b.leaf->transform().setParent(&b.root->transform(), false);
        copyLocals(a, b);
        // Covers the two objects that have something above them; the leaf's pose also depends on
        // the root in both chain shapes.
        for (auto [x, y] : {std::pair{a.mid, b.mid}, {a.leaf, b.leaf}}) {
            Vector3 p = x->transform().position(), q = y->transform().position();
            Quaternion r = x->transform().rotation(), s = y->transform().rotation();
            Vector3 g = x->transform().lossyScale(), h = y->transform().lossyScale();
            // Exact equality rather than a tolerance: both chains hold identical local values, so
            // the same walk up the chain must give the same floats.
            EXPECT_EQ(g.x, h.x) << x->name;
            EXPECT_EQ(g.y, h.y) << x->name;
            EXPECT_EQ(g.z, h.z) << x->name;
            EXPECT_EQ(p.x, q.x) << x->name;
            EXPECT_EQ(p.y, q.y) << x->name;
            EXPECT_EQ(p.z, q.z) << x->name;
            EXPECT_EQ(r.x, s.x) << x->name;
            EXPECT_EQ(r.y, s.y) << x->name;
            EXPECT_EQ(r.z, s.z) << x->name;
            EXPECT_EQ(r.w, s.w) << x->name;
        }
    }
}
