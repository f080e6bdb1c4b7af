#pragma once
#include <functional>
#include <unordered_map>

#include "platform/core/System.hpp"

union SDL_Event;

namespace rs {

// Reads SDL's event queue into Input each frame. Every touch finger becomes its own
// pointer (ids 0, 1, ... in order of first touch) and the mouse is pointer -1; SDL's
// synthetic mouse events from touches (and touches from the mouse) are turned off so a
// finger is never counted twice. Window events go to the callbacks the application sets.
class SdlInput : public System {
public:
    explicit SdlInput(Engine& engine);
    void pollInput() override;

    std::function<void()> onQuit;
    std::function<void(int, int)> onResize;  // drawable pixels
    std::function<void(bool)> onMinimised;   // true when hidden or minimised
    // Window to use for cursor lock and drawable size; may stay null.
    void* window = nullptr;

    // SDL key code to the engine's key code (-1 if the key has none).
    static int keyCode(int sdlKey);

private:
    void handle(const SDL_Event& ev);
    int fingerId(long long sdlFinger, bool create);
    void applyCursor();

    std::unordered_map<long long, int> fingers_;
    int lastLock_ = -1;
    int lastVisible_ = -1;
};

}  // namespace rs
