#pragma once
#include "platform/core/Component.hpp"

namespace rs {

// A CPU particle emitter simulated in game time (frozen at time scale 0) and drawn by the
// renderer. play() starts emission, stop() ends emission and lets live particles finish.
class ParticleEmitter : public Component {
public:
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    bool playOnAwake = false;

protected:
    bool playing_ = false;
};

}  // namespace rs
