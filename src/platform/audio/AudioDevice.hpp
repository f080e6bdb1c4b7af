#pragma once

namespace rs {

class Mixer;

// Where the mixer's output goes. The SDL device pulls frames from its own thread, so every
// touch of the mixer from the game goes between lock() and unlock(); the null device renders
// on the main thread as game frames pass and needs no lock.
class AudioDevice {
public:
    explicit AudioDevice(Mixer& mixer) : mixer_(mixer) {}
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual void lock() {}
    virtual void unlock() {}
    // A paused device renders nothing and keeps every voice where it is.
    virtual void setPaused(bool paused) = 0;
    // Once a frame, with the real seconds that passed (only the null device uses it).
    virtual void advance(double /*seconds*/) {}
    virtual bool isReal() const = 0;
    // Peak of the most recently rendered output, after the limiter.
    virtual float lastPeak() const = 0;

    Mixer& mixer() const { return mixer_; }

private:
    Mixer& mixer_;
};

}  // namespace rs
