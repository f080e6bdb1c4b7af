/*
 * Polls the pads each frame, reduces each one to four held controls and sends the fighter only the
 * changes since the frame before. The state kept per slot is what makes those changes visible, so
 * it is replaced only after the changes have been sent. Losing a pad is treated as letting go of
 * everything.
 */
#include "fighter/PadControls.hpp"

#include "fighter/PlayerFighter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/Gamepads.hpp"

namespace rs {

void PadControls::apply(int player, PlayerFighter& f, const Held& was, const Held& now) {
    // Each change becomes the press-down or press-up a player's button would send.
    auto edge = [](bool a, bool b, auto down, auto up) {
        // A control that stays held or stays up sends nothing, so holding a punch button gives one
        // press.
        if (!a && b) down();
        if (a && !b) up();
    };
    if (player == 1) {
        edge(
            was.left, now.left, [&] { f.left1PressDown(); }, [&] { f.left1PressUp(); });
        edge(
            was.right, now.right, [&] { f.right1PressDown(); }, [&] { f.right1PressUp(); });
        edge(
            was.punchLeft, now.punchLeft, [&] { f.attackL1PressDown(); },
            [&] { f.attackL1PressUp(); });
        edge(
            was.punchRight, now.punchRight, [&] { f.attackR1PressDown(); },
            [&] { f.attackR1PressUp(); });
    } else {
        edge(
            was.left, now.left, [&] { f.left2PressDown(); }, [&] { f.left2PressUp(); });
        edge(
            was.right, now.right, [&] { f.right2PressDown(); }, [&] { f.right2PressUp(); });
        edge(
            was.punchLeft, now.punchLeft, [&] { f.attackL2PressDown(); },
            [&] { f.attackL2PressUp(); });
        edge(
            was.punchRight, now.punchRight, [&] { f.attackR2PressDown(); },
            [&] { f.attackR2PressUp(); });
    }
}

void PadControls::drive(int player, PlayerFighter& f, const Gamepads& pads, int slot) {
    using B = Gamepads::Button;
    Held& was = held_[static_cast<size_t>(slot)];
    // This comes before the connected test, which would return early and leave the fighter's
    // controls held down.
    if (pads.disconnectedThisFrame(slot)) {
        apply(player, f, was, Held{});
        // With the slot cleared, a button still held when the pad returns counts as a new press.
        was = Held{};
        if (onPauseRequested) onPauseRequested(player, true);
        return;
    }
    if (!pads.connected(slot)) return;
    float x = pads.axis(slot, Gamepads::Axis::LeftX);
    Held now;
    // The comparison is strict: a lean of exactly 0.5 is no step, while -0.6 steps left.
    now.left = pads.held(slot, B::DpadLeft) || x < -kStickThreshold;
    now.right = pads.held(slot, B::DpadRight) || x > kStickThreshold;
    // The three inputs merge into one control, so pressing the trigger while the shoulder is held
    // is no second punch.
    now.punchLeft = pads.held(slot, B::LeftShoulder) || pads.held(slot, B::LeftTrigger) ||
                    pads.held(slot, B::X);
    now.punchRight = pads.held(slot, B::RightShoulder) || pads.held(slot, B::RightTrigger) ||
                     pads.held(slot, B::B);
    apply(player, f, was, now);
    was = now;
    if (pads.pressed(slot, B::Start) && onPauseRequested) onPauseRequested(player, false);
}

void PadControls::update() {
    const Gamepads* pads = engine().system<Gamepads>();
    if (!pads) return;
    drive(1, *red, *pads, 0);
    if (blue) drive(2, *blue, *pads, 1);
}

}  // namespace rs
