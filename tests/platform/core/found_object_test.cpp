#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/FoundObject.hpp"

using namespace rs;

// A kept look-up answers what Scene::find would, frame after frame, however the found object
// went: deactivated, renamed, or destroyed and freed, while a namesake waits its turn.
TEST(FoundObject, FollowsWhatFindWouldAnswer) {
    struct Case {
        const char* how;
        std::function<void(Engine&, GameObject& found)> change;
    };
    std::vector<Case> cases = {
        {"still standing", nullptr},
        {"deactivated", [](Engine&, GameObject& o) { o.setActive(false); }},
        {"renamed", [](Engine&, GameObject& o) { o.name = "Retired"; }},
        {"destroyed", [](Engine& e, GameObject& o) { e.scene().destroy(o); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Engine e;
        // The namesake comes first in the scene: find skips it while it is inactive.
        GameObject& namesake = e.scene().createObject("Target");
        namesake.setActive(false);
        GameObject& target = e.scene().createObject("Target");
        FoundObject kept("Target");
        e.frame(1.0 / 60);
        ASSERT_EQ(kept.get(e.scene()), &target);
        if (c.change) c.change(e, target);
        e.frame(1.0 / 60);
        EXPECT_EQ(kept.get(e.scene()), e.scene().find("Target"));
        // The namesake comes alive: a kept answer that no longer stands gives way to it; one
        // that stands is kept (find would now answer the namesake, earlier in the scene).
        namesake.setActive(true);
        e.frame(1.0 / 60);
        bool stands = c.change == nullptr;
        EXPECT_EQ(kept.get(e.scene()), stands ? &target : &namesake);
    }
}

// A kept miss gives way as soon as the object can be found: made, activated, or moved out
// from under an inactive parent.
TEST(FoundObject, AMissGivesWayWhenTheObjectAppears) {
    struct Case {
        const char* how;
        std::function<GameObject*(Engine&)> before;  // what stands while the miss is kept
        std::function<GameObject*(Engine&, GameObject*)> appear;
    };
    std::vector<Case> cases = {
        {"made", [](Engine&) { return nullptr; },
         [](Engine& e, GameObject*) { return &e.scene().createObject("Target"); }},
        {"activated",
         [](Engine& e) {
             GameObject& o = e.scene().createObject("Target");
             o.setActive(false);
             return &o;
         },
         [](Engine&, GameObject* o) {
             o->setActive(true);
             return o;
         }},
        {"moved out from under an inactive parent",
         [](Engine& e) {
             GameObject& shelf = e.scene().createObject("Shelf");
             shelf.setActive(false);
             return &e.scene().createObject("Target", &shelf.transform());
         },
         [](Engine&, GameObject* o) {
             o->transform().setParent(nullptr);
             return o;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Engine e;
        e.scene().createObject("Other");
        GameObject* standing = c.before(e);
        FoundObject kept("Target");
        for (int i = 0; i < 3; ++i) {
            e.frame(1.0 / 60);
            ASSERT_EQ(kept.get(e.scene()), nullptr);
        }
        GameObject* target = c.appear(e, standing);
        EXPECT_EQ(kept.get(e.scene()), target);
        e.frame(1.0 / 60);
        EXPECT_EQ(kept.get(e.scene()), target);
    }
}
