/*
 * Starts and stops a source's main voice and its overlapping one-shots, handing them to the
 * AudioSystem when the engine has one. Otherwise it keeps only end times and compares them with
 * unscaled time. attach() finds the system and is tried again by play() and playOneShot(), so a
 * source does not depend on awake() having run.
 */
#include "platform/audio/AudioSource.hpp"

#include <cmath>

#include <algorithm>
#include <limits>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"

namespace rs {

AudioSystem* AudioSource::attach() {
    if (!system_)
        if (auto* sys = engine().system<AudioSystem>()) sys->registerSource(*this);
    return system_;
}

float AudioSource::effectiveVolume() const {
    return mute || !std::isfinite(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

double AudioSource::now() const {
    return engine().time().unscaledTime;
}

void AudioSource::play() {
    AudioSystem* sys = attach();
    if (sys) {
        // Stopping id 0 does nothing, and startVoice() gives 0 for a missing or empty clip, so
        // play() without a clip just silences the main voice.
        sys->stopVoice(mainVoice_);
        mainVoice_ = sys->startVoice(clip, effectiveVolume(), loop);
    } else {
        mainEnd_ = !clip  ? 0.0
                   : loop ? std::numeric_limits<double>::infinity()
                          : now() + clip->length();
    }
}

void AudioSource::playOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) return;
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    if (AudioSystem* sys = attach()) {
        // The scale is stored apart from the volume so that later volume changes can be multiplied
        // by it again.
        if (auto id = sys->startVoice(c, effectiveVolume() * scale, false))
            shots_.push_back({id, scale, 0.0});
    } else {
        double t = now();
        // Without a system no per-frame pass drops finished shots, so each new one clears those
        // already over.
        std::erase_if(shots_, [t](const Shot& s) { return s.end <= t; });
        shots_.push_back({0, scale, t + c->length()});
    }
}

void AudioSource::stop() {
    if (system_) {
        system_->stopVoice(mainVoice_);
        for (auto& s : shots_) system_->stopVoice(s.voice);
    }
    mainVoice_ = 0;
    mainEnd_ = 0;
    shots_.clear();
}

bool AudioSource::isPlaying() const {
    if (system_) {
        if (system_->isVoicePlaying(mainVoice_)) return true;
        return std::any_of(shots_.begin(), shots_.end(),
                           [this](const Shot& s) { return system_->isVoicePlaying(s.voice); });
    }
    double t = now();
    return t < mainEnd_ ||
           std::any_of(shots_.begin(), shots_.end(), [t](const Shot& s) { return t < s.end; });
}

void AudioSource::awake() {
    attach();
    if (playOnAwake && clip) play();
}

void AudioSource::onDestroy() {
    // Must come first: unregistering clears system_, which stop() needs to reach the voices.
    stop();
    if (system_) system_->unregisterSource(*this);
}

}  // namespace rs
