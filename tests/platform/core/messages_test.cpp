/*
 * Sends named messages carrying float arrays to game objects and checks which handlers run, in
 * what order, and what count sendMessage returns. The fixture loads a scene where one object has a
 * silent component and two answering ones, while two other objects answer nothing. Target
 * registers its handler in awake, so the scene has to be loaded before anything is sent; what it
 * hears goes to the shared journal.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"

using namespace rs;

namespace {

// Answers "Hit" (and optionally "Other") by writing what it got into a shared journal.
struct Target : Component {
    Target(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    std::vector<std::string>& journal;
    std::string name;
    void awake() override {
        receiveMessage("Hit", [this](std::span<const float> a) {
            std::string line = name + ":";
            // The cast keeps std::to_string from adding decimals, so 1, 2, 3 sent to "first" gives
            // "first: 1 2 3".
            for (float v : a) line += " " + std::to_string(static_cast<int>(v));
            journal.push_back(line);
        });
    }
};

struct Deaf : Component {};

struct MessageWorld : ::testing::Test {
    // Declared before the engine and so destroyed after it: the components' references to it stay
    // valid while the engine is torn down.
    std::vector<std::string> journal;
    Engine engine;
    GameObject* obj = nullptr;
    void SetUp() override {
        engine.scenes().add("m", [this](Scene& s) {
            obj = &s.createObject("Target");
            obj->addComponent<Deaf>();
            obj->addComponent<Target>(journal, "first");
            obj->addComponent<Target>(journal, "second");
            s.createObject("Plain").addComponent<Deaf>();
            s.createObject("Empty");
        });
        ASSERT_TRUE(engine.scenes().loadNow("m"));
        engine.runFrames(1);
    }
};

}  // namespace

TEST_F(MessageWorld, EveryReceiverOfTheNameGetsTheArrayInComponentOrder) {
    const float info[3] = {1, 2, 3};
    EXPECT_EQ(obj->sendMessage("Hit", info), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first: 1 2 3", "second: 1 2 3"}));
    // A name nobody answers reaches nobody, on this object or any other.
    journal.clear();
    EXPECT_EQ(obj->sendMessage("Miss", info), 0);
    EXPECT_EQ(engine.scene().find("Plain")->sendMessage("Hit", info), 0);
    EXPECT_EQ(engine.scene().find("Empty")->sendMessage("Hit"), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MessageWorld, DisabledComponentsHearInactiveObjectsDoNot) {
    const float info[1] = {7};
    auto targets = obj->getComponents<Target>();
    targets[0]->setEnabled(false);
    EXPECT_EQ(obj->sendMessage("Hit", info), 2);

    journal.clear();
    obj->setActive(false);
    EXPECT_EQ(obj->sendMessage("Hit", info), 0);
    obj->setActive(true);
    engine.scene().destroy(*obj);
    // No frame has run since destroy, so the object still exists here, yet it already hears
    // nothing.
    EXPECT_EQ(obj->sendMessage("Hit", info), 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(MessageWorld, ANewHandlerForTheSameNameReplacesTheOld) {
    auto* t = obj->getComponents<Target>()[1];
    int calls = 0;
    t->receiveMessage("Hit",
                      [&](std::span<const float> a) { calls += static_cast<int>(a.size()); });
    EXPECT_TRUE(t->receivesMessage("Hit"));
    EXPECT_FALSE(t->receivesMessage("Other"));
    const float info[2] = {0, 0};
    EXPECT_EQ(obj->sendMessage("Hit", info), 2);
    // One call with a span of two floats adds 2. Had the old handler run as well, the journal
    // would also hold "second: 0 0".
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first: 0 0"}));
}
