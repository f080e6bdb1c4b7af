/*
 * Feeds fingers and a mouse into the event system and checks which object is hit and which calls
 * reach it, in what order. In the fixture's tests load() builds the scene, button() adds a
 * recorder and counters, and frame() runs one frame and returns what it logged. Input queued on
 * fingers is seen when a frame runs. The PointerEventsCanvases tests use a new engine for each
 * case and raycast before and after one change, so a list kept too long would show as a wrong hit.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"

using namespace rs;
using namespace rs::testing;
using Lines = std::vector<std::string>;

namespace {

// Counts what the Button raises, while the journal logs what its object receives. The two differ
// when the button is not interactable.
struct ClickCounts {
    int down = 0, up = 0, click = 0, enter = 0, exit = 0;
};

class PointerEvents : public ::testing::Test {
protected:
    Journal journal;  // outlives the engine, whose objects write to it
    Engine engine;
    // These references come from adding systems to engine, so they must be declared after it.
    InputFeed& fingers = engine.addSystem<InputFeed>();
    EventSystem& events = engine.addSystem<EventSystem>();

    // The builder stays registered under "ui", so a later load of that name runs it again, and
    // what it captures by reference must still be alive then. The first frame and the clearing
    // keep events of the setup out of the test's journal.
    void load(std::function<void(Scene&)> build) {
        engine.scenes().add("ui", std::move(build));
        // A failure here leaves load() but not the test that called it.
        ASSERT_TRUE(engine.scenes().loadNow("ui"));
        engine.runFrames(1);
        journal.lines.clear();
    }
    // The listeners hold counts by reference. When the scene is rebuilt, the new button goes on
    // adding to the same numbers.
    Button& button(Scene& s, GameObject& canvas, const char* name, Vector2 anchor,
                   ClickCounts& counts) {
        Button& b = createButton(s, name, canvas, name, Color::blue());
        rectOf(b.gameObject()).place(anchor, {0, 0}, {200, 120});
        b.gameObject().addComponent<PointerRecorder>(journal);
        b.onDown.addListener([&counts] { ++counts.down; });
        b.onUp.addListener([&counts] { ++counts.up; });
        b.onClick.addListener([&counts] { ++counts.click; });
        b.onEnter.addListener([&counts] { ++counts.enter; });
        b.onExit.addListener([&counts] { ++counts.exit; });
        return b;
    }
    // Gives the screen point at which to touch the named object. If there is none, the test is
    // marked failed and goes on with the zero point.
    Vector2 at(const char* name) {
        auto p = locateUiObject(engine, name);
        EXPECT_TRUE(p.has_value()) << name;
        return p.value_or(Vector2{});
    }
    // Clears before running, so the result holds the events of this frame alone. It is a copy,
    // which later frames do not change.
    Lines frame() {
        journal.lines.clear();
        engine.runFrames(1);
        return journal.lines;
    }
};

}  // namespace

TEST_F(PointerEvents, TwoFingersHoldTwoButtonsAndOneReleasesOutside) {
    ClickCounts l, r;
    Button *left = nullptr, *right = nullptr;
    load([&](Scene& s) {
        GameObject& c = createCanvas(s, "Canvas");
        left = &button(s, c, "Left", {0.1f, 0.8f}, l);
        right = &button(s, c, "Right", {0.9f, 0.8f}, r);
    });
    Vector2 pl = at("Left"), pr = at("Right");

    fingers.down(0, pl);
    fingers.down(1, pr);
    // A finger enters before it presses, and one finger's events are complete before the next
    // one's begin.
    EXPECT_EQ(frame(), (Lines{"Left.enter#0", "Left.down#0", "Right.enter#1", "Right.down#1"}));
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(right->isPressed());
    EXPECT_EQ(events.pressedBy(0), &left->gameObject());
    EXPECT_EQ(events.pressedBy(1), &right->gameObject());

    // Finger 0 slides off its button and lifts over empty canvas: the up still reaches it.
    fingers.move(0, {640, 100});
    EXPECT_EQ(frame(), (Lines{"Left.exit#0"}));
    EXPECT_TRUE(left->isPressed());
    fingers.up(0, {640, 100});
    // No click follows the up, because the finger was no longer over the button it had pressed.
    EXPECT_EQ(frame(), (Lines{"Left.up#0"}));
    EXPECT_FALSE(left->isPressed());
    EXPECT_TRUE(right->isPressed()) << "the other finger still holds its button";

    // Holding still produces nothing; lifting over the button clicks it.
    EXPECT_EQ(frame(), Lines{});
    fingers.up(1, pr);
    // A lifted finger is gone from the screen, so the exit comes in the same frame, after the
    // click.
    EXPECT_EQ(frame(), (Lines{"Right.up#1", "Right.click#1", "Right.exit#1"}));
    EXPECT_EQ(frame(), Lines{});

    EXPECT_EQ(l.down, 1);
    EXPECT_EQ(l.up, 1);
    EXPECT_EQ(l.click, 0);
    EXPECT_EQ(r.down, 1);
    EXPECT_EQ(r.up, 1);
    EXPECT_EQ(r.click, 1);
    EXPECT_EQ(r.enter, 1);
    EXPECT_EQ(r.exit, 1);
}

TEST_F(PointerEvents, TapWithinOneFrameAndMouseHover) {
    ClickCounts b;
    load([&](Scene& s) { button(s, createCanvas(s, "Canvas"), "Play", {0.5f, 0.5f}, b); });
    Vector2 p = at("Play");

    // Down and up before one frame: the whole press still arrives, in order.
    fingers.down(3, p);
    // Both calls are queued before the frame runs. Looking just at the final state, finger up,
    // would lose the whole tap.
    fingers.up(3, p);
    EXPECT_EQ(frame(),
              (Lines{"Play.enter#3", "Play.down#3", "Play.up#3", "Play.click#3", "Play.exit#3"}));

    // The mouse hovers without a button held and keeps hovering after a click.
    fingers.move(-1, p);
    EXPECT_EQ(frame(), (Lines{"Play.enter#-1"}));
    fingers.down(-1, p);
    EXPECT_EQ(frame(), (Lines{"Play.down#-1"}));
    fingers.up(-1, p);
    EXPECT_EQ(frame(), (Lines{"Play.up#-1", "Play.click#-1"}));
    EXPECT_EQ(frame(), Lines{});
    fingers.move(-1, {5, 5});
    EXPECT_EQ(frame(), (Lines{"Play.exit#-1"}));
    // One click came from finger 3 and one from the mouse.
    EXPECT_EQ(b.click, 2);

    // Not interactable: the object still gets pointer calls, the button raises nothing.
    engine.scene().find("Play")->getComponent<Button>()->interactable = false;
    fingers.down(0, p);
    fingers.up(0, p);
    // The recorder still logs enter, down, up, click and exit, while the button's own click count
    // stays at 2.
    EXPECT_EQ(frame().size(), 5u);
    EXPECT_EQ(b.click, 2);
}

TEST_F(PointerEvents, TopmostCatchingObjectIsHit) {
    GameObject *back = nullptr, *btn = nullptr, *cover = nullptr, *overlayBtn = nullptr;
    load([&](Scene& s) {
        // The overlay canvas is made first but sorts above the main one.
        GameObject& overlay = createCanvas(s, "Overlay", {1280, 720}, 5);
        GameObject& main = createCanvas(s, "Main");
        back = &createPanel(s, "Back", main, Color::black()).gameObject();
        rectOf(*back).stretch();
        btn = &createButton(s, "Btn", main, "label", Color::red()).gameObject();
        rectOf(*btn).place({0.25f, 0.5f}, {0, 0}, {200, 100});
        cover = &createPanel(s, "Cover", main, Color::white()).gameObject();
        rectOf(*cover).place({0.75f, 0.5f}, {0, 0}, {200, 100});
        auto& hidden = createPanel(s, "Hidden", main, Color::white());
        // Lies over Btn and was made after it, so it would take the hit at (320, 360) if inactive
        // objects were counted.
        rectOf(hidden.gameObject()).place({0.25f, 0.5f}, {0, 0}, {400, 400});
        hidden.gameObject().setActive(false);
        overlayBtn = &createButton(s, "Top", overlay, "", Color::blue()).gameObject();
        rectOf(*overlayBtn).place({0.75f, 0.5f}, {0, 0}, {50, 50});
    });
    // On a 1280 x 720 screen Cover spans x 860 to 1060 and Top just 935 to 985. So (920, 340) hits
    // Cover, while (960, 360) lies in both and goes to the overlay canvas. (640, 50) touches
    // neither, nor Btn, and falls to Back.
    struct Case {
        Vector2 point;
        GameObject* expected;
    };
    // The button's label lets the pointer through to the button; the hidden panel and
    // a point outside every object catch nothing behind the full-screen panel.
    for (const Case& c : {Case{{320, 360}, btn}, Case{{920, 340}, cover},
                          Case{{960, 360}, overlayBtn}, Case{{640, 50}, back}}) {
        EXPECT_EQ(events.raycast(c.point), c.expected)
            << c.point.x << "," << c.point.y << " hit "
            << (events.raycast(c.point) ? events.raycast(c.point)->name : "nothing");
    }
    // Back was the one object under this point, so now the result is null.
    back->setActive(false);
    EXPECT_EQ(events.raycast({640, 50}), nullptr);
}

// The hit test keeps the scene's canvases from one test to the next; a canvas made, woken,
// destroyed or stripped of its Canvas in between is seen by the next test.
TEST(PointerEventsCanvases, ACanvasChangedBetweenHitTestsCountsAtTheNext) {
    // The state of the late canvas when the scene loads, before the case's change is applied.
    enum Late { Absent, Hidden, Shown, Stripped };  // Stripped: shown, without its Canvas
    struct Case {
        const char* how;
        Late atLoad;
        // late is null for a case that starts Absent; such a change has to make the canvas itself.
        std::function<void(Engine&, GameObject* late)> change;
        bool lateHitAfter;
    };
    // Sort order 9 puts this canvas above Main, so its button wins at the centre whenever the
    // canvas takes part. The button covers x 590 to 690 and y 310 to 410.
    auto makeLate = [](Scene& s, bool shown) {
        GameObject& canvas = createCanvas(s, "Late", {1280, 720}, 9);
        GameObject& b = createButton(s, "LateBtn", canvas, "", Color::blue()).gameObject();
        rectOf(b).place({0.5f, 0.5f}, {0, 0}, {100, 100});
        canvas.setActive(shown);
        return &canvas;
    };
    std::vector<Case> cases = {
        {"made", Absent, [&](Engine& e, GameObject*) { makeLate(e.scene(), true); }, true},
        {"given a Canvas", Stripped,
         [](Engine&, GameObject* late) { late->addComponent<Canvas>().sortingOrder = 9; }, true},
        {"woken", Hidden, [](Engine&, GameObject* late) { late->setActive(true); }, true},
        {"hidden", Shown, [](Engine&, GameObject* late) { late->setActive(false); }, false},
        {"destroyed", Shown, [](Engine& e, GameObject* late) { e.scene().destroy(*late); }, false},
        {"its Canvas removed", Shown,
         [](Engine& e, GameObject* late) { e.scene().destroy(*late->getComponent<Canvas>()); },
         false},
    };
    const Vector2 centre{640, 360};
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        // A new engine for each case, so nothing the hit test keeps can carry over from the case
        // before.
        Engine e;
        EventSystem& events = e.addSystem<EventSystem>();
        GameObject* late = nullptr;
        e.scenes().add("ui", [&](Scene& s) {
            GameObject& main = createCanvas(s, "Main");
            rectOf(createPanel(s, "Back", main, Color::black()).gameObject()).stretch();
            if (c.atLoad != Absent) late = makeLate(s, c.atLoad != Hidden);
            // Takes the Canvas component away but leaves the object and its button in place and
            // active.
            if (c.atLoad == Stripped) s.destroy(*late->getComponent<Canvas>());
        });
        ASSERT_TRUE(e.scenes().loadNow("ui"));
        e.runFrames(1);
        // Besides checking the start, this raycast makes the event system look at the canvases
        // before the change. Without it there would be nothing kept that could be out of date.
        ASSERT_EQ(events.raycast(centre)->name, c.atLoad == Shown ? "LateBtn" : "Back");
        // Confirms the setup itself: the Canvas is there for Shown and Hidden, and missing for
        // Absent and Stripped.
        ASSERT_EQ(late && late->getComponent<Canvas>(), c.atLoad == Shown || c.atLoad == Hidden);
        c.change(e, late);
        e.runFrames(1);
        // Back fills the screen in each case, so something must be hit. The assertion also guards
        // the name read below.
        ASSERT_NE(events.raycast(centre), nullptr);
        EXPECT_EQ(events.raycast(centre)->name, c.lateHitAfter ? "LateBtn" : "Back");
    }
}

// The hit test keeps each canvas's objects from one test to the next; an object made, shown,
// hidden, destroyed, given or stripped of its panel, or moved above another in between is
// seen by the next test.
TEST(PointerEventsCanvases, AnObjectChangedBetweenHitTestsCountsAtTheNext) {
    enum Late { Absent, Hidden, Shown, Bare, Below };  // Bare: no panel; Below: drawn first
    struct Case {
        const char* how;
        Late atLoad;
        // late is null for a case that starts Absent, but back is always set, so a change can
        // reach the canvas through it.
        std::function<void(Engine&, GameObject* late, GameObject* back)> change;
        bool lateHitAfter;
    };
    auto centreOf = [](GameObject& o) { rectOf(o).place({0.5f, 0.5f}, {0, 0}, {100, 100}); };
    std::vector<Case> cases = {
        {"made", Absent,
         [&](Engine& e, GameObject*, GameObject* back) {
             // The canvas is not handed to the change, so it is found as the parent of Back.
             GameObject& main = back->transform().parent()->gameObject();
             // Made after Back under the same parent, so it is drawn above it and takes the hit.
             centreOf(createPanel(e.scene(), "Late", main, Color::blue()).gameObject());
         },
         true},
        {"shown", Hidden, [](Engine&, GameObject* late, GameObject*) { late->setActive(true); },
         true},
        {"hidden", Shown, [](Engine&, GameObject* late, GameObject*) { late->setActive(false); },
         false},
        {"destroyed", Shown,
         [](Engine& e, GameObject* late, GameObject*) { e.scene().destroy(*late); }, false},
        {"given a panel", Bare,
         [](Engine&, GameObject* late, GameObject*) { late->addComponent<Panel>(); }, true},
        {"its panel removed", Shown,
         [](Engine& e, GameObject* late, GameObject*) {
             // Removes the component alone. The object keeps its rectangle but has nothing left to
             // catch the pointer, so Back is hit.
             e.scene().destroy(*late->getComponent<Panel>());
         },
         false},
        {"moved above the back", Below,
         [](Engine&, GameObject* late, GameObject* back) {
             // A child is drawn after its parent, so as a child of Back the panel moves from below
             // it to above it.
             late->transform().setParent(&back->transform());
         },
         true},
    };
    const Vector2 centre{640, 360};
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Engine e;
        EventSystem& events = e.addSystem<EventSystem>();
        GameObject *late = nullptr, *back = nullptr;
        e.scenes().add("ui", [&](Scene& s) {
            GameObject& main = createCanvas(s, "Main");
            // Called before Back is made for Below and after it for the other states, since the
            // order among siblings decides which is on top.
            auto makeLate = [&] {
                // A bare UI object has a rectangle but no panel, so the pointer passes through it.
                late = c.atLoad == Bare ? &createUiObject(s, "Late", main)
                                        : &createPanel(s, "Late", main, Color::blue()).gameObject();
                centreOf(*late);
                late->setActive(c.atLoad != Hidden);
            };
            if (c.atLoad == Below) makeLate();
            back = &createPanel(s, "Back", main, Color::black()).gameObject();
            rectOf(*back).stretch();
            if (c.atLoad != Absent && c.atLoad != Below) makeLate();
        });
        ASSERT_TRUE(e.scenes().loadNow("ui"));
        e.runFrames(1);
        ASSERT_NE(events.raycast(centre), nullptr);
        // Shown is the one state in which Late is hit at first. As above, this raycast comes
        // before the change so that the hit test already holds the old objects.
        ASSERT_EQ(events.raycast(centre)->name, c.atLoad == Shown ? "Late" : "Back");
        c.change(e, late, back);
        e.runFrames(1);
        ASSERT_NE(events.raycast(centre), nullptr);
        EXPECT_EQ(events.raycast(centre)->name, c.lateHitAfter ? "Late" : "Back");
    }
}

// Layouts change without any object or component coming or going (a control slides, its
// group moves or shrinks): each hit test lays the objects out as they stand, through every
// parent on the way up, with or without a rectangle of its own.
TEST(PointerEventsCanvases, AnObjectLaidOutAnewIsHitWhereItNowIs) {
    struct Case {
        const char* how;
        std::function<void(GameObject& late, GameObject& group)> change;
        bool lateHitAfter;
    };
    std::vector<Case> cases = {
        {"left alone", [](GameObject&, GameObject&) {}, true},
        {"slid aside",
         [](GameObject& late, GameObject&) {
             // Late now covers x 890 to 990, so the centre at 640 misses it and the second probe
             // at 940 finds it.
             rectOf(late).anchoredPosition = {300, 0};
         },
         false},
        {"its group slid aside",
         [](GameObject&, GameObject& group) {
             // Moving the group takes Late along, to y 560 to 660, away from both probes at y =
             // 360.
             rectOf(group).anchoredPosition = {0, 250};
         },
         false},
        {"its group shrunk to nothing",
         [](GameObject&, GameObject& group) {
             // With a scale of zero in x and y the group and all below it have no area, so Late
             // can no longer be hit although it is still active.
             group.transform().setLocalScale({0, 0, 1});
         },
         false},
        {"its group grown about a corner",
         [](GameObject&, GameObject& group) {
             // The group's top left corner moves to (640, 360), and three times as large it spans
             // x 640 to 1840 and y 360 to 1560. Late sits in its middle at (1240, 960), 300 wide
             // and high, so both probes miss it.
             rectOf(group).pivot = {0, 0};
             group.transform().setLocalScale({3, 3, 1});
         },
         false},
    };
    const Vector2 centre{640, 360};
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        Engine e;
        EventSystem& events = e.addSystem<EventSystem>();
        GameObject *late = nullptr, *group = nullptr;
        e.scenes().add("ui", [&](Scene& s) {
            GameObject& main = createCanvas(s, "Main");
            rectOf(createPanel(s, "Back", main, Color::black()).gameObject()).stretch();
            group = &createUiObject(s, "Group", main);
            rectOf(*group).place({0.5f, 0.5f}, {0, 0}, {400, 400});
            // A plain object between the group and the panel fills the group.
            GameObject& plain = s.createObject("Plain", &group->transform());
            late = &createPanel(s, "Late", plain, Color::blue()).gameObject();
            rectOf(*late).place({0.5f, 0.5f}, {0, 0}, {100, 100});
        });
        ASSERT_TRUE(e.scenes().loadNow("ui"));
        e.runFrames(1);
        ASSERT_NE(events.raycast(centre), nullptr);
        ASSERT_EQ(events.raycast(centre)->name, "Late");
        c.change(*late, *group);
        e.runFrames(1);
        ASSERT_NE(events.raycast(centre), nullptr);
        EXPECT_EQ(events.raycast(centre)->name, c.lateHitAfter ? "Late" : "Back");
        // The second probe, at (940, 360), tells a panel that moved there from one that merely
        // left the centre. Of these cases only "slid aside" puts Late under it.
        EXPECT_EQ(events.raycast(centre + Vector2{300, 0})->name,
                  std::string(c.how) == "slid aside" ? "Late" : "Back");
    }
}

TEST_F(PointerEvents, HeldObjectDestroyedOrSceneReloadedIsForgotten) {
    ClickCounts b;
    load([&](Scene& s) { button(s, createCanvas(s, "Canvas"), "Gone", {0.5f, 0.5f}, b); });
    Vector2 p = at("Gone");
    fingers.down(0, p);
    // Run for its effect: the press has to reach the button before the button is destroyed.
    frame();
    engine.scene().destroy(*engine.scene().find("Gone"));
    engine.runFrames(2);
    // The event system must not go on naming an object that no longer exists.
    EXPECT_EQ(events.pressedBy(0), nullptr);
    fingers.up(0, p);
    EXPECT_EQ(frame(), Lines{});

    // A reload while a finger is down: the new scene's button gets no stray up or click.
    engine.scenes().load("ui");
    engine.runFrames(1);
    fingers.down(1, at("Gone"));
    frame();
    engine.scenes().load("ui");
    engine.runFrames(1);
    EXPECT_EQ(events.pressedBy(1), nullptr);
    // The new button lies where the old one was, so the finger lifts right over it. Without the
    // press being dropped this would look like a complete click.
    fingers.up(1, at("Gone"));
    Lines after = frame();
    // Counts just the two unwanted lines, because the finger may rightly enter and leave the new
    // button.
    EXPECT_EQ(std::count(after.begin(), after.end(), "Gone.up#1"), 0);
    EXPECT_EQ(std::count(after.begin(), after.end(), "Gone.click#1"), 0);

    // A plain panel says nothing when it goes: the press on it is dropped all the same.
    engine.scenes().add("plain", [&](Scene& s) {
        // A panel with a recorder but no Button, so dropping the press and the hover cannot depend
        // on what a button does when it goes.
        auto& panel = createPanel(s, "Plain", createCanvas(s, "Canvas"), Color::white());
        rectOf(panel.gameObject()).place({0.5f, 0.5f}, {0, 0}, {200, 120});
        panel.gameObject().addComponent<PointerRecorder>(journal);
    });
    ASSERT_TRUE(engine.scenes().loadNow("plain"));
    engine.runFrames(1);
    Vector2 q = at("Plain");
    fingers.down(2, q);
    EXPECT_EQ(frame(), (Lines{"Plain.enter#2", "Plain.down#2"}));
    engine.scene().destroy(*engine.scene().find("Plain"));
    // The frames give the destruction time to take effect before the pointers are asked.
    engine.runFrames(2);
    EXPECT_EQ(events.pressedBy(2), nullptr);
    EXPECT_EQ(events.hoveredBy(2), nullptr);
    fingers.up(2, q);
    EXPECT_EQ(frame(), Lines{});
}

TEST_F(PointerEvents, ListenerThatLoadsASceneAtOnceIsSafe) {
    ClickCounts b;
    load([&](Scene& s) {
        Button& go = button(s, createCanvas(s, "Canvas"), "Go", {0.5f, 0.5f}, b);
        // Runs while the event system is still delivering the release. The click to the same
        // button comes after this up, so the old scene must not be gone yet.
        go.onUp.addListener([this] { engine.scenes().loadNow("ui"); });
    });
    Vector2 p = at("Go");
    fingers.down(0, p);
    frame();
    fingers.up(0, p);
    frame();  // the load waits for the end of the frame
    // button() registered its counter before this listener was added, and the rebuilt button has
    // had no release of its own.
    EXPECT_EQ(b.up, 1);
    EXPECT_EQ(b.click, 1) << "the button lives until the end of the frame";
    engine.runFrames(2);
    EXPECT_NE(engine.scene().find("Go"), nullptr) << "the scene was built again";
}

TEST_F(PointerEvents, HidingACancelsItsHoverAndPress) {
    ClickCounts b;
    load([&](Scene& s) { button(s, createCanvas(s, "Canvas"), "Peek", {0.5f, 0.5f}, b); });
    Vector2 p = at("Peek");
    fingers.down(0, p);
    frame();
    GameObject& peek = *engine.scene().find("Peek");
    peek.setActive(false);
    // Hidden and shown again with no frame between, so the press has to be dropped because of the
    // hiding itself. Comparing the state from frame to frame would show no change.
    peek.setActive(true);
    engine.runFrames(2);
    // The finger is still over the button and had pressed it, so without the cancelling this
    // release would click.
    fingers.up(0, p);
    frame();
    EXPECT_EQ(b.click, 0) << "a press cancelled by hiding never clicks";
    // The first entry came with the press, the second in the frames after the object was shown
    // again.
    EXPECT_EQ(b.enter, 2) << "shown again under the finger, it is entered afresh";
}
