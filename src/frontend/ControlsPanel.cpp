/*
 * Rebinds keyboard actions one at a time. listening_ holds the row awaiting a key, or -1 for none;
 * listen sets it, update looks for a press while it is set, and take clears it and tries the key.
 * The outcome goes to the scene's fighters if the key was bound, and to the row labels and the
 * message line in either case.
 */
#include "frontend/ControlsPanel.hpp"

#include "fighter/PlayerFighter.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

void ControlsPanel::start() {
    if (engine().hasPrefs()) bindings_ = KeyBindings::read(prefs());
    refresh();
}

void ControlsPanel::open() {
    if (engine().hasPrefs()) bindings_ = KeyBindings::read(prefs());
    // Opening starts with no row waiting, so a key pressed before a pick binds nothing.
    listening_ = -1;
    refresh();
    say("Pick an action, then press its new key.");
    if (settingsPanelObject) settingsPanelObject->setActive(false);
    if (panel) panel->setActive(true);
}

void ControlsPanel::close() {
    listening_ = -1;
    if (panel) panel->setActive(false);
    if (settingsPanelObject) settingsPanelObject->setActive(true);
}

void ControlsPanel::listen(int row) {
    if (row < 0 || row >= KeyBindings::kCount) return;
    // Picking another row while one waits moves the wait; the refresh puts the old row's key back
    // in place of the dots.
    listening_ = row;
    refresh();
    say("Press a key for " + KeyBindings::describe(static_cast<KeyAction>(row)) + ".");
}

void ControlsPanel::resetKeys() {
    listening_ = -1;
    if (engine().hasPrefs()) KeyBindings::clear(prefs());
    bindings_ = KeyBindings::defaults();
    applyToFighters();
    refresh();
    say("Keys are back to their defaults.");
}

void ControlsPanel::update() {
    if (listening_ < 0) return;
    // The lowest code pressed this frame: one key per wait.
    for (int c = 0; c < Input::kKeyCount; ++c)
        if (input().getKeyDown(c)) {
            take(c);
            return;
        }
}

void ControlsPanel::take(int code) {
    auto action = static_cast<KeyAction>(listening_);
    // Cleared before the verdict, so a refused key also ends the wait and the refresh below shows
    // a key instead of dots.
    listening_ = -1;
    KeyBindings::Result r =
        engine().hasPrefs() ? bindings_.bind(action, code, prefs()) : bindings_.check(action, code);
    std::string key = KeyBindings::display(code);
    switch (r.verdict) {
        case KeyBindings::Verdict::Bound:
            applyToFighters();
            say(KeyBindings::describe(action) + " is now " + key + ".");
            break;
        case KeyBindings::Verdict::Unknown:
            say("That key cannot be used. Pick the action again.");
            break;
        case KeyBindings::Verdict::Reserved:
            // The reason hangs on the display name: ESCAPE gives pause, any other reserved key
            // full screen.
            say(key + " is kept for " + (key == "ESCAPE" ? "pause." : "full screen."));
            break;
        case KeyBindings::Verdict::Taken:
            say(key + " is already " + KeyBindings::describe(r.holder) + ": not changed.");
            break;
    }
    refresh();
}

// The fighters of this scene play the new keys at once (a paused fight resumes with them).
void ControlsPanel::applyToFighters() {
    for (PlayerFighter* f : scene().findObjectsOfType<PlayerFighter>()) bindings_.apply(*f);
}

void ControlsPanel::refresh() {
    for (int i = 0; i < KeyBindings::kCount; ++i) {
        Text* t = keyTexts[static_cast<size_t>(i)];
        // A row without a label is skipped; the others still update.
        if (!t) continue;
        t->text =
            i == listening_ ? "..." : KeyBindings::display(bindings_.codes[static_cast<size_t>(i)]);
    }
}

void ControlsPanel::say(const std::string& text) {
    if (message) message->text = text;
}

}  // namespace rs
