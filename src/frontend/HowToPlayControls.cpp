/*
 * Writes the how-to-play text for the input in use. start picks a first kind from the devices
 * present, update looks each frame for a newer one, and both hand it to show, which joins the
 * rules with the lines from controls. After the first text, update rebuilds it only when the kind
 * changes.
 */
#include "frontend/HowToPlayControls.hpp"

#include "fighter/KeyBindings.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Gamepads.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

std::string HowToPlayControls::controls(Kind k) const {
    // Built by appending: GCC 12 misreads long chains of + on temporaries as overflows.
    std::string br = narrow ? "\n" : " ", out;
    if (k == Kind::Touch) {
        out = "Touch: < and > step,";
        out += br;
        out += "PUNCH LEFT and PUNCH RIGHT punch.\nThe II button pauses a fight.";
        return out;
    }
    if (k == Kind::Pad) {
        out = "Pad: stick or d-pad steps,";
        out += br;
        out += "LB, LT or X punch left,";
        out += br;
        out += "RB, RT or B punch right.\nStart pauses a fight.";
        return out;
    }
    // Read anew at each call, so the text has the player's keys as they stand when it is built.
    KeyBindings keys =
        engine().hasPrefs() ? KeyBindings::read(engine().prefs()) : KeyBindings::defaults();
    auto add = [&](KeyAction a) { out += KeyBindings::display(keys.code(a)); };
    out = "Keys: ";
    add(KeyAction::RedBack);
    out += " / ";
    add(KeyAction::RedForward);
    out += " step, ";
    add(KeyAction::RedLeftFist);
    out += " / ";
    add(KeyAction::RedRightFist);
    out += " punch (Red);";
    out += br;
    add(KeyAction::BlueBack);
    out += " / ";
    add(KeyAction::BlueForward);
    out += " step (Blue).\nEscape pauses a fight.";
    return out;
}

bool HowToPlayControls::padConnected() const {
    Gamepads* pads = engine().system<Gamepads>();
    // With no Gamepads system the answer is the same as with no pad plugged in.
    if (!pads) return false;
    for (int i = 0; i < Gamepads::kSlots; ++i)
        if (pads->connected(i)) return true;
    return false;
}

void HowToPlayControls::start() {
    const Input& in = engine().input();
    show(padConnected() ? Kind::Pad : in.touchScreen ? Kind::Touch : Kind::Keys);
}

void HowToPlayControls::update() {
    const Input& in = engine().input();
    Kind k = kind_;
    // Later tests overrule earlier ones: in one frame a finger beats a key, and a pad press beats
    // both.
    if (in.anyKeyDown()) k = Kind::Keys;
    for (const Input::Pointer& p : in.pointers())
        if (p.id >= 0 && p.pressedThisFrame) k = Kind::Touch;
    if (Gamepads* pads = engine().system<Gamepads>()) {
        bool gone = false;
        for (int i = 0; i < Gamepads::kSlots; ++i) {
            if (pads->connectedThisFrame(i)) k = Kind::Pad;
            if (pads->disconnectedThisFrame(i)) gone = true;
            for (int b = 0; b < static_cast<int>(Gamepads::Button::Count); ++b)
                if (pads->pressed(i, static_cast<Gamepads::Button>(b))) k = Kind::Pad;
        }
        // This tests the kind on show, not k, and comes last: with the last pad gone, a key
        // pressed in the same frame on a touch screen still gives Touch.
        if (gone && kind_ == Kind::Pad && !padConnected())
            k = in.touchScreen ? Kind::Touch : Kind::Keys;
    }
    if (k != kind_ || !shown_) show(k);
}

void HowToPlayControls::show(Kind k) {
    kind_ = k;
    shown_ = true;
    if (text) text->text = rules + controls(k);
}

}  // namespace rs
