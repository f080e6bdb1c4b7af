/*
 * Drives Input by hand, without an engine or a window, to pin down how long each key and pointer
 * state lasts. Calls to beginFrame() separate the frames: a press or release shows until the next
 * one, while a held key or finger stays until it is let go. The key names and SDL's own key codes
 * must lead to the same numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.hpp"
#include "platform/input/SdlInput.hpp"

#include <SDL.h>

using namespace rs;

TEST(Input, KeysByNameAndCodeHoldPressedAndReleasedForOneFrame) {
    EXPECT_EQ(Input::codeOf("escape"), 27);
    EXPECT_EQ(Input::codeOf("Left"), 276);
    EXPECT_EQ(Input::codeOf("z"), 'z');
    EXPECT_EQ(Input::codeOf("no such key"), -1);
    // Whole names only, in any case.
    EXPECT_EQ(Input::codeOf("lef"), -1);
    EXPECT_EQ(Input::codeOf("lefts"), -1);
    EXPECT_NE(Input::codeOf("left shift"), -1);
    EXPECT_EQ(Input::codeOf("LEFT Shift"), Input::codeOf("left shift"));
    // SDL numbers its arrow keys far above 276, so these two lines check a real translation and
    // not a value passed through.
    EXPECT_EQ(SdlInput::keyCode(SDLK_ESCAPE), 27);
    EXPECT_EQ(SdlInput::keyCode(SDLK_LEFT), Input::codeOf("left"));

    Input in;
    in.beginFrame();
    in.setKey("z", true);
    EXPECT_TRUE(in.getKey("z"));
    EXPECT_TRUE(in.getKeyDown("z"));
    in.beginFrame();
    EXPECT_TRUE(in.getKey('z'));
    EXPECT_FALSE(in.getKeyDown("z")) << "pressed holds for one frame only";
    in.setKey(27, true);
    EXPECT_TRUE(in.getKeyDown("escape"));
    in.beginFrame();
    in.setKey("z", false);
    EXPECT_TRUE(in.getKeyUp("z"));
    EXPECT_FALSE(in.getKey("z"));
    // An unknown name reads as a key that is not held; it is not an error.
    EXPECT_FALSE(in.getKey("bogus"));
}

TEST(Input, EveryPointerIsItsOwnAndMouseMovesFeedTheAxes) {
    Input in;
    in.beginFrame();
    in.pointerDown(0, {10, 10});
    in.pointerDown(1, {500, 300});
    in.pointerMove(-1, {100, 100});
    in.beginFrame();
    in.pointerMove(-1, {110, 90});
    // The mouse went from (100, 100) to (110, 90): ten units right give 1.0, a tenth per unit, and
    // ten units less in y give +1.0.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), 1.0f) << "moving up is positive";
    in.pointerUp(0, {12, 10});
    // A lifted pointer stays listed for the rest of its frame, so that the release can still be
    // read.
    ASSERT_NE(in.pointer(0), nullptr);
    EXPECT_TRUE(in.pointer(0)->releasedThisFrame);
    EXPECT_TRUE(in.pointer(1)->down);
    in.beginFrame();
    EXPECT_EQ(in.pointer(0), nullptr) << "a lifted finger is forgotten the frame after";
    EXPECT_TRUE(in.pointer(1)->down);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 0.0f);
    in.releaseAll();
    EXPECT_TRUE(in.pointer(1)->releasedThisFrame);
}
