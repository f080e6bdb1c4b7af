#include "match/GameSpeed.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

GameSpeed* GameSpeed::Instance = nullptr;
float GameSpeed::currentTime = 0;

void GameSpeed::findtime() {
    FindTime();
}

void GameSpeed::FindTime() {
    Engine* e = Engine::current();
    if (!e) return;
    // Without a store (bare test set-ups) the speed reads its default, as an absent key does.
    float stored = e->hasPrefs() ? e->prefs().getFloat("whatspeed", defaultSpeed) : defaultSpeed;
    // Only the settings slider writes the speed; anything it cannot produce (an edited or
    // damaged file) would stall the physics, flood it with steps or blow it up. The stored
    // value is left as it is.
    currentTime = std::isfinite(stored) && stored >= slowestSpeed && stored <= fastestSpeed
                      ? stored
                      : defaultSpeed;
    Time& t = e->time();
    t.timeScale = currentTime;
    t.fixedDeltaTime = t.timeScale * 0.02f;
}

void GameSpeed::start() {
    scene().dontDestroyOnLoad(gameObject());
    // Copies already on their way out do not count, so two copies that start in the same
    // frame cannot both go.
    int live = 0;
    for (auto* other : scene().findObjectsOfType<GameSpeed>())
        if (!other->gameObject().isDestroyed()) ++live;
    if (live > 1) scene().destroy(gameObject());
    FindTime();
    actualTime = time().timeScale;
    fixedtime = time().fixedDeltaTime;
}

}  // namespace rs
