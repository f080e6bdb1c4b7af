// Recovery, pose reset and trigger mode of the player fighter.
#include "fighter/PlayerFighter.hpp"

namespace rs {

void PlayerFighter::DeactivateRagdoll() {
    restoreDrives(true);
}

void PlayerFighter::ResetPlayerPose() {
    resetPose(true);
}

void PlayerFighter::setTriggersOn() {
    setTriggerMode(true, "backforce");
}

}  // namespace rs
