#pragma once
#include <memory>
#include <string>
#include <vector>

namespace rs {

// A sound: mono float samples in [-1, 1] at a sample rate. Shared by the sources playing it.
class AudioClip {
public:
    AudioClip(std::string clipName, std::vector<float> samples, int sampleRate = 44100)
        : name(std::move(clipName)), samples_(std::move(samples)), sampleRate_(sampleRate) {}
    std::string name;
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / sampleRate_ : 0.0f;
    }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }

private:
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rs
