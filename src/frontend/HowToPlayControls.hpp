#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace rs {

class Text;

// The how-to-play text with the controls of the input in use: the touch buttons on a touch
// screen, the keys (as the player has mapped them) after a key press, the pad's buttons
// while a pad is connected. It starts from what is there (a pad, else a touch screen, else
// the keyboard) and follows the last input touched: a key press, a finger, a pad plugged in
// or pressed. Unplugging the last pad goes back to touch or keys.
class HowToPlayControls : public Component {
public:
    enum class Kind { Touch, Keys, Pad };

    Text* text = nullptr;
    // What every input shares (the rules), above the controls.
    std::string rules;
    // A narrow panel (a screen held upright) gets shorter lines.
    bool narrow = false;

    Kind kind() const { return kind_; }
    // The controls' lines for an input.
    std::string controls(Kind k) const;

    void start() override;
    void update() override;

private:
    void show(Kind k);
    bool padConnected() const;
    Kind kind_ = Kind::Keys;
    bool shown_ = false;
};

}  // namespace rs
