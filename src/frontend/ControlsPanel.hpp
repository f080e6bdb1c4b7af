#pragma once
#include <array>
#include <string>

#include "fighter/KeyBindings.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class GameObject;
class Text;

// The controls panel behind the settings panel: one row per keyboard action of each player.
// listen(row) waits for the next key pressed and binds it to that row; a key the rules of
// KeyBindings refuse leaves the row as it was and says why in message. Every binding is
// written to the store at once and given to the scene's fighters (which otherwise read the
// keys when they are created); resetKeys puts all eight back to the defaults.
class ControlsPanel : public Component {
public:
    // The key shown on each row's button, in KeyAction order.
    std::array<Text*, KeyBindings::kCount> keyTexts{};
    Text* message = nullptr;
    GameObject* panel = nullptr;
    // The settings panel it was opened from, hidden while this one shows.
    GameObject* settingsPanelObject = nullptr;

    void open();
    void close();
    void listen(int row);
    void resetKeys();

    bool listening() const { return listening_ >= 0; }
    const KeyBindings& bindings() const { return bindings_; }

    void start() override;
    void update() override;

private:
    void refresh();
    void applyToFighters();
    void say(const std::string& text);
    void take(int code);

    KeyBindings bindings_ = KeyBindings::defaults();
    int listening_ = -1;
};

}  // namespace rs
