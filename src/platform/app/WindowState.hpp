#pragma once
#include "platform/core/System.hpp"

struct SDL_Window;
union SDL_Event;

namespace rs {

// The window as the player left it: its size and fullscreen are kept in the settings store
// under keys of the engine's own and given back at the next start. F11 toggles fullscreen;
// a settings switch calls setFullscreen(). High-DPI screens need nothing here: the renderer
// draws at the drawable's pixel size.
class WindowState : public System {
public:
    static constexpr const char* kWidthKey = "windowWidth";
    static constexpr const char* kHeightKey = "windowHeight";
    static constexpr const char* kFullscreenKey = "windowFullscreen";
    static constexpr int kToggleKey = 292;  // F11 in the engine's key codes

    // Sizes smaller than this (or larger than the screen could ever be) are not restored.
    static constexpr int kMinSize = 320, kMaxSize = 16384;

    // restoreSize false keeps the window at the size it was opened with (--size given).
    WindowState(Engine& engine, SDL_Window* window, bool restoreSize);
    ~WindowState() override;

    bool fullscreen() const { return fullscreen_; }
    // Switches and remembers; returns false (and stays as it was) if the platform refuses.
    bool setFullscreen(bool on);
    bool toggleFullscreen() { return setFullscreen(!fullscreen_); }

    void pollInput() override;
    void applicationQuit() override;

private:
    static int watch(void* self, SDL_Event* ev);
    void saveSize();

    SDL_Window* window_;
    bool fullscreen_ = false;
    bool toggleAsked_ = false;
    int width_ = 0, height_ = 0;  // the windowed size, in window points
    bool sizeDirty_ = false;
    double changedAt_ = 0;
};

}  // namespace rs
