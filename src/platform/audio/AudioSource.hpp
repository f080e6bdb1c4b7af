#pragma once
#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace rs {

// Plays clips through the engine's audio system (real device or the null one, which keeps
// the same timing). Playback runs in real time, independent of the game's time scale.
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
};

}  // namespace rs
