// Recovery, pose reset and trigger mode of the player fighter.
#include "fighter/PlayerFighter.hpp"

namespace rs {

void PlayerFighter::deactivateRagdoll() {
    restoreDrives(true);
}

void PlayerFighter::applyPoseReset() {
    resetPose(true);
}

void PlayerFighter::setTriggersOn() {
    setTriggerMode(true, "backforce");
}

}  // namespace rs
