/*
 * Sums voices into one mono buffer, applies the master volume and limiter, and copies the result
 * to each channel. play() appends a voice with a fractional read position, which mix() or skip()
 * moves on by its step until a one-shot passes its end and is erased. The limiter's envelope
 * carries over between calls, so consecutive blocks join without a jump in gain.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

namespace rs {

Mixer::Mixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(std::clamp(channels, 1, 2)),
      // The limiter lets go over about 80 ms, slow enough not to pump on every punch.
      releaseCoef_(std::exp(-1.0f / (0.08f * static_cast<float>(sampleRate_)))) {
    voices_.reserve(maxVoices);
}

Mixer::VoiceId Mixer::play(const AudioClipPtr& clip, float gain, bool loop) {
    // An empty clip must not become a voice: wrapping a loop in mix() would divide by a size of 0.
    // Only the length is read, so a clip with a renderer is not rendered here.
    if (!clip || clip->sampleCount() == 0 || clip->sampleRate() <= 0) return 0;
    if (static_cast<int>(voices_.size()) >= maxVoices) {
        // Drop the oldest one-shot; looping voices (music, crowd) are kept if at all possible.
        auto it =
            std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        // Voices are appended and erased in order, so the first match is the oldest. When all of
        // them loop, the oldest loop goes.
        voices_.erase(it != voices_.end() ? it : voices_.begin());
    }
    // Ids start at 1, leaving 0 to mean no voice. The step resamples: a 22050 Hz clip in a 44100
    // Hz mixer advances 0.5 samples per frame.
    Voice v{nextId_++,
            clip,
            0.0,
            static_cast<double>(clip->sampleRate()) / static_cast<double>(sampleRate_),
            std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f,
            loop};
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

Mixer::Voice* Mixer::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void Mixer::stop(VoiceId id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::stopAll() {
    voices_.clear();
}

bool Mixer::isPlaying(VoiceId id) const {
    return id != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void Mixer::setGain(VoiceId id, float gain) {
    if (auto* v = find(id)) v->gain = std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f;
}

void Mixer::setLoop(VoiceId id, bool loop) {
    // Turning the loop off does not cut the voice; it plays the current pass to its end.
    if (auto* v = find(id)) v->loop = loop;
}

void Mixer::setMasterVolume(float v) {
    master_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
}

float Mixer::limitSample(float x) {
    float a = std::fabs(x);
    // Instant attack, smooth release: the gain never lets a sample past the ceiling.
    envelope_ = std::max(a, envelope_ * releaseCoef_);
    // A sample of 1.96 raises the envelope to 1.96 and comes out as 0.98; quieter samples after it
    // stay turned down until the envelope decays below the limit.
    return envelope_ > limit ? x * (limit / envelope_) : x;
}

void Mixer::skip(int frames) {
    if (frames <= 0) return;
    for (auto& v : voices_) {
        const double size = static_cast<double>(v.clip->sampleCount());
        v.position += v.step * frames;
        // A loop of 100 samples that reaches position 250 continues at 50, keeping any fraction.
        if (v.loop && size > 0 && v.position >= size) v.position = std::fmod(v.position, size);
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->sampleCount());
    });
    // Silence as far as the limiter knows: it lets go as it would have after the sound.
    envelope_ *= std::pow(releaseCoef_, static_cast<float>(frames));
    lastPeak_ = 0;
}

void Mixer::mix(float* out, int frames) {
    if (frames <= 0) return;
    scratch_.assign(static_cast<size_t>(frames), 0.0f);
    for (auto& v : voices_) {
        // The first read of a clip made from a renderer renders it here, on the thread that is
        // mixing.
        const auto& s = v.clip->pcm();
        const double size = static_cast<double>(s.size());
        const float g = v.gain * AudioClip::kScale;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so the index stays inside the clip even when one step
            // jumps past the end. A finished one-shot leaves the rest of the block untouched.
            if (v.position >= size) {
                if (!v.loop) break;
                v.position = std::fmod(v.position, size);
            }
            auto k = static_cast<size_t>(v.position);
            float frac = static_cast<float>(v.position - static_cast<double>(k));
            // Linear interpolation; the next sample wraps for loops and fades to 0 at the end.
            float next = static_cast<float>(k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0));
            auto a = static_cast<float>(s[k]);
            // At position 2.25, with samples 100 and 200 at indices 2 and 3, this adds 125 times
            // the gain.
            scratch_[static_cast<size_t>(i)] += g * (a + (next - a) * frac);
            v.position += v.step;
        }
    }
    std::erase_if(voices_, [](const Voice& v) {
        return !v.loop && v.position >= static_cast<double>(v.clip->sampleCount());
    });
    float peak = 0;
    for (int i = 0; i < frames; ++i) {
        // The master volume comes before the limiter, so turning it down also lessens the
        // limiting.
        float y = limitSample(scratch_[static_cast<size_t>(i)] * master_);
        peak = std::max(peak, std::fabs(y));
        for (int c = 0; c < channels_; ++c) out[i * channels_ + c] = y;
    }
    lastPeak_ = peak;
}

}  // namespace rs
