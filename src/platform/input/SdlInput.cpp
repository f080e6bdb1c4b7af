/*
 * Turns SDL events into calls on the engine's Input and mirrors the cursor state Input asks for
 * back onto SDL. pollInput drains the queue through handle, which translates keys with keyCode,
 * sends the mouse as pointer -1 and gives touches small ids through fingerId. Window events go to
 * whichever callbacks are set, and losing focus also drops held input. applyCursor runs after the
 * queue is empty, so a lock or visibility change made while events were handled takes effect in
 * the same poll.
 */
#include "platform/input/SdlInput.hpp"

#include <SDL.h>

#include "platform/core/Engine.hpp"

namespace rs {

SdlInput::SdlInput(Engine& engine) : System(engine) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

// Printable ASCII passes through, with capitals folded to lower case: 'A' (65) becomes 65 - 65 +
// 97 = 97. Other keys go through the table, so both Enter keys give 13, and a key found nowhere
// gives -1.
int SdlInput::keyCode(int k) {
    if (k >= 32 && k < 127) return (k >= 'A' && k <= 'Z') ? k - 'A' + 'a' : k;
    switch (k) {
        case SDLK_BACKSPACE:
            return 8;
        case SDLK_TAB:
            return 9;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return 13;
        case SDLK_ESCAPE:
            return 27;
        case SDLK_DELETE:
            return 127;
        case SDLK_UP:
            return 273;
        case SDLK_DOWN:
            return 274;
        case SDLK_RIGHT:
            return 275;
        case SDLK_LEFT:
            return 276;
        case SDLK_INSERT:
            return 277;
        case SDLK_HOME:
            return 278;
        case SDLK_END:
            return 279;
        case SDLK_PAGEUP:
            return 280;
        case SDLK_PAGEDOWN:
            return 281;
        case SDLK_RSHIFT:
            return 303;
        case SDLK_LSHIFT:
            return 304;
        case SDLK_RCTRL:
            return 305;
        case SDLK_LCTRL:
            return 306;
        case SDLK_RALT:
            return 307;
        case SDLK_LALT:
            return 308;
        // The Android back button arrives as AC_BACK: it is the phone's Escape.
        case SDLK_AC_BACK:
            return 27;
        default:
            break;
    }
    // SDL numbers F1 to F12 consecutively, so an offset is enough: F5 is 4 past F1 and gives 286.
    if (k >= SDLK_F1 && k <= SDLK_F12) return 282 + (k - SDLK_F1);
    return -1;
}

// Looks up the small id of an SDL finger and, if create is set, assigns one to a finger not yet
// known. Without create an unknown finger gives -2, which differs from the mouse's -1 and which
// handle drops as negative.
int SdlInput::fingerId(long long sdlFinger, bool create) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!create) return -2;
    // The lowest id not held by another finger.
    int id = 0;
    // Ids are reused: with 0 and 2 held the next finger gets 1, and with 0, 1 and 2 held it gets
    // 3. The break leaves before the loop's increment, so id is still the free one.
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, v] : fingers_) taken |= v == id;
        if (!taken) break;
    }
    fingers_[sdlFinger] = id;
    return id;
}

void SdlInput::handle(const SDL_Event& ev) {
    Input& in = engine().input();
    Screen& screen = engine().screen();
#ifdef __EMSCRIPTEN__
    // The browser gives the mouse in CSS pixels; the screen counts device pixels.
    float mouseScale = 1;
    if (window) {
        int w = 0, h = 0;
        SDL_GetWindowSize(static_cast<SDL_Window*>(window), &w, &h);
        // A canvas 800 CSS pixels wide on a screen of 1600 device pixels gives 2, so a mouse x of
        // 300 becomes 600. The width check avoids dividing by zero, leaving the scale at 1.
        if (w > 0) mouseScale = static_cast<float>(screen.width) / static_cast<float>(w);
    }
#else
    const float mouseScale = 1;
#endif
    switch (ev.type) {
        case SDL_QUIT:
            if (onQuit) onQuit();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system's auto-repeat sends further key-down events while a key is held; only the
            // first press and the release reach Input.
            if (ev.key.repeat == 0) in.setKey(keyCode(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION:
            // Relative motion keeps the axes alive while the cursor is locked.
            in.pointerMove(-1,
                           {static_cast<float>(ev.motion.x) * mouseScale,
                            static_cast<float>(ev.motion.y) * mouseScale},
                           false);
            // The delta is passed on in SDL's own units, without mouseScale, unlike the position
            // above.
            in.addMouseDelta(static_cast<float>(ev.motion.xrel),
                             static_cast<float>(ev.motion.yrel));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Only the left button acts as a pointer; the others are ignored.
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            Vector2 p{static_cast<float>(ev.button.x) * mouseScale,
                      static_cast<float>(ev.button.y) * mouseScale};
            if (ev.type == SDL_MOUSEBUTTONDOWN)
                in.pointerDown(-1, p);
            else
                in.pointerUp(-1, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch coordinates are normalised to the window.
            Vector2 p{ev.tfinger.x * static_cast<float>(screen.width),
                      ev.tfinger.y * static_cast<float>(screen.height)};
            // Only a finger going down may create an id. A motion or lift from a finger that is
            // not in the map yields -2 and is skipped below, so Input gets no move or up without a
            // known pointer.
            int id =
                fingerId(static_cast<long long>(ev.tfinger.fingerId), ev.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (ev.type == SDL_FINGERDOWN) {
                in.touchScreen = true;
                in.pointerDown(id, p);
            }
            if (ev.type == SDL_FINGERMOTION) in.pointerMove(id, p);
            if (ev.type == SDL_FINGERUP) {
                in.pointerUp(id, p);
                // The id is freed only after pointerUp has used it; from then on a new finger may
                // take it.
                fingers_.erase(static_cast<long long>(ev.tfinger.fingerId));
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) onResize(ev.window.data1, ev.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (onMinimised) onMinimised(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (onMinimised) onMinimised(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys held when focus goes would otherwise stay held for ever.
                    in.releaseAll();
                    // A finger still on the glass now has no id, so its later motion and lift are
                    // ignored until it touches again. This matches the release just made in Input.
                    fingers_.clear();
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

// Calls SDL only when the wanted state differs from the last one applied. Both remembered values
// start at -1, so the first poll sets the lock and the visibility even if they are at their
// defaults.
void SdlInput::applyCursor() {
    Input& in = engine().input();
    int lock = static_cast<int>(in.lockState);
    int vis = in.cursorVisible ? 1 : 0;
    if (lock != lastLock_) {
        // Only Locked uses relative mode, in which SDL hides the cursor and reports movement
        // alone; any mode but None also keeps the cursor inside the window.
        SDL_SetRelativeMouseMode(in.lockState == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
        if (window)
            SDL_SetWindowGrab(static_cast<SDL_Window*>(window),
                              in.lockState != CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
        lastLock_ = lock;
    }
    if (vis != lastVisible_) {
        SDL_ShowCursor(vis ? SDL_ENABLE : SDL_DISABLE);
        lastVisible_ = vis;
    }
}

void SdlInput::pollInput() {
    // A desktop browser reports a touch device too, so there only a finger says so.
#ifndef __EMSCRIPTEN__
    if (!engine().input().touchScreen && SDL_GetNumTouchDevices() > 0)
        engine().input().touchScreen = true;
#endif
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) handle(ev);
    applyCursor();
}

}  // namespace rs
