#pragma once
#include <array>
#include <functional>
#include <string>

#include "platform/core/System.hpp"

namespace rs {

// Game controllers, plugged in or out at any time. Up to kSlots are in use at once; a new
// pad takes the lowest free slot (the first pad is slot 0, the second slot 1), and a slot
// freed by an unplug is taken again by the next pad. Button and stick state is read once
// per frame; pressed / released hold for that frame, like keys.
class Gamepads : public System {
public:
    static constexpr int kSlots = 2;

    enum class Button {
        A,
        B,
        X,
        Y,
        Back,
        Start,
        LeftShoulder,
        RightShoulder,
        DpadUp,
        DpadDown,
        DpadLeft,
        DpadRight,
        LeftTrigger,  // a trigger past half way counts as a button
        RightTrigger,
        Count
    };
    enum class Axis { LeftX, LeftY, RightX, RightY, Count };  // -1..1, y down positive

    explicit Gamepads(Engine& engine);
    ~Gamepads() override;

    bool connected(int slot) const;
    std::string name(int slot) const;
    bool held(int slot, Button b) const;
    bool pressed(int slot, Button b) const;
    bool released(int slot, Button b) const;
    float axis(int slot, Axis a) const;
    // This frame's plug events.
    bool connectedThisFrame(int slot) const;
    bool disconnectedThisFrame(int slot) const;

    // Called as they happen, during input polling (slot, pad name).
    std::function<void(int, const std::string&)> onConnected;
    std::function<void(int, const std::string&)> onDisconnected;

    void pollInput() override;

private:
    struct Slot {
        void* controller = nullptr;  // SDL_GameController
        int instance = -1;
        std::string name;
        std::array<bool, static_cast<size_t>(Button::Count)> held{}, pressed{}, released{};
        std::array<float, static_cast<size_t>(Axis::Count)> axes{};
        bool justConnected = false, justDisconnected = false;
    };
    const Slot* slot(int s) const;
    void openNew();
    void read(Slot& s);
    std::array<Slot, kSlots> slots_;
    bool subsystemUp_ = false;
};

}  // namespace rs
