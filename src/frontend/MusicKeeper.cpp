/*
 * Keeps one music object alive across scene loads and switches its music by the active scene's
 * name. awake settles which instance stays; update then checks the scene each frame, and the
 * shared musicStarted flag makes play run once after a fight rather than on every frame.
 */
#include "frontend/MusicKeeper.hpp"

#include "names/SceneNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

// Starts true, so the keeper itself plays nothing until a fight has cleared it.
bool MusicKeeper::musicStarted = true;
MusicKeeper* MusicKeeper::instance_ = nullptr;

void MusicKeeper::awake() {
    if (!instance_) {
        instance_ = this;
        scene().dontDestroyOnLoad(gameObject());
    } else if (instance_ != this) {
        scene().destroy(gameObject());
    }
    if (!musicStarted) {
        if (music) music->play();
        musicStarted = true;
    }
}

void MusicKeeper::update() {
    const std::string& active = engine().scenes().activeSceneName();
    if (active == scene_names::singlePlayer || active == scene_names::twoPlayer) {
        if (music) music->stop();
        musicStarted = false;
        startedInWinnerScene = false;
    } else if (active == scene_names::mainMenu && !musicStarted) {
        if (music) music->play();
        musicStarted = true;
    } else if (active == scene_names::winner && !musicStarted) {
        if (music) music->play();
        musicStarted = true;
        startedInWinnerScene = true;
    }
}

// The check keeps a destroyed duplicate from clearing the pointer to the surviving keeper.
void MusicKeeper::onDestroy() {
    // A new engine (a test, a restart) starts with no keeper.
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace rs
