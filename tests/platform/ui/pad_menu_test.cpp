// Menus with a gamepad: the focus walks the active, interactable buttons in reading order
// and wraps, shows as a hover, and A clicks the focused button once.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Gamepads.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/PadMenuFocus.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "support/EngineFixture.hpp"
#include "support/VirtualPad.hpp"

using namespace rs;

namespace {

class PadMenu : public test::EngineFixture {
protected:
    Gamepads& pads = engine.addSystem<Gamepads>();
    PadMenuFocus& focus = engine.addSystem<PadMenuFocus>();
    Button* play = nullptr;
    Button* settings = nullptr;
    Button* locked = nullptr;
    Button* quit = nullptr;
    std::string clicks;

    void SetUp() override {
        engine.scenes().add("menu", [this](Scene& s) {
            GameObject& canvas = createCanvas(s, "Canvas");
            auto button = [&](const char* name, float y) {
                Button& b = createButton(s, name, canvas, name, Color::white());
                rectOf(b.gameObject()).place({0.5f, 0.5f}, {0, y}, {300, 60});
                b.onClick.addListener([this, name] { clicks += std::string(name) + " "; });
                return &b;
            };
            // Made out of reading order on purpose.
            quit = button("Quit", 150);
            play = button("Play", -150);
            locked = button("Locked", 0);
            settings = button("Settings", -50);
            locked->interactable = false;
        });
        ASSERT_TRUE(engine.scenes().loadNow("menu"));
        frames(1);
    }
    void tap(test::VirtualPad& pad, SDL_GameControllerButton b) {
        pad.button(b, true);
        frames(1);
        pad.button(b, false);
        frames(1);
    }
    std::string focused() const { return focus.focused() ? focus.focused()->name : "none"; }
};

TEST_F(PadMenu, FocusWalksTheButtonsAndAClicksTheFocusedOne) {
    test::VirtualPad pad;
    frames(1);
    EXPECT_EQ(focused(), "none");
    struct Step {
        SDL_GameControllerButton button;
        const char* focus;
    } steps[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Play"}, {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Settings"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Quit"},  // Locked is passed over
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "Play"},  // wraps
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Quit"},   {SDL_CONTROLLER_BUTTON_DPAD_UP, "Settings"}};
    for (const auto& s : steps) {
        tap(pad, s.button);
        EXPECT_EQ(focused(), s.focus);
    }
    EXPECT_TRUE(settings->isHovered());
    EXPECT_FALSE(play->isHovered());
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    frames(1);
    EXPECT_EQ(clicks, "");  // a click is a press and a release, like a pointer's
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    frames(1);
    EXPECT_EQ(clicks, "Settings ");
    // The stick moves it too, once per lean.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    frames(3);
    EXPECT_EQ(focused(), "Quit");
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    frames(1);
    // A focused button that goes away takes the focus with it.
    quit->gameObject().setActive(false);
    frames(1);
    EXPECT_EQ(focused(), "none");
    tap(pad, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicks, "Settings ");
}

}  // namespace
