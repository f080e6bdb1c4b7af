#pragma once
#include "platform/core/Component.hpp"

namespace rs {

class AudioSource;

// The music keeper on "BgPlayMusic": one instance survives every scene load and owns the
// menus' background music. It stops the music in the fight scenes and starts it again in
// the main menu and the winner scene. A copy brought by a later load removes itself at the
// end of its first frame. Look-ups by name find the keeper first: persistent objects come
// before those of the newly loaded scene.
class MusicKeeper : public Component {
public:
    // The music has been started since the last fight (application-wide).
    static bool musicStarted;
    // The keeper started the music in the winner scene.
    bool startedInWinnerScene = false;
    AudioSource* music = nullptr;

    // The instance that stays (none before the first one wakes).
    static MusicKeeper* keeper() { return instance_; }

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    static MusicKeeper* instance_;
};

}  // namespace rs
