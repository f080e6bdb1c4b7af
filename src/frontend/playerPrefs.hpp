#pragma once

namespace rs {

class SettingsStore;

// Clears the settings store but for the player's own set-up: the key map (KeyBindings), the
// accessibility switches and smooth motion. Those belong to the player, not to a match, and
// the intro's play control, which clears the store on every press, would otherwise undo them
// at every start of the game.
void clearKeepingPlayerPrefs(SettingsStore& store);

}  // namespace rs
