#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace rs {

// A sound: mono samples in [-1, 1] at a sample rate. Shared by the sources playing it. Kept
// as 16-bit samples, half the memory of floats (the menu's 41.7 s of music is 3.7 MB), and
// read back as floats.
//
// A clip may be made from a renderer and its length instead: its samples are then rendered
// the first time they are read (from any thread, once), so a clip that is only played where
// nobody hears it (a headless run, whose output only advances its voices) costs nothing but
// its length.
class AudioClip {
public:
    AudioClip(std::string clipName, const std::vector<float>& samples, int sampleRate = 44100);
    // Render must return sampleCount samples; fewer are padded with silence, more cut.
    AudioClip(std::string clipName, size_t sampleCount, int sampleRate,
              std::function<std::vector<float>()> render);
    std::string name;
    float length() const {
        return sampleRate_ > 0 ? static_cast<float>(count_) / static_cast<float>(sampleRate_)
                               : 0.0f;
    }
    int sampleRate() const { return sampleRate_; }
    size_t sampleCount() const { return count_; }
    float sample(size_t i) const { return static_cast<float>(pcm()[i]) * kScale; }
    const std::vector<int16_t>& pcm() const {
        if (render_) std::call_once(rendered_, [this] { renderNow(); });
        return pcm_;
    }
    // Whether the samples exist yet (a clip made from samples always has them).
    bool rendered() const { return !render_ || renderedFlag_; }
    // Every sample as a float (a copy).
    std::vector<float> samples() const;

    static constexpr float kScale = 1.0f / 32767.0f;

private:
    void store(const std::vector<float>& samples);
    void renderNow() const;
    mutable std::vector<int16_t> pcm_;
    size_t count_ = 0;
    int sampleRate_;
    std::function<std::vector<float>()> render_;
    mutable std::once_flag rendered_;
    mutable std::atomic<bool> renderedFlag_{false};
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rs
