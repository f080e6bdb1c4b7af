/*
 * Keeps a fixed set of slots in step with the controllers SDL sees, and answers queries from the
 * state last copied into them. A poll clears the one-frame flags, lets SDL update, empties slots
 * whose pad has gone, fills free slots with new pads and then reads every open one. The queries
 * don't touch SDL, so their answers stay the same between polls. A slot owns its SDL handle, which
 * is closed on unplug or in the destructor.
 */
#include "platform/input/Gamepads.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/core/Log.hpp"

namespace rs {
namespace {

SDL_GameController* gc(void* p) {
    return static_cast<SDL_GameController*>(p);
}

// The order must match Gamepads::Button from A to DpadRight, because read() uses the index here as
// the enum value. The two triggers are not listed, as SDL reports them as axes.
constexpr SDL_GameControllerButton kSdlButtons[] = {SDL_CONTROLLER_BUTTON_A,
                                                    SDL_CONTROLLER_BUTTON_B,
                                                    SDL_CONTROLLER_BUTTON_X,
                                                    SDL_CONTROLLER_BUTTON_Y,
                                                    SDL_CONTROLLER_BUTTON_BACK,
                                                    SDL_CONTROLLER_BUTTON_START,
                                                    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                    SDL_CONTROLLER_BUTTON_DPAD_UP,
                                                    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                                                    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                                                    SDL_CONTROLLER_BUTTON_DPAD_RIGHT};

// Same order as Gamepads::Axis, for the same reason.
constexpr SDL_GameControllerAxis kSdlAxes[] = {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY,
                                               SDL_CONTROLLER_AXIS_RIGHTX,
                                               SDL_CONTROLLER_AXIS_RIGHTY};

float unit(Sint16 v) {
    // SDL's range is lopsided, -32768 to 32767, so the lowest value divides to slightly below -1
    // and the clamp brings it back.
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

}  // namespace

Gamepads::Gamepads(Engine& engine) : System(engine) {
    // Its own hold on the subsystem: pads work whether or not the window's SDL_Init took it.
    subsystemUp_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!subsystemUp_) Log::warn(std::string("Gamepads: unavailable: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // Handles are closed while the subsystem is still up; the hold on it is given back only if the
    // constructor obtained it.
    for (auto& s : slots_)
        if (s.controller) SDL_GameControllerClose(gc(s.controller));
    if (subsystemUp_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The range check behind the queries: an index outside 0 to kSlots - 1 gives null, which they turn
// into false, an empty name or 0.
const Gamepads::Slot* Gamepads::slot(int s) const {
    return s >= 0 && s < kSlots ? &slots_[static_cast<size_t>(s)] : nullptr;
}

bool Gamepads::connected(int s) const {
    auto* p = slot(s);
    return p && p->controller;
}
std::string Gamepads::name(int s) const {
    auto* p = slot(s);
    return p ? p->name : std::string();
}
bool Gamepads::held(int s, Button b) const {
    auto* p = slot(s);
    return p && b < Button::Count && p->held[static_cast<size_t>(b)];
}
bool Gamepads::pressed(int s, Button b) const {
    auto* p = slot(s);
    return p && b < Button::Count && p->pressed[static_cast<size_t>(b)];
}
bool Gamepads::released(int s, Button b) const {
    auto* p = slot(s);
    return p && b < Button::Count && p->released[static_cast<size_t>(b)];
}
float Gamepads::axis(int s, Axis a) const {
    auto* p = slot(s);
    return p && a < Axis::Count ? p->axes[static_cast<size_t>(a)] : 0.0f;
}
bool Gamepads::connectedThisFrame(int s) const {
    auto* p = slot(s);
    return p && p->justConnected;
}
bool Gamepads::disconnectedThisFrame(int s) const {
    auto* p = slot(s);
    return p && p->justDisconnected;
}

// Walks the whole device list at each poll, so a pad that found no free slot is tried again later
// and gets in once one is emptied.
void Gamepads::openNew() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        // Matched by instance id, which stays with a pad while it is plugged in; the device index
        // i can shift when others come or go.
        bool open = std::any_of(slots_.begin(), slots_.end(),
                                [id](const Slot& s) { return s.controller && s.instance == id; });
        if (open) continue;
        auto free =
            std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.controller; });
        if (free == slots_.end()) return;  // both players have one; a third waits its turn
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        Slot& s = *free;
        s = Slot{};
        s.controller = c;
        s.instance = id;
        const char* n = SDL_GameControllerName(c);
        s.name = n ? n : "gamepad";
        s.justConnected = true;
        int index = static_cast<int>(free - slots_.begin());
        Log::info("Gamepad " + std::to_string(index + 1) + " connected: " + s.name);
        // Runs before read() has seen the pad, so inside the callback its buttons are still up and
        // its axes 0.
        if (onConnected) onConnected(index, s.name);
    }
}

void Gamepads::read(Slot& s) {
    SDL_GameController* c = gc(s.controller);
    // Both edges compare with the previous held value, so held must be written last. A button
    // going down gives pressed once, and while it stays down the next read gives neither edge. A
    // new slot starts with nothing held, so a button already down when the pad is opened counts as
    // pressed.
    auto set = [&s](Button b, bool down) {
        auto i = static_cast<size_t>(b);
        s.pressed[i] = down && !s.held[i];
        s.released[i] = !down && s.held[i];
        s.held[i] = down;
    };
    for (size_t i = 0; i < std::size(kSdlButtons); ++i)
        set(static_cast<Button>(i), SDL_GameControllerGetButton(c, kSdlButtons[i]) != 0);
    set(Button::LeftTrigger, SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > 16384);
    set(Button::RightTrigger,
        SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > 16384);
    for (size_t i = 0; i < std::size(kSdlAxes); ++i)
        s.axes[i] = unit(SDL_GameControllerGetAxis(c, kSdlAxes[i]));
}

void Gamepads::pollInput() {
    if (!subsystemUp_) return;
    // Empty slots are cleared as well: justDisconnected is set on a slot that has no controller,
    // and read() does not visit those.
    for (auto& s : slots_) {
        s.justConnected = s.justDisconnected = false;
        s.pressed.fill(false);
        s.released.fill(false);
    }
    // Reads the devices and notices pads arriving and leaving, with or without a window.
    SDL_GameControllerUpdate();
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.controller || SDL_GameControllerGetAttached(gc(s.controller))) continue;
        // Copied because the reset below wipes the slot's name, which the log line and the
        // callback still need.
        std::string name = s.name;
        SDL_GameControllerClose(gc(s.controller));
        s = Slot{};
        s.justDisconnected = true;
        Log::info("Gamepad " + std::to_string(i + 1) + " disconnected: " + name);
        if (onDisconnected) onDisconnected(static_cast<int>(i), name);
    }
    // Comes after the unplug loop so that a slot freed in this poll can be taken at once, and
    // before the reads so that a new pad has its state in its first frame.
    openNew();
    for (auto& s : slots_)
        if (s.controller) read(s);
}

}  // namespace rs
