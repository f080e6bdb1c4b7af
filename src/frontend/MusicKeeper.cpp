#include "frontend/MusicKeeper.hpp"

#include "names/SceneNames.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

bool MusicKeeper::AudioBegin = true;
MusicKeeper* MusicKeeper::dontdest = nullptr;

void MusicKeeper::awake() {
    if (!dontdest) {
        dontdest = this;
        scene().dontDestroyOnLoad(gameObject());
    } else if (dontdest != this) {
        scene().destroy(gameObject());
    }
    if (!AudioBegin) {
        if (music) music->play();
        AudioBegin = true;
    }
}

void MusicKeeper::update() {
    const std::string& active = engine().scenes().activeSceneName();
    if (active == scene_names::singlePlayer || active == scene_names::twoPlayer) {
        if (music) music->stop();
        AudioBegin = false;
        audioplay = false;
    } else if (active == scene_names::mainMenu && !AudioBegin) {
        if (music) music->play();
        AudioBegin = true;
    } else if (active == scene_names::winner && !AudioBegin) {
        if (music) music->play();
        AudioBegin = true;
        audioplay = true;
    }
}

void MusicKeeper::onDestroy() {
    // A new engine (a test, a restart) starts with no keeper.
    if (dontdest == this) dontdest = nullptr;
}

}  // namespace rs
