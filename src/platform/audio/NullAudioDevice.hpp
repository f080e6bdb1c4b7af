#pragma once
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace rs {

// The headless output: advances the mixer's voices as real time passes (the frame's unscaled
// delta), so clips play for exactly their length, without rendering samples nobody hears.
// With mixing on it renders them and throws them away, so levels can be measured; a capture
// buffer, when set, receives every rendered frame (tests, WAV dumps).
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : AudioDevice(mixer) {}

    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const { return paused_; }
    void advance(double seconds) override;
    bool isReal() const override { return false; }
    float lastPeak() const override { return peak_; }

    // Interleaved frames are appended here while set (rendering them); pass null to stop.
    void setCapture(std::vector<float>* sink) { capture_ = sink; }
    // Renders the samples (for lastPeak) even while nothing captures them.
    void setMixing(bool on) { mixing_ = on; }

private:
    bool paused_ = false;
    bool mixing_ = false;
    double pendingFrames_ = 0;
    float peak_ = 0;
    std::vector<float> buffer_;
    std::vector<float>* capture_ = nullptr;
};

}  // namespace rs
