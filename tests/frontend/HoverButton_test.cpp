/*
 * Checks how one HoverButton scales and which sound it plays as pointers enter, leave, press and
 * release. SetUp builds a menu scene with that single button, and the tests feed pointer events,
 * run a frame to deliver them and compare the scale with a multiple of the starting one. The order
 * of steps matters: an enter multiplies the current scale, while exit, down and up work from the
 * starting scale. Pointer -1 is the mouse; 0 and 1 are fingers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frontend/HoverButton.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;
using namespace rs::testing;

namespace {

class HoverButtonTest : public test::EngineFixture {
protected:
    InputFeed& fingers = input;
    EventSystem& events = engine.addSystem<EventSystem>();
    HoverButton* hover = nullptr;
    AudioSource* clickOn = nullptr;
    AudioSource* clickOff = nullptr;
    // The three axes differ and none is 1, so a button that resets to a unit scale or mixes up its
    // axes fails the checks.
    const Vector3 start{2, 1.5f, 3};

    void SetUp() override {
        engine.scenes().add("menu", [this](Scene& s) {
            GameObject& canvas = createCanvas(s, "Canvas");
            Button& b = createButton(s, "PlayButton", canvas, "PLAY", Color::red());
            rectOf(b.gameObject()).place({0.5f, 0.5f}, {0, 0}, {200, 80});
            b.gameObject().transform().setLocalScale(start);
            auto clip = std::make_shared<AudioClip>("click", std::vector<float>(4410, 0.2f));
            clickOn = &b.gameObject().addComponent<AudioSource>();
            clickOn->clip = clip;
            // A second source with the same clip, so the tests can tell which of the two sounds
            // was started.
            clickOff = &b.gameObject().addComponent<AudioSource>();
            clickOff->clip = clip;
            hover = &b.gameObject().addComponent<HoverButton>();
            hover->clickonsound = clickOn;
            hover->clickoffsound = clickOff;
        });
        ASSERT_TRUE(engine.scenes().loadNow("menu"));
        engine.runFrames(1);
        centre = *locateUiObject(engine, "PlayButton");
    }
    Vector3 scale() const { return hover->transform().localScale(); }
    // Only x and y follow k. For 1.05 the expected scale is (2.1, 1.575, 3).
    void expectScale(float k, const char* step) {
        EXPECT_FLOAT_EQ(scale().x, start.x * k) << step;
        EXPECT_FLOAT_EQ(scale().y, start.y * k) << step;
        EXPECT_FLOAT_EQ(scale().z, start.z) << step;
    }
    Vector2 centre;
};

}  // namespace

TEST_F(HoverButtonTest, EntersGrowTheCurrentScaleAndExitDownUpRestoreFirst) {
    // The mouse hovers, then a finger pressed elsewhere slides on: two enters, no exit.
    fingers.move(-1, centre);
    engine.runFrames(1);
    expectScale(1.05f, "mouse enter");
    fingers.down(0, {10, 10});
    engine.runFrames(1);
    fingers.move(0, centre);
    engine.runFrames(1);
    expectScale(1.05f * 1.05f, "second enter");
    // The mouse is still on the button, yet the finger's exit undoes both enters at once: x goes
    // from 2.205 to 2, not back one step to 2.1.
    fingers.move(0, {10, 10});
    engine.runFrames(1);
    expectScale(1, "exit restores the started scale");
    fingers.up(0, {10, 10});

    fingers.down(-1, centre);
    engine.runFrames(1);
    expectScale(0.95f, "down");
    EXPECT_FALSE(clickOff->isPlaying()) << "pressing makes no sound";
    // The release gives 1.05 of the starting scale, so x is 2.1. Growing the pressed scale instead
    // would give 2 * 0.95 * 1.05 = 1.995.
    fingers.up(-1, centre);
    engine.runFrames(1);
    expectScale(1.05f, "up");
    EXPECT_TRUE(clickOff->isPlaying()) << "the release clicks";
    EXPECT_FALSE(clickOn->isPlaying());
    fingers.move(-1, {10, 10});
    engine.runFrames(1);
    expectScale(1, "exit");
}

TEST_F(HoverButtonTest, DownAndUpStartFromTheStartedScaleAfterRepeatedEnters) {
    // Two enters without an exit, then a press and a release by the same finger.
    fingers.move(-1, centre);
    engine.runFrames(1);
    fingers.down(0, {10, 10});
    engine.runFrames(1);
    fingers.move(0, centre);
    engine.runFrames(1);
    fingers.up(0, centre);
    engine.runFrames(1);
    // The finger was pressed elsewhere: its up goes there, its lift exits the button.
    expectScale(1, "lifted finger exits");
    // A new finger enters and presses within one frame. The result must be 0.95 of the start, x =
    // 1.9, with nothing left over from the enter.
    fingers.down(1, centre);
    engine.runFrames(1);
    expectScale(0.95f, "enter then down: the press wins");
    // Up sets 1.05 and the exit that follows restores 1. In the other order the button would stay
    // enlarged.
    fingers.up(1, {10, 10});
    engine.runFrames(1);
    expectScale(1, "released outside: up, then the lift's exit");
    EXPECT_TRUE(clickOff->isPlaying()) << "up plays the click wherever the pointer is";
}
