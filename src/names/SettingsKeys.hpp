#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/prefs/Accessibility.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/GraphicsQuality.hpp"

namespace rs::settings_keys {

// The game's eleven stored keys with the defaults every read names.
inline constexpr char music[] = "whatmusic";      // float, 50
inline constexpr char speed[] = "whatspeed";      // float, 1
inline constexpr char mass[] = "whatmass";        // float, 3
inline constexpr char sound[] = "soundOnOffInt";  // int, 1
inline constexpr char blood[] = "whatblood";      // float, 0
// int, 1: the spectators above the low graphics quality; 0 never, 2 at every quality (to
// measure what they cost).
inline constexpr char spectators[] = "spectators";
inline constexpr char player[] = "whatplayer";    // int, 1
inline constexpr char round[] = "roundint";       // int, 0
inline constexpr char score1[] = "score1int";     // int, 0
inline constexpr char score2[] = "score2int";     // int, 0
inline constexpr char winner[] = "Whowin";        // int, 1
inline constexpr char botLevel[] = "botLevel";    // int, 1 (0 easy, 1 normal, 2 hard)

// The fighters' key bindings: a key's name (Input::nameOf), absent for the default key.
inline constexpr char keyRedBack[] = "keyRedBack";
inline constexpr char keyRedForward[] = "keyRedForward";
inline constexpr char keyRedLeftFist[] = "keyRedLeftFist";
inline constexpr char keyRedRightFist[] = "keyRedRightFist";
inline constexpr char keyBlueBack[] = "keyBlueBack";
inline constexpr char keyBlueForward[] = "keyBlueForward";
inline constexpr char keyBlueLeftFist[] = "keyBlueLeftFist";
inline constexpr char keyBlueRightFist[] = "keyBlueRightFist";

// Keys the engine reads and writes itself, named here so this list holds every stored key.
inline constexpr const char* graphicsQuality = kGraphicsQualityKey;
inline constexpr const char* sideMarks = Accessibility::kSideMarksKey;
inline constexpr const char* noCameraShake = Accessibility::kNoShakeKey;
inline constexpr const char* noRumble = Accessibility::kNoRumbleKey;
inline constexpr const char* reducedFlashing = Accessibility::kReducedFlashingKey;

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

inline constexpr int32_t kMaxStars = 5;
// A match has at most nine rounds; the cap leaves room and keeps "round + 1" from overflowing.
inline constexpr int32_t kMaxRound = 999;

// Stars and rounds: a stored value outside its range (a damaged or hand-edited file) reads as
// the default 0, so a stored 2147483647 can neither overflow nor keep a match from ending.
inline int32_t counted(const SettingsStore& store, std::string_view key, int32_t max) {
    int32_t v = store.getInt(key, 0);
    return v >= 0 && v <= max ? v : 0;
}
inline int32_t stars(const SettingsStore& store, std::string_view key) {
    return counted(store, key, kMaxStars);
}
inline int32_t roundNumber(const SettingsStore& store) {
    return counted(store, round, kMaxRound);
}

// The game mode: anything but 2 plays against the bot, so a damaged value never leaves
// the player stuck.
inline int mode(const SettingsStore& store) {
    return store.getInt(player, 1) == 2 ? 2 : 1;
}

// The bot's level: anything but 0 (easy) or 2 (hard) is normal, today's tuning.
inline int storedBotLevel(const SettingsStore& store) {
    int v = store.getInt(settings_keys::botLevel, 1);
    return v == 0 || v == 2 ? v : 1;
}

}  // namespace rs::settings_keys
