#pragma once
#include <string>

#include "platform/core/Component.hpp"

namespace rs {

class GameObject;
class Text;

// The menu's online panels: CREATE makes a room and shows its code while the host waits;
// JOIN takes a code from the letter pad (touch or pad through its buttons, or typed on the
// keys: letters, Backspace, Enter) and joins it. Each frame it shows where the session
// stands; the session itself loads the fight once both games have said hello.
class OnlineLobby : public Component {
public:
    GameObject* modePanel = nullptr;
    GameObject* lobbyPanel = nullptr;
    GameObject* joinPanel = nullptr;
    Text* status = nullptr;
    Text* codeText = nullptr;
    std::string relayUrl;

    void open();
    void create();
    void openJoin();
    void type(char letter);
    void erase();
    void join();
    void back();

    void update() override;

private:
    std::string code_;
    void showCode();
};

}  // namespace rs
