/*
 * Checks input scripts, above all those that wait for a scene to load. parseScript turns text into
 * commands, ScriptedInput plays them as a system of the engine, and the tests observe the outcome
 * through the engine's input as a game component would. The Waits tests call play first, then
 * alternate between running frames and loading scenes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/ScriptedInput.hpp"

using namespace rs;

namespace {

using Kind = ScriptCommand::Kind;

// Notes the frame number of each press, so a test can check both how many came and when.
struct ZWatch : Component {
    std::vector<int64_t> downs;
    void update() override {
        if (input().getKeyDown("z")) downs.push_back(time().frameCount);
    }
};

// Two empty scenes and a script; the watcher survives the loads.
struct Waits : ::testing::Test {
    Engine e;
    ZWatch* watch = nullptr;
    ScriptedInput* script = nullptr;
    void play(const std::string& text, const char* first) {
        std::vector<std::string> errors;
        auto commands = parseScript(text, errors);
        // errors[0] is evaluated only when the assertion fails, that is, when there is an error to
        // show.
        ASSERT_TRUE(errors.empty()) << errors[0];
        script = &e.addSystem<ScriptedInput>(std::move(commands));
        e.scenes().add("A", [](Scene&) {});
        e.scenes().add("B", [](Scene&) {});
        ASSERT_TRUE(e.scenes().loadNow(first));
        GameObject& o = e.scene().createObject("watch");
        // Without this the next scene load would destroy the watcher and leave `watch` dangling.
        e.scene().dontDestroyOnLoad(o);
        watch = &o.addComponent<ZWatch>();
    }
};

}  // namespace

TEST(ScriptWaitParse, TimesAreOrderedOnlyBetweenWaitLines) {
    std::vector<std::string> errors;
    // Lines are sorted by time within each stretch between waits. The 1 s line moves ahead of the
    // 2 s one, the wait keeps its place although 1.5 is less than 2, and after it 0.1 comes before
    // 0.3.
    auto c = parseScript(
        "2 key down z\n1 key down c\n1.5 wait scene Level Two\n0.3 key up z\n0.1 quit\n", errors);
    ASSERT_TRUE(errors.empty());
    ASSERT_EQ(c.size(), 5u);
    EXPECT_EQ(c[0].target, "c");
    EXPECT_EQ(c[1].target, "z");
    EXPECT_EQ(c[2].kind, Kind::WaitScene);
    EXPECT_EQ(c[2].target, "Level Two");
    EXPECT_EQ(c[3].kind, Kind::Quit);
    EXPECT_EQ(c[4].target, "z");

    for (const char* bad : {"1 wait", "1 wait scene", "1 wait level B"}) {
        errors.clear();
        EXPECT_TRUE(parseScript(bad, errors).empty()) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("wait scene NAME"), std::string::npos) << errors[0];
    }
}

TEST_F(Waits, LaterLinesWaitForTheSceneAndCountFromItsLoad) {
    play("0.1 wait scene B\n0.5 key down z\n", "A");
    // 120 frames are 2 s, well past the 0.6 s at which the key would go down if the wait were
    // ignored.
    e.runFrames(120);
    EXPECT_TRUE(watch->downs.empty());
    EXPECT_EQ(script->waitingFor(), "B");
    e.scenes().load("B");
    e.runFrames(1);
    // Noted after one frame has run, so that the load asked for above has had a frame to happen
    // in.
    int64_t loaded = e.time().frameCount;
    e.runFrames(60);
    ASSERT_EQ(watch->downs.size(), 1u);
    // 0.5 s after the load: 30 frames at 60 a second.
    EXPECT_NEAR(static_cast<double>(watch->downs[0] - loaded), 30, 1.5);
}

TEST_F(Waits, TheSceneAlreadyActiveDoesNotCountOnlyItsNextLoad) {
    play("0 wait scene B\n0 key down z\n", "B");
    e.runFrames(60);
    EXPECT_TRUE(watch->downs.empty());
    // B has to be left before it can be loaded afresh, and loading a different scene must not end
    // the wait.
    e.scenes().load("A");
    e.runFrames(30);
    EXPECT_TRUE(watch->downs.empty());
    e.scenes().load("B");
    e.runFrames(3);
    EXPECT_EQ(watch->downs.size(), 1u);
}

TEST(ScriptSlide, APointerReleasedElsewhereMovesThereWhileDownThenComesUp) {
    Engine e;
    std::vector<std::string> errors;
    auto commands = parseScript("0 pointer down Here\n0.1 pointer up There\n", errors);
    auto& script = e.addSystem<ScriptedInput>(std::move(commands));
    script.locator = [](const std::string& name) -> std::optional<Vector2> {
        return name == "Here" ? Vector2{10, 10} : Vector2{200, 10};
    };
    bool movedWhileDown = false, upThere = false;
    // 20 frames are a third of a second, enough to pass the release at 0.1 s.
    for (int i = 0; i < 20; ++i) {
        e.runFrames(1);
        const auto* p = e.input().pointer(-1);
        if (!p) continue;
        if (p->down && p->position.x == 200) movedWhileDown = true;
        // Counts only if the pointer has already been seen held down at There, whose x is 200;
        // jumping there on release is not enough.
        if (p->releasedThisFrame) upThere = movedWhileDown && p->position.x == 200;
    }
    EXPECT_TRUE(movedWhileDown) << "a slider under the pointer follows it";
    EXPECT_TRUE(upThere);
}
