// Movement input of the player fighter.
#include "fighter/MatchLink.hpp"
#include "fighter/PlayerFighter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BodyJoint.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rs {

// One impulse per frame while a condition holds, so opposite inputs cancel.
void PlayerFighter::moveInput() {
    bool positive = false, negative = false;
    if (controlSet == 1 && match) {
        if (match->mode() == 1) {
            positive = keyHeld(forward1) || right1 || keyHeld(forward2) || right2;
            negative = keyHeld(back1) || left1 || keyHeld(back2) || left2;
        } else if (match->mode() == 2) {
            positive = keyHeld(forward1) || right1;
            negative = keyHeld(back1) || left1;
        }
    } else if (controlSet == 2 && !inMainMenu) {
        // Player 2 faces the other way: its left is its forward.
        positive = keyHeld(back2) || left2;
        negative = keyHeld(forward2) || right2;
    }
    if (positive) moveImpulse(1);
    if (negative) moveImpulse(-1);
}

}  // namespace rs
