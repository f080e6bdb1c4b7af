/*
 * Keeps float audio as 16-bit samples, made at once from given samples or later by a renderer.
 * Either way count_ is fixed at construction and store() fills exactly that many entries, so the
 * reported length never depends on rendering.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>
#include <cmath>

namespace rs {

AudioClip::AudioClip(std::string clipName, const std::vector<float>& samples, int sampleRate)
    : name(std::move(clipName)), count_(samples.size()), sampleRate_(sampleRate) {
    store(samples);
}

AudioClip::AudioClip(std::string clipName, size_t sampleCount, int sampleRate,
                     std::function<std::vector<float>()> render)
    : name(std::move(clipName)),
      count_(sampleCount),
      sampleRate_(sampleRate),
      render_(std::move(render)) {}

void AudioClip::store(const std::vector<float>& samples) {
    pcm_.clear();
    pcm_.reserve(count_);
    for (size_t i = 0; i < count_; ++i) {
        float s = i < samples.size() ? samples[i] : 0.0f;
        // NaN would pass straight through std::clamp, so non-finite samples become silence; 0.5 is
        // stored as 16384.
        float c = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
        pcm_.push_back(static_cast<int16_t>(std::lround(c * 32767.0f)));
    }
}

void AudioClip::renderNow() const {
    const_cast<AudioClip*>(this)->store(render_());
    // Set only after pcm_ is filled, so rendered() cannot report samples that are not there yet.
    renderedFlag_ = true;
}

std::vector<float> AudioClip::samples() const {
    const auto& p = pcm();
    std::vector<float> out(p.size());
    for (size_t i = 0; i < p.size(); ++i) out[i] = static_cast<float>(p[i]) * kScale;
    return out;
}

}  // namespace rs
