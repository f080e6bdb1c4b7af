#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"

namespace rs {

// Our own software mixer: a set of voices, each a clip with a gain, summed into interleaved
// float frames, scaled by a master volume and passed through a peak limiter so the output
// never leaves [-limit, limit]. Not thread-safe: the owner (AudioSystem) locks the device
// around every call, since the real device pulls from its own thread.
class Mixer {
public:
    using VoiceId = uint64_t;
    // Enough for a busy fight (swings every frame, hits, crowd, music); beyond it the
    // oldest non-looping voice gives way.
    static constexpr int maxVoices = 48;

    explicit Mixer(int sampleRate = 44100, int channels = 2);

    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }

    // Starts a clip from its beginning; returns its id (0 when the clip is empty).
    VoiceId play(const AudioClipPtr& clip, float gain, bool loop);
    void stop(VoiceId id);
    void stopAll();
    bool isPlaying(VoiceId id) const;
    void setGain(VoiceId id, float gain);
    void setLoop(VoiceId id, bool loop);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    void setMasterVolume(float v);
    float masterVolume() const { return master_; }
    // The limiter's ceiling; sums above it are turned down smoothly.
    static constexpr float limit = 0.98f;

    // Renders frames of interleaved output (frames x channels floats) and advances every
    // voice; finished voices are removed.
    void mix(float* out, int frames);
    // Advances every voice by frames of output as mix would, removing finished ones, without
    // rendering a sample: for output nobody hears (headless runs).
    void skip(int frames);
    // Peak of the last mix call (after the limiter).
    float lastPeak() const { return lastPeak_; }

private:
    struct Voice {
        VoiceId id;
        AudioClipPtr clip;
        double position;  // in clip samples
        double step;      // clip samples per output frame
        float gain;
        bool loop;
    };
    float limitSample(float x);
    Voice* find(VoiceId id);

    int sampleRate_;
    int channels_;
    float master_ = 1;
    float envelope_ = 0;
    float releaseCoef_;
    float lastPeak_ = 0;
    VoiceId nextId_ = 1;
    std::vector<Voice> voices_;
    std::vector<float> scratch_;
};

}  // namespace rs
