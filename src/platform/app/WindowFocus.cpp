/*
 * Turns SDL's window events into lost and regained callbacks. The event watch sets pending flags,
 * and pollInput later acts on them, calling back only when active_ really changes, so a minimise
 * that also loses focus reports one loss.
 */
#include "platform/app/WindowFocus.hpp"

#include <SDL.h>

namespace rs {

WindowFocus::WindowFocus(Engine& engine, SDL_Window* window) : System(engine), window_(window) {
    SDL_AddEventWatch(&WindowFocus::watch, this);
}

WindowFocus::~WindowFocus() {
    // SDL holds a raw pointer to this object, so the watch must go before the object does.
    SDL_DelEventWatch(&WindowFocus::watch, this);
}

int WindowFocus::watch(void* self, SDL_Event* ev) {
    auto* me = static_cast<WindowFocus*>(self);
    if (ev->type == SDL_APP_WILLENTERBACKGROUND) {
        me->pendingLost_ = true;
        return 0;
    }
    if (ev->type != SDL_WINDOWEVENT) return 0;
    if (me->window_ && ev->window.windowID != SDL_GetWindowID(me->window_)) return 0;
    switch (ev->window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            me->pendingLost_ = true;
            // A loss cancels an earlier gain, so gain then loss ends inactive; loss then gain
            // keeps both flags, and pollInput handles the loss first.
            me->pendingRegained_ = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            me->pendingRegained_ = true;
            break;
        default:
            break;
    }
    return 0;
}

void WindowFocus::pollInput() {
    // The watch only notes what happened; callbacks run here, on the frame's own time.
    lostThisFrame_ = false;
    if (pendingLost_) {
        pendingLost_ = false;
        if (active_) {
            active_ = false;
            lostThisFrame_ = true;
            if (onLost) onLost();
        }
    }
    if (pendingRegained_) {
        pendingRegained_ = false;
        if (!active_) {
            active_ = true;
            if (onRegained) onRegained();
        }
    }
}

}  // namespace rs
