/*
 * Carries a fixed list of integer settings across a full wipe of the store: their values are
 * copied into memory, the store is emptied, and the copies are written back.
 */
#include "frontend/playerPrefs.hpp"

#include <string>
#include <utility>
#include <vector>

#include "fighter/KeyBindings.hpp"
#include "platform/app/SmoothMotion.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void clearKeepingPlayerPrefs(SettingsStore& store) {
    std::vector<std::string> keep = {Accessibility::kNoShakeKey, Accessibility::kNoRumbleKey,
                                     Accessibility::kReducedFlashingKey,
                                     Accessibility::kSideMarksKey, kSmoothMotionKey};
    for (int i = 0; i < KeyBindings::kCount; ++i)
        keep.emplace_back(KeyBindings::storeKey(static_cast<KeyAction>(i)));
    // All of them are ints.
    std::vector<std::pair<std::string, int>> kept;
    // A key that was absent stays absent after the wipe, so later reads still fall to their own
    // defaults instead of finding a stored 0.
    for (const std::string& k : keep)
        if (store.hasKey(k)) kept.emplace_back(k, store.getInt(k, 0));
    store.deleteAll();
    for (const auto& [k, v] : kept) store.setInt(k, v);
}

}  // namespace rs
