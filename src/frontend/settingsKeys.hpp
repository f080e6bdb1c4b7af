#pragma once
#include <cmath>
#include <string_view>

#include "platform/prefs/SettingsStore.hpp"

namespace rs::settings_keys {

// The game's ten stored keys with the defaults every read names.
inline constexpr std::string_view music = "whatmusic";      // float, 50
inline constexpr std::string_view speed = "whatspeed";      // float, 1
inline constexpr std::string_view mass = "whatmass";        // float, 3
inline constexpr std::string_view sound = "soundOnOffInt";  // int, 1
inline constexpr std::string_view blood = "whatblood";      // float, 0
inline constexpr std::string_view player = "whatplayer";    // int, 1
inline constexpr std::string_view round = "roundint";       // int, 0
inline constexpr std::string_view score1 = "score1int";     // int, 0
inline constexpr std::string_view score2 = "score2int";     // int, 0
inline constexpr std::string_view winner = "Whowin";        // int, 1

inline constexpr float kMusicDefault = 50;
inline constexpr float kSpeedDefault = 1;
inline constexpr float kMassDefault = 3;

// Speed and mass divide or scale time and force: a stored value at or below 0 (or not
// finite) would stop game time for ever or make the mass force infinite, so it reads as
// the default.
inline float positive(const SettingsStore& store, std::string_view key, float def) {
    float v = store.getFloat(key, def);
    return std::isfinite(v) && v > 0 ? v : def;
}

// The game mode: anything but 2 plays against the bot, so a damaged value never leaves
// the player stuck.
inline int mode(const SettingsStore& store) {
    return store.getInt(player, 1) == 2 ? 2 : 1;
}

}  // namespace rs::settings_keys
