#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace rs {

AudioClip::AudioClip(std::string clipName, const std::vector<float>& samples, int sampleRate)
    : name(std::move(clipName)), sampleRate_(sampleRate) {
    pcm_.reserve(samples.size());
    for (float s : samples) {
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        pcm_.push_back(static_cast<int16_t>(std::lround(c * 32767.0f)));
    }
}

std::vector<float> AudioClip::samples() const {
    std::vector<float> out(pcm_.size());
    for (size_t i = 0; i < pcm_.size(); ++i) out[i] = sample(i);
    return out;
}

}  // namespace rs
