/*
 * Connects sources to the mixer and follows each voice twice: in the mixer, which makes the sound,
 * and in heard_, which times it on clock_ by frame time. startVoice() and stopVoice() update both,
 * while isVoicePlaying() asks only heard_. Mixer calls here go under the device lock; heard_ and
 * clock_ are kept outside it, as the mixer does not use them. afterUpdate() applies source
 * settings, moves the clock, then advances the device.
 */
#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <string>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/NullAudioDevice.hpp"
#include "platform/audio/SdlAudioDevice.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace rs {

AudioSystem::AudioSystem(Engine& engine, bool useRealDevice)
    : System(engine), mixer_(sampleRate, channels) {
    if (useRealDevice) {
        auto sdl = std::make_unique<SdlAudioDevice>(mixer_);
        if (sdl->open()) {
            device_ = std::move(sdl);
        } else {
            Log::warn("Audio: cannot open an output device (" + sdl->error() +
                      "); continuing without sound");
        }
    }
    // Reached when headless or after a failed open, so device_ is set once construction ends and
    // the other methods use it unchecked.
    if (!device_) device_ = std::make_unique<NullAudioDevice>(mixer_);
}

AudioSystem::~AudioSystem() {
    // Sources still registered (only possible outside the engine's normal shutdown) must not
    // reach back into a dead system.
    for (auto* s : sources_) s->system_ = nullptr;
    // The device holds a reference to mixer_, so it goes while the mixer still exists.
    device_.reset();
}

AudioSystem::VoiceId AudioSystem::startVoice(const AudioClipPtr& clip, float gain, bool loop) {
    VoiceId id;
    {
        Guard g(*device_);
        id = mixer_.play(clip, gain, loop);
    }
    // A 2 s clip started at clock 10 ends at 12; a refused clip (id 0) gets no entry.
    if (id != 0) heard_[id] = HeardVoice{clock_ + (clip ? clip->length() : 0.0), loop};
    return id;
}

void AudioSystem::stopVoice(VoiceId id) {
    if (id == 0) return;
    heard_.erase(id);
    Guard g(*device_);
    mixer_.stop(id);
}

bool AudioSystem::isVoicePlaying(VoiceId id) const {
    auto it = heard_.find(id);
    return it != heard_.end() && (it->second.loop || clock_ < it->second.end);
}

int AudioSystem::voiceCount() const {
    Guard g(*device_);
    return mixer_.voiceCount();
}

void AudioSystem::setMasterVolume(float v) {
    Guard g(*device_);
    mixer_.setMasterVolume(v);
}

float AudioSystem::masterVolume() const {
    Guard g(*device_);
    return mixer_.masterVolume();
}

void AudioSystem::setPaused(bool paused) {
    // afterUpdate() holds clock_ still while this is set, so the timing of sounds stops along with
    // the output.
    paused_ = paused;
    device_->setPaused(paused);
}

float AudioSystem::outputPeak() const {
    Guard g(*device_);
    return device_->lastPeak();
}

NullAudioDevice* AudioSystem::nullDevice() const {
    return dynamic_cast<NullAudioDevice*>(device_.get());
}

void AudioSystem::registerSource(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
    source.system_ = this;
}

void AudioSystem::unregisterSource(AudioSource& source) {
    std::erase(sources_, &source);
    source.system_ = nullptr;
}

void AudioSystem::syncSource(AudioSource& s) {
    // A voice leaves the mixer by ending, by being stopped or by making room for a newer one; its
    // id is dropped here before settings are applied.
    if (s.mainVoice_ != 0 && !mixer_.isPlaying(s.mainVoice_)) s.mainVoice_ = 0;
    std::erase_if(s.shots_,
                  [this](const AudioSource::Shot& shot) { return !mixer_.isPlaying(shot.voice); });
    if (s.mainVoice_ != 0) {
        mixer_.setGain(s.mainVoice_, s.effectiveVolume());
        mixer_.setLoop(s.mainVoice_, s.loop);
    }
    for (auto& shot : s.shots_) mixer_.setGain(shot.voice, s.effectiveVolume() * shot.scale);
}

void AudioSystem::afterUpdate() {
    {
        Guard g(*device_);
        for (auto* s : sources_) syncSource(*s);
    }
    float dt = engine().time().unscaledDeltaTime;
    if (!paused_) {
        clock_ += dt;
        // Looping entries stay until stopVoice() removes them, since their end marks only the
        // first pass.
        std::erase_if(heard_,
                      [this](const auto& v) { return !v.second.loop && clock_ >= v.second.end; });
    }
    // Comes after the sync, so frames rendered here already use this update's volumes.
    device_->advance(dt);
}

void AudioSystem::applicationQuit() {
    Guard g(*device_);
    mixer_.stopAll();
}

}  // namespace rs
