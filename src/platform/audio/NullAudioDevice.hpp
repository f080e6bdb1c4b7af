#pragma once
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace rs {

// The headless output: renders the mixer as real time passes (the frame's unscaled delta)
// and throws the samples away, so clips play for exactly their length and levels can be
// measured. A capture buffer, when set, receives every rendered frame (tests, WAV dumps).
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(Mixer& mixer) : AudioDevice(mixer) {}

    void setPaused(bool paused) override { paused_ = paused; }
    bool paused() const { return paused_; }
    void advance(double seconds) override;
    bool isReal() const override { return false; }
    float lastPeak() const override { return peak_; }

    // Interleaved frames are appended here while set; pass null to stop capturing.
    void setCapture(std::vector<float>* sink) { capture_ = sink; }

private:
    bool paused_ = false;
    double pendingFrames_ = 0;
    float peak_ = 0;
    std::vector<float> buffer_;
    std::vector<float>* capture_ = nullptr;
};

}  // namespace rs
