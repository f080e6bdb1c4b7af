#pragma once

namespace rs {

class SettingsStore;

// Clears what a match leaves in the settings store (round, stars, winner, mode) and nothing
// else. The intro's play control runs it at every start of the game: the player's own
// settings (sound, music, speed, mass, graphics quality, bot level, key map, accessibility
// switches) belong to the player and must outlive it.
void clearMatchState(SettingsStore& store);

}  // namespace rs
