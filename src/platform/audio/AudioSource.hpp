#pragma once
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class AudioSystem;

// Plays clips through the engine's audio system (real device or the null one, which keeps
// the same timing). Playback runs in real time, independent of the game's time scale.
// Volume, mute and loop may change at any time; the system applies them after update each
// frame. A muted source still plays (silently) and still reports isPlaying. Deactivating
// the object does not cut its sounds; destroying it does.
// Without an AudioSystem in the engine nothing is heard, but isPlaying still follows the
// clips' lengths in unscaled time, so game logic that waits on sounds behaves the same.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;

    // Plays clip from the beginning (replacing what this source's main voice was playing).
    void play();
    // Plays a clip once on top of whatever is playing (overlapping).
    void playOneShot(const AudioClipPtr& c, float volumeScale = 1);
    // Stops the main voice and every one-shot of this source.
    void stop();
    // True while any voice of this source is sounding.
    bool isPlaying() const;

    void awake() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    struct Shot {
        uint64_t voice;
        float scale;
        double end;  // unscaled time it ends, for the no-system case
    };
    AudioSystem* attach();
    float effectiveVolume() const;
    double now() const;

    AudioSystem* system_ = nullptr;
    uint64_t mainVoice_ = 0;
    double mainEnd_ = 0;
    std::vector<Shot> shots_;
};

}  // namespace rs
