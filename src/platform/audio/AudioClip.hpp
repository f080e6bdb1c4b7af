#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rs {

// A sound: mono samples in [-1, 1] at a sample rate. Shared by the sources playing it. Kept
// as 16-bit samples, half the memory of floats (the menu's 41.7 s of music is 3.7 MB), and
// read back as floats.
class AudioClip {
public:
    AudioClip(std::string clipName, const std::vector<float>& samples, int sampleRate = 44100);
    std::string name;
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(pcm_.size()) / static_cast<float>(sampleRate_)
                               : 0.0f;
    }
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const { return pcm_.size(); }
    float sample(size_t i) const { return static_cast<float>(pcm_[i]) * kScale; }
    const std::vector<int16_t>& pcm() const { return pcm_; }
    // Every sample as a float (a copy).
    std::vector<float> samples() const;

    static constexpr float kScale = 1.0f / 32767.0f;

private:
    std::vector<int16_t> pcm_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rs
