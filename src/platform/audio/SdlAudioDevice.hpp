#pragma once
#include <cstdint>
#include <string>

#include "platform/audio/AudioDevice.hpp"

namespace rs {

// The real output: an SDL audio device (float32 at the mixer's rate and channel count; SDL
// converts if the hardware wants something else) whose callback pulls frames from the
// mixer under the device lock.
class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer) : AudioDevice(mixer) {}
    ~SdlAudioDevice() override;

    // Opens the default output and starts it; on failure returns false and error() says why.
    bool open();
    const std::string& error() const { return error_; }

    void lock() override;
    void unlock() override;
    void setPaused(bool paused) override;
    bool isReal() const override { return true; }
    float lastPeak() const override;

private:
    static void callback(void* self, uint8_t* stream, int len);
    uint32_t device_ = 0;
    bool subsystemUp_ = false;
    float peak_ = 0;
    std::string error_;
};

}  // namespace rs
