/*
 * Runs small input scripts through the parser and then through an engine, checking the commands
 * that come out and what a component sees on exact frames. The parse tests look only at the
 * returned list and the error texts. The replay tests share a fixture whose play() parses a
 * script, hands the commands to a ScriptedInput system and adds a Watcher, whose per-frame notes
 * are then compared with the expected frame numbers. play() has to run before a test touches the
 * script or the watcher, since both pointers are null until then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/ScriptedInput.hpp"

using namespace rs;

namespace {

using Kind = ScriptCommand::Kind;

// Writes down, per frame, what a game component sees of the z key and the pointers.
struct Watcher : Component {
    // Entries are values of time().frameCount, which is 1 on the first frame run.
    std::vector<int64_t> zDown, zHeld, zUp;
    std::vector<std::string> pointerEvents;
    void update() override {
        int64_t f = time().frameCount;
        if (input().getKeyDown("z")) zDown.push_back(f);
        if (input().getKey("z")) zHeld.push_back(f);
        if (input().getKeyUp("z")) zUp.push_back(f);
        for (auto& p : input().pointers()) {
            // Coordinates are cut to whole numbers so that the expected strings do not depend on
            // how a float prints.
            std::string at = std::to_string(static_cast<int>(p.position.x)) + "," +
                             std::to_string(static_cast<int>(p.position.y));
            // Two separate ifs, not an else: a pointer pressed and released within one frame would
            // leave two entries, the press first.
            if (p.pressedThisFrame)
                pointerEvents.push_back(std::to_string(f) + " down " + std::to_string(p.id) + " " +
                                        at);
            if (p.releasedThisFrame)
                pointerEvents.push_back(std::to_string(f) + " up " + std::to_string(p.id) + " " +
                                        at);
        }
    }
};

// GoogleTest builds a new fixture for each test, so every replay starts with its own engine and a
// frame count from the beginning.
struct Replay : ::testing::Test {
    Engine e;
    Watcher* watch = nullptr;
    ScriptedInput* script = nullptr;

    void play(const std::string& text) {
        std::vector<std::string> errors;
        auto commands = parseScript(text, errors);
        // ASSERT returns from play() only, so with a script that has errors neither the system nor
        // the watcher is made.
        ASSERT_TRUE(errors.empty()) << errors[0];
        script = &e.addSystem<ScriptedInput>(std::move(commands));
        // Stands in for a lookup in a scene: two names have fixed positions, and nullopt means
        // that no such object exists.
        script->locator = [](const std::string& name) -> std::optional<Vector2> {
            if (name == "Play Button") return Vector2{100, 200};
            if (name == "Other") return Vector2{300, 40};
            return std::nullopt;
        };
        watch = &e.scene().createObject("watch").addComponent<Watcher>();
    }
};

}  // namespace

TEST(ScriptParse, GoodLinesInTimeOrderWithTheirFields) {
    std::vector<std::string> errors;
    auto c = parseScript(
        "# warm-up\n"
        "\n"
        "0.5 key down left shift\n"
        "1 pointer down Play Button 3\n"
        "2 pointer up Play Button\n"
        "  0.25 click Menu  \n"
        "3 quit\n",
        errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    ASSERT_EQ(c.size(), 5u);
    // The click is written last but one, yet comes first because 0.25 s is the earliest time. Its
    // line number is still 6, as the comment and the blank line are counted, and the spaces around
    // "Menu" are gone.
    EXPECT_EQ(c[0].kind, Kind::Click);
    EXPECT_EQ(c[0].target, "Menu");
    EXPECT_EQ(c[0].line, 6);
    EXPECT_EQ(c[1].kind, Kind::Key);
    EXPECT_EQ(c[1].keyCode, Input::codeOf("left shift"));
    EXPECT_TRUE(c[1].down);
    EXPECT_EQ(c[2].target, "Play Button");
    // Object names may hold spaces, so a number at the end is taken as the finger: "Play Button 3"
    // gives the target "Play Button" and finger 3.
    EXPECT_EQ(c[2].finger, 3);
    EXPECT_EQ(c[3].finger, -1);  // the mouse
    EXPECT_FALSE(c[3].down);
    EXPECT_EQ(c[4].kind, Kind::Quit);
    EXPECT_DOUBLE_EQ(c[4].at, 3.0);
}

TEST(ScriptParse, BadLinesAreReportedWithTheirLineNumbers) {
    struct Case {
        const char* line;
        const char* message;
    };
    // nan and inf are listed because common number parsers accept them, though neither is a time a
    // command could run at.
    const Case cases[] = {
        {"abc key down z", "SECONDS"},
        {"-1 quit", "SECONDS"},
        {"nan quit", "SECONDS"},
        {"inf quit", "SECONDS"},
        {"1", "a command must follow"},
        {"1 jump", "unknown command 'jump'"},
        {"1 key down", "SECONDS key down|up KEY"},
        {"1 key press z", "SECONDS key down|up KEY"},
        {"1 key down nokey", "unknown key 'nokey'"},
        {"1 click", "SECONDS click OBJECT"},
        {"1 pointer down", "SECONDS pointer down|up OBJECT [FINGER]"},
        {"1 pointer down Play -2", "FINGER"},
        {"1 quit now", "'quit' takes nothing"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        // The bad line is always the third, after a good command and a comment, so the number must
        // count lines of the file and not commands.
        auto commands = parseScript(std::string("0 quit\n# note\n") + c.line + "\n", errors);
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].rfind("line 3: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
        EXPECT_EQ(commands.size(), 1u);  // the good line is kept
    }
}

TEST_F(Replay, KeyIsPressedHeldAndReleasedOnTheRightFrames) {
    // Frame n starts at (n - 1) / 60 s: 0.5 s is frame 31, 0.6 s frame 37.
    play("0.5 key down z\n0.6 key up z\n1 key down z\n1 key up z\n");
    e.runFrames(70);
    EXPECT_EQ(watch->zDown, (std::vector<int64_t>{31, 61}));
    EXPECT_EQ(watch->zUp, (std::vector<int64_t>{37, 62}));  // a same-frame tap is split
    // The frame of the release no longer counts as held: 31 to 36 are six frames, the 0.1 s
    // between press and release. The tap at 1 s is held for frame 61 alone.
    EXPECT_EQ(watch->zHeld, (std::vector<int64_t>{31, 32, 33, 34, 35, 36, 61}));
    EXPECT_TRUE(script->finished());
}

TEST_F(Replay, ClicksAndFingersLandOnTheLocatedObjects) {
    play(
        "0 click Play Button\n"
        "0.1 pointer down Other 1\n"
        "0.1 pointer down Play Button\n"
        "0.2 pointer up Other 1\n"
        "0.2 pointer up Missing\n");
    // Captured from here on because objects are looked up while the frames run, not while the
    // script is parsed. At 60 frames a second, 0.1 s is frame 7 and 0.2 s frame 13.
    LogCapture log;
    e.runFrames(20);
    EXPECT_EQ(
        watch->pointerEvents,
        (std::vector<std::string>{"1 down -1 100,200", "2 up -1 100,200", "7 down 1 300,40",
                                  "7 down -1 100,200", "13 up 1 300,40", "13 up -1 100,200"}));
    // The unknown object is named; the mouse is still let go where it was.
    EXPECT_EQ(log.count("'Missing'"), 1);
}

TEST_F(Replay, UnknownObjectsAndAMissingLocatorAreSkippedWithAWarning) {
    play("0 click Nowhere\n0.05 quit\n");
    // With no locator at all, a click is treated like one on an unknown object: one warning, no
    // pointer event, and the script goes on to its quit.
    script->locator = nullptr;
    LogCapture log;
    e.runFrames(100);
    EXPECT_TRUE(watch->pointerEvents.empty());
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_EQ(log.count("line 1"), 1);
    // 0.05 s is three frames in: the quit stops the run there.
    EXPECT_TRUE(e.quitRequested());
    // (4 - 1) / 60 = 0.05 s, so only four of the hundred frames asked for are run.
    EXPECT_EQ(e.time().frameCount, 4);
}
