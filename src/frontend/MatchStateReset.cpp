/*
 * Deletes the five match keys instead of zeroing them, so a later read gets its caller's default.
 */
#include "frontend/MatchStateReset.hpp"

#include "names/SettingsKeys.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void clearMatchState(SettingsStore& store) {
    namespace keys = settings_keys;
    for (const char* key : {keys::round, keys::score1, keys::score2, keys::winner, keys::player})
        store.deleteKey(key);
}

}  // namespace rs
