#pragma once
#include "platform/core/Component.hpp"

namespace rs {

// Applies the stored game speed: the time scale follows the "whatspeed" setting and the
// fixed physics step is scaled with it, so physics always runs 50 steps per real second and
// the speed only changes how much game time each step covers.
// One instance survives all scene loads; a later copy brought by a scene applies the speed
// once more and then destroys its object (at the end of that frame).
class GameSpeed : public Component {
public:
    static GameSpeed* Instance;
    // The fixed step and time scale seen when this instance started.
    float fixedtime = 0;
    float actualTime = 0;
    // The game speed last applied.
    static float currentTime;
    // The settings slider's range and the speed of an absent key. A stored speed outside the
    // range, or not finite, reads as the default.
    static constexpr float slowestSpeed = 0.5f;
    static constexpr float fastestSpeed = 2.0f;
    static constexpr float defaultSpeed = 1.0f;

    // Re-applies the stored speed (after the settings change, or to leave a pause).
    static void findtime();

    void start() override;

private:
    static void FindTime();
};

}  // namespace rs
