#include "match/timeControl.hpp"

#include "frontend/settingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

timeControl* timeControl::Instance = nullptr;
float timeControl::currentTime = 0;

void timeControl::findtime() {
    FindTime();
}

void timeControl::FindTime() {
    Engine* e = Engine::current();
    if (!e) return;
    // Without a store (bare test set-ups) the speed reads its default, as an absent key does;
    // a stored speed at or below 0 would stop game time for good, so it reads as 1 too.
    currentTime = e->hasPrefs() ? settings_keys::positive(e->prefs(), "whatspeed", 1) : 1.0f;
    Time& t = e->time();
    t.timeScale = currentTime;
    t.fixedDeltaTime = t.timeScale * 0.02f;
}

void timeControl::start() {
    scene().dontDestroyOnLoad(gameObject());
    // Copies already on their way out do not count, so two copies that start in the same
    // frame cannot both go.
    int live = 0;
    for (auto* other : scene().findObjectsOfType<timeControl>())
        if (!other->gameObject().isDestroyed()) ++live;
    if (live > 1) scene().destroy(gameObject());
    FindTime();
    actualTime = time().timeScale;
    fixedtime = time().fixedDeltaTime;
}

}  // namespace rs
