/*
 * Keeps the engine's DrawInterpolation and the stored setting in step: one function loads the
 * setting into the system, the other applies a change to both, skipping whichever is absent.
 */
#include "platform/app/SmoothMotion.hpp"

#include "platform/core/DrawInterpolation.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void applySmoothMotion(Engine& engine) {
    auto* d = engine.system<DrawInterpolation>();
    if (d && engine.hasPrefs()) d->setEnabled(engine.prefs().getInt(kSmoothMotionKey, 1) != 0);
}

void setSmoothMotion(Engine& engine, bool on) {
    if (auto* d = engine.system<DrawInterpolation>()) d->setEnabled(on);
    if (engine.hasPrefs()) engine.prefs().setInt(kSmoothMotionKey, on ? 1 : 0);
}

}  // namespace rs
