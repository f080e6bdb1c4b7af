/*
 * Turns stored key codes into a checked table of eight keys and hands it to a fighter as key
 * names. The table starts from the defaults, and a stored code replaces its default only if it
 * passes the usable and reserved tests. A rebind goes through check first, then changes the table
 * and the store together. The fighter sees none of this until apply copies the names over, so a
 * later rebind needs another apply.
 */
#include "fighter/KeyBindings.hpp"

#include <algorithm>
#include <cctype>

#include "fighter/PlayerFighter.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

namespace {

// Indexed by KeyAction's numeric value, like the two tables below, so the order here must follow
// the enum.
constexpr const char* kStoreKeys[KeyBindings::kCount] = {
    "keyRedBack",  "keyRedForward",  "keyRedLeftFist",  "keyRedRightFist",
    "keyBlueBack", "keyBlueForward", "keyBlueLeftFist", "keyBlueRightFist"};
constexpr const char* kTitles[KeyBindings::kCount] = {"step back",  "step forward", "left fist",
                                                      "right fist", "step back",    "step forward",
                                                      "left fist",  "right fist"};
// The fighter's own keys, in action order (Blue's back is its "right").
constexpr const char* kDefaults[KeyBindings::kCount] = {"z",     "c",    "s", "w",
                                                        "right", "left", "s", "w"};

// Only keys the fighter can name are usable: it reads its keys by name.
bool usable(int code) {
    // The round trip from code to name and back must return the same code. A code that shares its
    // name with another key fails when the name leads to that other key.
    std::string n = Input::nameOf(code);
    return !n.empty() && Input::codeOf(n) == code;
}

bool reserved(int code) {
    return code == Input::codeOf("escape") || code == Input::codeOf("f11");
}

}  // namespace

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    for (int i = 0; i < kCount; ++i) b.codes[static_cast<size_t>(i)] = Input::codeOf(kDefaults[i]);
    return b;
}

KeyBindings KeyBindings::read(const SettingsStore& store) {
    KeyBindings b = defaults();
    for (int i = 0; i < kCount; ++i) {
        auto& c = b.codes[static_cast<size_t>(i)];
        // The default already in c doubles as the fallback, so an absent entry passes through
        // unchanged.
        int stored = store.getInt(kStoreKeys[i], c);
        if (usable(stored) && !reserved(stored)) c = stored;
    }
    return b;
}

void KeyBindings::clear(SettingsStore& store) {
    // Only the store is emptied; a table already in memory keeps its codes until it is read again.
    for (const char* k : kStoreKeys) store.deleteKey(k);
}

std::string KeyBindings::name(KeyAction a) const {
    return Input::nameOf(code(a));
}

KeyBindings::Result KeyBindings::check(KeyAction a, int c) const {
    if (!usable(c)) return {Verdict::Unknown, a};
    if (reserved(c)) return {Verdict::Reserved, a};
    for (int i = 0; i < kCount; ++i) {
        auto other = static_cast<KeyAction>(i);
        // Skipping the action itself lets a player bind the key it already has.
        if (other == a || code(other) != c) continue;
        // With the defaults, "s" for Blue's left fist passes although Red's left fist has it, but
        // "z" for Blue's step back is Taken, with RedBack as holder.
        bool shareable = isRed(other) != isRed(a) && isFist(other) && isFist(a);
        if (!shareable) return {Verdict::Taken, other};
    }
    return {};
}

KeyBindings::Result KeyBindings::bind(KeyAction a, int c, SettingsStore& store) {
    Result r = check(a, c);
    // A refused key leaves both the table and the store as they were.
    if (r.verdict != Verdict::Bound) return r;
    codes[static_cast<size_t>(a)] = c;
    store.setInt(storeKey(a), c);
    return r;
}

void KeyBindings::apply(PlayerFighter& f) const {
    f.back1 = name(KeyAction::RedBack);
    f.forward1 = name(KeyAction::RedForward);
    f.punchLeft1 = name(KeyAction::RedLeftFist);
    f.punchRight1 = name(KeyAction::RedRightFist);
    f.forward2 = name(KeyAction::BlueBack);
    f.back2 = name(KeyAction::BlueForward);
    f.punchLeft2 = name(KeyAction::BlueLeftFist);
    f.punchRight2 = name(KeyAction::BlueRightFist);
}

const char* KeyBindings::storeKey(KeyAction a) {
    return kStoreKeys[static_cast<size_t>(a)];
}

bool KeyBindings::isFist(KeyAction a) {
    // Each side lists two steps and then two fists, so the remainder tells them apart:
    // BlueRightFist is 7 and gives 3, a fist, while BlueForward is 5 and gives 1, a step.
    int i = static_cast<int>(a) % 4;
    return i >= 2;
}

const char* KeyBindings::title(KeyAction a) {
    return kTitles[static_cast<size_t>(a)];
}

std::string KeyBindings::describe(KeyAction a) {
    return std::string(isRed(a) ? "Red's " : "Blue's ") + title(a);
}

std::string KeyBindings::display(int code) {
    std::string n = Input::nameOf(code);
    std::transform(n.begin(), n.end(), n.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return n;
}

}  // namespace rs
