/*
 * Maps the switches to int settings and back. The shake and rumble keys store the negative, so an
 * absent key, read as 0, leaves both on.
 */
#include "platform/prefs/Accessibility.hpp"

#include "platform/prefs/SettingsStore.hpp"

namespace rs {

Accessibility Accessibility::read(const SettingsStore& s) {
    Accessibility a;
    a.cameraShake = s.getInt(kNoShakeKey, 0) == 0;
    a.rumble = s.getInt(kNoRumbleKey, 0) == 0;
    a.reducedFlashing = s.getInt(kReducedFlashingKey, 0) != 0;
    a.sideMarks = s.getInt(kSideMarksKey, 0) != 0;
    return a;
}

// Each setInt() that changes a value saves the store by itself.
void Accessibility::write(SettingsStore& s) const {
    s.setInt(kNoShakeKey, cameraShake ? 0 : 1);
    s.setInt(kNoRumbleKey, rumble ? 0 : 1);
    s.setInt(kReducedFlashingKey, reducedFlashing ? 1 : 0);
    s.setInt(kSideMarksKey, sideMarks ? 1 : 0);
}

}  // namespace rs
