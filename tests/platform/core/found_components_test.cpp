/*
 * Holds different ways of searching for components against each other. The first test keeps a
 * FoundComponents list while the scene changes and compares it with a fresh search; the second
 * asks objects, their children and the scene for a final class and for an open one with a
 * subclass. Every engine is local to its case or test, so no scene contents carry over.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/FoundComponents.hpp"

using namespace rs;

namespace {

struct Marked : Component {};

// A final class is found by its exact type, an open one by dynamic_cast (so its subclasses
// count): the searches must answer alike either way.
struct Leaf final : Component {};
struct Open : Component {};
struct OpenChild : Open {};

}  // namespace

// A kept list answers what Scene::findObjectsOfType would, in its order, frame after frame,
// however the scene's contents changed under it.
TEST(FoundComponents, FollowsWhatTheSearchWouldAnswer) {
    struct Case {
        const char* how;
        // Empty for the control case, where the kept list must simply stay right.
        std::function<void(Engine&, GameObject& first, GameObject& second)> change;
    };
    std::vector<Case> cases = {
        {"nothing changed", nullptr},
        {"a component added",
         [](Engine&, GameObject& a, GameObject&) { a.addComponent<Marked>(); }},
        {"an object made",
         [](Engine& e, GameObject&, GameObject&) {
             e.scene().createObject("Third").addComponent<Marked>();
         }},
        {"a component removed", [](Engine& e, GameObject& a,
                                   GameObject&) { e.scene().destroy(*a.getComponent<Marked>()); }},
        {"an object deactivated", [](Engine&, GameObject& a, GameObject&) { a.setActive(false); }},
        {"moved under an inactive parent",
         [](Engine&, GameObject& a, GameObject& b) {
             // The first object stays active itself and becomes inactive only through its parent,
             // so a list that looked at the object's own flag alone would go wrong.
             b.setActive(false);
             a.transform().setParent(&b.transform());
         }},
        {"an object freed", [](Engine& e, GameObject&, GameObject& b) { e.scene().destroy(b); }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Engine e;
        GameObject& first = e.scene().createObject("First");
        first.addComponent<Marked>();
        GameObject& second = e.scene().createObject("Second");
        second.addComponent<Marked>();
        FoundComponents<Marked> kept;
        e.frame(1.0 / 60);
        // This first question fills the kept list, so that there is an older answer for the change
        // to make out of date.
        ASSERT_EQ(kept.get(e.scene()), e.scene().findObjectsOfType<Marked>());
        if (c.change) c.change(e, first, second);
        // The list is asked again only after another frame; an answer within the frame of the
        // change is not tested.
        e.frame(1.0 / 60);
        EXPECT_EQ(kept.get(e.scene()), e.scene().findObjectsOfType<Marked>());
    }
}

TEST(ComponentSearch, FinalAndOpenClassesAreFoundAlike) {
    Engine e;
    GameObject& root = e.scene().createObject("Root");
    root.addComponent<Open>();
    GameObject& child = e.scene().createObject("Child", &root.transform());
    child.addComponent<OpenChild>();
    Leaf& leaf = child.addComponent<Leaf>();
    Leaf& second = e.scene().createObject("Other").addComponent<Leaf>();

    EXPECT_EQ(root.getComponent<Leaf>(), nullptr);
    EXPECT_EQ(child.getComponent<Leaf>(), &leaf);
    // Asking for a const type must find the same component, so the exact-type match has to
    // disregard the const.
    EXPECT_EQ(child.getComponent<const Leaf>(), &leaf);
    // The child holds no plain Open, so the answer for Open is its OpenChild.
    EXPECT_EQ(child.getComponent<Open>(), child.getComponent<OpenChild>());
    EXPECT_EQ(root.getComponentsInChildren<Leaf>(), std::vector<Leaf*>{&leaf});
    // The search includes the object it starts from: one is the root's own Open, the other the
    // child's OpenChild.
    EXPECT_EQ(root.getComponentsInChildren<Open>().size(), 2u);
    // The extra parentheses around the expected vector keep the macro from splitting it at the
    // comma. The order is part of the check.
    EXPECT_EQ(e.scene().findObjectsOfType<const Leaf>(),
              (std::vector<const Leaf*>{&leaf, &second}));
    EXPECT_EQ(e.scene().findObjectOfType<Leaf>(), &leaf);
    EXPECT_EQ(e.scene().findObjectsOfType<Open>().size(), 2u);
}
