#pragma once
#include <array>
#include <string>

namespace rs {

class PlayerFighter;
class SettingsStore;

// The keyboard's eight fight actions, Red's four then Blue's, as the controls panel lists
// them. Blue faces the other way: its step back is the fighter's forward2 ("right") and its
// step forward is back2 ("left").
enum class KeyAction {
    RedBack,
    RedForward,
    RedLeftFist,
    RedRightFist,
    BlueBack,
    BlueForward,
    BlueLeftFist,
    BlueRightFist
};

// The player's key for each action, kept in the settings store as key codes under keys of the
// game's own ("keyRedBack", ...). A code that is absent, unknown or reserved reads as the
// default, and the defaults are the fighter's own keys, so nothing changes for a player who
// never remaps.
//
// What may share a key: no key does two things for one player. Between the players only
// fist keys may be shared, as the default "s" and "w" are; a step key is never shared, since
// in a one-player game Blue's keys walk Red as well and a shared step key would cancel one
// of Red's own steps. Escape (pause) and F11 (full screen) are kept for what they do.
struct KeyBindings {
    static constexpr int kCount = 8;
    std::array<int, kCount> codes{};

    enum class Verdict { Bound, Unknown, Reserved, Taken };
    struct Result {
        Verdict verdict = Verdict::Bound;
        KeyAction holder = KeyAction::RedBack;  // the action that has the key (Taken)
    };

    static KeyBindings defaults();
    static KeyBindings read(const SettingsStore& store);
    // Removes the eight keys: every action is back on its default.
    static void clear(SettingsStore& store);

    int code(KeyAction a) const { return codes[static_cast<size_t>(a)]; }
    std::string name(KeyAction a) const;
    // Whether code may go to action a, without binding it.
    Result check(KeyAction a, int code) const;
    // Binds when check allows it and then writes that one action to the store.
    Result bind(KeyAction a, int code, SettingsStore& store);
    // Sets the fighter's key names.
    void apply(PlayerFighter& fighter) const;

    static const char* storeKey(KeyAction a);
    static bool isRed(KeyAction a) { return static_cast<int>(a) < 4; }
    static bool isFist(KeyAction a);
    // "step back", "left fist", ...
    static const char* title(KeyAction a);
    // "Red's left fist"
    static std::string describe(KeyAction a);
    // The key as the panel shows it: "Z", "LEFT", "SPACE".
    static std::string display(int code);
};

}  // namespace rs
