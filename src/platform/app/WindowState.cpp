#include "platform/app/WindowState.hpp"

#include <SDL.h>

#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {
namespace {

// A resize drag sends a stream of sizes; the settings file is written once it settles.
constexpr double kSettleSeconds = 0.5;

bool plausible(int w, int h) {
    return w >= WindowState::kMinSize && h >= WindowState::kMinSize && w <= WindowState::kMaxSize &&
           h <= WindowState::kMaxSize;
}

}  // namespace

WindowState::WindowState(Engine& engine, SDL_Window* window, bool restoreSize)
    : System(engine), window_(window) {
    SettingsStore& prefs = engine.prefs();
    if (window_) SDL_GetWindowSize(window_, &width_, &height_);
    int w = prefs.getInt(kWidthKey, 0), h = prefs.getInt(kHeightKey, 0);
    if (restoreSize && window_ && plausible(w, h)) {
        SDL_SetWindowSize(window_, w, h);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_GetWindowSize(window_, &width_, &height_);
    }
    if (prefs.getInt(kFullscreenKey, 0) != 0 && window_) {
        fullscreen_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    }
    // A watch sees every event as SDL queues it, ahead of the input system's own reading.
    SDL_AddEventWatch(&WindowState::watch, this);
}

WindowState::~WindowState() {
    SDL_DelEventWatch(&WindowState::watch, this);
}

int WindowState::watch(void* self, SDL_Event* ev) {
    auto* me = static_cast<WindowState*>(self);
    if (ev->type == SDL_KEYDOWN && ev->key.keysym.sym == SDLK_F11 && ev->key.repeat == 0) {
        me->toggleAsked_ = true;
    }
    return 0;
}

bool WindowState::setFullscreen(bool on) {
    if (!window_) return false;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn(std::string("Window: cannot change fullscreen: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = on;
    // Not every video driver gives the windowed size back by itself.
    if (!on && plausible(width_, height_)) SDL_SetWindowSize(window_, width_, height_);
    engine().prefs().setInt(kFullscreenKey, on ? 1 : 0);
    return true;
}

void WindowState::saveSize() {
    sizeDirty_ = false;
    if (!plausible(width_, height_)) return;
    SettingsStore& prefs = engine().prefs();
    if (prefs.getInt(kWidthKey, 0) != width_) prefs.setInt(kWidthKey, width_);
    if (prefs.getInt(kHeightKey, 0) != height_) prefs.setInt(kHeightKey, height_);
}

void WindowState::pollInput() {
    if (toggleAsked_) {
        toggleAsked_ = false;
        toggleFullscreen();
    }
    // Read back rather than follow resize events: those of a fullscreen switch arrive a
    // frame late, when the flags no longer tell whose size they carry. Only the windowed
    // size is worth keeping.
    if (window_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        if (w != width_ || h != height_) {
            width_ = w;
            height_ = h;
            sizeDirty_ = true;
            changedAt_ = engine().time().realtimeSinceStartup;
        }
    }
    if (sizeDirty_ && engine().time().realtimeSinceStartup - changedAt_ >= kSettleSeconds)
        saveSize();
}

void WindowState::applicationQuit() {
    if (sizeDirty_) saveSize();
}

}  // namespace rs
