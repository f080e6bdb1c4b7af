#pragma once
#include <functional>

#include "platform/core/System.hpp"

struct SDL_Window;
union SDL_Event;

namespace rs {

// Tells the game when the window stops being the player's: focus lost or the window
// minimised or hidden (on a phone: the app sent to the background). The game decides what
// to do (a fight pauses); nothing here resumes anything when the window comes back.
class WindowFocus : public System {
public:
    WindowFocus(Engine& engine, SDL_Window* window);
    ~WindowFocus() override;

    // Called during input polling, once per change.
    std::function<void()> onLost;
    std::function<void()> onRegained;

    bool active() const { return active_; }
    bool lostThisFrame() const { return lostThisFrame_; }

    void pollInput() override;

private:
    static int watch(void* self, SDL_Event* ev);
    SDL_Window* window_;
    bool active_ = true;
    bool pendingLost_ = false, pendingRegained_ = false;
    bool lostThisFrame_ = false;
};

}  // namespace rs
