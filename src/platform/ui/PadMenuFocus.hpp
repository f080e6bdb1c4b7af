#pragma once
#include "platform/core/System.hpp"

namespace rs {

class GameObject;

// Menus played with a gamepad: the d-pad or left stick moves a focus through the active,
// interactable buttons in reading order (top to bottom, then left to right), and A presses
// the focused one. The focused button is told it is hovered and pressed exactly as a pointer
// would tell it (enter, down, up, click, exit), so it looks and acts the same. Add it after
// the Gamepads system; it does nothing while no pad is connected.
class PadMenuFocus : public System {
public:
    // The pointer id the focus's events carry (not a real pointer).
    static constexpr int kPointerId = 1000;
    static constexpr float kStickThreshold = 0.6f;

    explicit PadMenuFocus(Engine& engine) : System(engine) {}

    GameObject* focused() const { return focus_; }

    void pollInput() override;
    void beforeSceneUnload() override;

private:
    void moveFocus(int step);
    void setFocus(GameObject* o);
    GameObject* focus_ = nullptr;
    GameObject* pressed_ = nullptr;
    int stickWas_ = 0;  // -1 up, 1 down, 0 resting
};

}  // namespace rs
