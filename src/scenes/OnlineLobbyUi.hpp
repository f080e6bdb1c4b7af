#pragma once

namespace rs {

class Button;
class GameObject;
class OnlineLobby;
class Scene;

// The menu's ONLINE panels (the lobby with CREATE and JOIN, and the letter pad) and the
// OnlineLobby that runs them; onlineButton, in the mode choice, opens the lobby.
OnlineLobby& addOnlineLobby(Scene& s, GameObject& ui, GameObject& modePanel, Button& onlineButton,
                            bool tall);

}  // namespace rs
