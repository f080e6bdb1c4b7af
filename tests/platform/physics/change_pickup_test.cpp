// The world keeps what it worked out from the transforms and colliders (each collider's shape
// and place on its body, each object's pose) from step to step; whatever changes one of them,
// directly or through a parent, must still reach the simulation at the next step.
#include <functional>

#include "PhysicsContext.hpp"

using namespace rs;
using namespace rs::test;

namespace {

// A crate whose box collider sits on a child object ("lid") of the body's object, the body
// itself under a plain object ("rig"), on a floor whose top is at y 0: with a unit box at the
// lid, the crate's object rests at y 0.5.
class ChangePickup : public PhysicsContext {
public:
    Scene& scene() { return e.scene(); }
    GameObject* rig = nullptr;
    GameObject* crate = nullptr;
    GameObject* lid = nullptr;
    BoxCollider* lidBox = nullptr;

    void build() {
        rig = &e.scene().createObject("rig");
        crate = &e.scene().createObject("crate", &rig->transform());
        crate->transform().setLocalPosition({0, 2, 0});
        crate->addComponent<Rigidbody>().setMass(1);
        lid = &e.scene().createObject("lid", &crate->transform());
        lidBox = &lid->addComponent<BoxCollider>();
    }
    float restY() { return crate->transform().position().y; }
};

}  // namespace

TEST_F(ChangePickup, ACollidersShapeAndPlaceFollowEveryChange) {
    struct Case {
        const char* what;
        std::function<void(ChangePickup&)> before;  // at the build
        std::function<void(ChangePickup&)> change;  // once the crate rests
        float restBefore, restAfter;                // the crate's object's y; below -1: fell
    } cases[] = {
        {"the lid moved up on the body",
         {},
         [](ChangePickup& t) {
             t.lid->transform().setLocalPosition({0, 0.5f, 0});
         },
         0.5f,
         0},
        {"the lid turned on the body",
         [](ChangePickup& t) {
             t.lidBox->size = {1, 2, 1};
         },
         [](ChangePickup& t) { t.lid->transform().setLocalRotation(Quaternion::euler(0, 0, 90)); },
         1, 0.5f},
        {"the box's centre moved",
         {},
         [](ChangePickup& t) {
             t.lidBox->center = {0, 0.5f, 0};
         },
         0.5f,
         0},
        {"the box made taller",
         {},
         [](ChangePickup& t) {
             t.lidBox->size = {1, 2, 1};
         },
         0.5f,
         1},
        {"the lid scaled",
         {},
         [](ChangePickup& t) {
             t.lid->transform().setLocalScale({1, 2, 1});
         },
         0.5f,
         1},
        {"the body's object scaled",
         {},
         [](ChangePickup& t) {
             t.crate->transform().setLocalScale({1, 2, 1});
         },
         0.5f,
         1},
        {"the plain parent above the body scaled",
         {},
         [](ChangePickup& t) {
             t.rig->transform().setLocalScale({2, 2, 2});
         },
         0.5f,
         1},
        {"the body moved under a scaled parent",
         [](ChangePickup& t) {
             GameObject& big = t.scene().createObject("big", &t.rig->transform());
             big.transform().setLocalScale({2, 2, 2});
         },
         [](ChangePickup& t) {
             t.crate->transform().setParent(&t.scene().find("big")->transform());
         },
         0.5f, 1},
        {"the lid disabled", {}, [](ChangePickup& t) { t.lidBox->setEnabled(false); }, 0.5f, -2},
        {"the lid's object deactivated",
         {},
         [](ChangePickup& t) { t.lid->setActive(false); },
         0.5f,
         -2},
        {"the box made a trigger",
         {},
         [](ChangePickup& t) { t.lidBox->setTrigger(true); },
         0.5f,
         -2},
        {"the lid moved off the body",
         {},
         [](ChangePickup& t) { t.lid->transform().setParent(&t.rig->transform()); },
         0.5f,
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& f = floor();
        build();
        if (c.before) c.before(*this);
        simulate(2);
        ASSERT_NEAR(restY(), c.restBefore, 0.03f);
        c.change(*this);
        simulate(2);
        if (c.restAfter < -1)
            EXPECT_LT(restY(), -1.0f);
        else
            EXPECT_NEAR(restY(), c.restAfter, 0.03f);
        e.scene().destroy(*rig);
        e.scene().destroy(f);
        e.frame(e.time().fixedDeltaTime);
    }
}

// Friction is read from the collider too: a crate shoved along the floor slides on when its
// box is made frictionless after it has come to rest.
TEST_F(ChangePickup, FrictionChangedAtRestTakesEffect) {
    for (bool frictionless : {false, true}) {
        SCOPED_TRACE(frictionless ? "frictionless" : "as built");
        GameObject& f = floor();
        build();
        simulate(1);
        if (frictionless) lidBox->friction = 0;
        simulate(1);
        rb(*crate).setVelocity({3, 0, 0});
        simulate(1);
        float x = crate->transform().position().x;
        if (frictionless)
            EXPECT_GT(x, 2.5f);
        else
            EXPECT_LT(x, 2.0f);
        e.scene().destroy(*rig);
        e.scene().destroy(f);
        e.frame(e.time().fixedDeltaTime);
    }
}

// Game code moves objects between steps, directly or by moving a parent; a body jumps to its
// object's new place and a static collider follows its object.
TEST_F(ChangePickup, ObjectsMovedByGameCodeAreFollowed) {
    struct Case {
        const char* what;
        std::function<void(ChangePickup&)> move;
        float crateX;
    } cases[] = {
        {"the body's object moved",
         [](ChangePickup& t) {
             t.crate->transform().setPosition({4, 0.5f, 0});
         },
         4},
        {"the plain parent above the body moved",
         [](ChangePickup& t) {
             t.rig->transform().setPosition({-3, 0, 0});
         },
         -3},
        {"nothing moved", [](ChangePickup&) {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& f = floor();
        build();
        simulate(2);
        c.move(*this);
        simulate(1);
        EXPECT_NEAR(crate->transform().position().x, c.crateX, 0.03f);
        EXPECT_NEAR(restY(), 0.5f, 0.03f);
        e.scene().destroy(*rig);
        e.scene().destroy(f);
        e.frame(e.time().fixedDeltaTime);
    }
    // A static shelf under a plain parent: moving the parent away drops the crate on it.
    for (bool moved : {false, true}) {
        SCOPED_TRACE(moved ? "the shelf's parent moved away" : "the shelf left alone");
        GameObject& f = floor(-5);
        GameObject& stand = e.scene().createObject("stand");
        GameObject& shelf = e.scene().createObject("shelf", &stand.transform());
        shelf.addComponent<BoxCollider>().size = {2, 1, 2};
        shelf.transform().setLocalPosition({0, -0.5f, 0});
        build();
        simulate(2);
        ASSERT_NEAR(restY(), 0.5f, 0.03f);
        if (moved) stand.transform().setPosition({10, 0, 0});
        simulate(2);
        EXPECT_NEAR(restY(), moved ? -4.5f : 0.5f, 0.03f);
        e.scene().destroy(*rig);
        e.scene().destroy(stand);
        e.scene().destroy(f);
        e.frame(e.time().fixedDeltaTime);
    }
}
