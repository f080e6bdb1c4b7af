// Recovery, pose reset and trigger mode of the player fighter.
#include "fighter/BrukoController.hpp"

namespace rs {

void BrukoController::DeactivateRagdoll() {
    restoreDrives(true);
}

void BrukoController::ResetPlayerPose() {
    resetPose(true);
}

void BrukoController::setTriggersOn() {
    setTriggerMode(true, "backforce");
}

}  // namespace rs
