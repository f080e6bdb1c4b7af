#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/core/System.hpp"

namespace rs {

class AudioSource;
class NullAudioDevice;

// The engine's sound: our Mixer feeding an output device. With useRealDevice it opens the
// SDL output; if that fails (or headless) it runs the null device, which renders as the
// frames' unscaled time passes, so a clip plays for its length either way.
// Sources register on awake and leave on destroy; after update each frame the system
// applies every source's volume, mute and loop to its voices and forgets finished ones.
// Objects go before systems when the engine shuts down, so sources never outlive it.
class AudioSystem : public System {
public:
    using VoiceId = Mixer::VoiceId;
    static constexpr int sampleRate = 44100;
    static constexpr int channels = 2;

    explicit AudioSystem(Engine& engine, bool useRealDevice = false);
    ~AudioSystem() override;

    // Voice control for sources (and anything else that wants a raw voice). Whether a voice is
    // still playing goes by the game's frames, not by how far the output device has mixed: a
    // clip plays for its length of the frames' real time (standing still while paused), so
    // what the game does on a sound ending repeats exactly from run to run.
    VoiceId startVoice(const AudioClipPtr& clip, float gain, bool loop);
    void stopVoice(VoiceId id);
    bool isVoicePlaying(VoiceId id) const;
    int voiceCount() const;

    // Master volume in [0, 1], on top of every source.
    void setMasterVolume(float v);
    float masterVolume() const;
    // The application pauses output while the window is minimised; voices hold still.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    bool usesRealDevice() const { return device_->isReal(); }
    // Peak of the most recent output block, after master volume and limiter.
    float outputPeak() const;
    // The headless device (for captures), or null when the real one runs.
    NullAudioDevice* nullDevice() const;

    void registerSource(AudioSource& source);
    void unregisterSource(AudioSource& source);

    void afterUpdate() override;
    void applicationQuit() override;

private:
    // Holds the device lock for a scope.
    struct Guard {
        explicit Guard(AudioDevice& d) : dev(d) { dev.lock(); }
        ~Guard() { dev.unlock(); }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
        AudioDevice& dev;
    };
    void syncSource(AudioSource& s);

    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<AudioSource*> sources_;
    bool paused_ = false;
    struct HeardVoice {
        double end;  // on clock_
        bool loop;
    };
    std::unordered_map<VoiceId, HeardVoice> heard_;
    double clock_ = 0;
};

}  // namespace rs
