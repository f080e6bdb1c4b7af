// Movement input of the player fighter.
#include "fighter/MatchLink.hpp"
#include "fighter/PlayerFighter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

// What this fighter's controls ask this frame. Red answers control set 1 and, in the
// one-player mode, set 2 as well (crosswise for the fists: set 2's right fist is Red's left);
// Blue answers set 2 and faces the other way, so its left is its forward. A button's press
// waits for the fighter's next frame of work and is used up here.
FighterCommand PlayerFighter::liveCommand() {
    FighterCommand c;
    auto fist = [&](bool left, const std::string& key, bool button, bool& pending) {
        (left ? c.leftFist : c.rightFist) |= keyHeld(key) || button;
        (left ? c.leftFistPressed : c.rightFistPressed) |= keyPressed(key) || pending;
        pending = false;
    };
    // Only the two modes give Red controls.
    if (controlSet == 1 && match && (match->mode() == 1 || match->mode() == 2)) {
        bool both = match->mode() == 1;
        c.stepForward = keyHeld(forward1) || right1 || (both && (keyHeld(forward2) || right2));
        c.stepBack = keyHeld(back1) || left1 || (both && (keyHeld(back2) || left2));
        fist(true, punchLeft1, attackL1, firstattackL1);
        fist(false, punchRight1, attackR1, firstattackR1);
        if (both) {
            fist(true, punchRight2, attackR2, firstattackR2);
            fist(false, punchLeft2, attackL2, firstattackL2);
        }
    } else if (controlSet == 2) {
        if (!inMainMenu) {
            c.stepForward = keyHeld(back2) || left2;
            c.stepBack = keyHeld(forward2) || right2;
        }
        fist(true, punchLeft2, attackL2, firstattackL2);
        fist(false, punchRight2, attackR2, firstattackR2);
    }
    return c;
}

// One impulse per frame while a step is held, so opposite steps cancel.
void PlayerFighter::moveInput(const FighterCommand& c) {
    if (c.stepForward) moveImpulse(1);
    if (c.stepBack) moveImpulse(-1);
}

}  // namespace rs
