#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector2.hpp"

namespace rs {

enum class CursorLockMode { None, Locked, Confined };

// Keyboard, pointer and axis state for the current frame. Backends (SDL, scripted) feed it;
// components read it. Pressed / released flags hold for exactly one frame.
// Keys have lower-case names ("a".."z", "0".."9", "left", "right", "up", "down", "escape",
// "space", "return", "tab", "backspace", "left shift", ...) and key codes (ASCII for
// letters, digits and the keys that have one: 27 is Escape; arrows 273 up, 274 down,
// 275 right, 276 left).
class Input {
public:
    static constexpr int kKeyCount = 512;

    bool getKey(std::string_view name) const { return held(codeOf(name)); }
    bool getKeyDown(std::string_view name) const { return pressed(codeOf(name)); }
    bool getKeyUp(std::string_view name) const { return released(codeOf(name)); }
    bool getKey(int code) const { return held(code); }
    bool getKeyDown(int code) const { return pressed(code); }
    bool getKeyUp(int code) const { return released(code); }
    // "Mouse X" / "Mouse Y": pointer movement this frame (pixels x 0.1, y up positive).
    float getAxis(std::string_view name) const;

    struct Pointer {
        int id = -1;  // mouse -1, touch fingers 0, 1, ...
        Vector2 position;
        bool down = false;
        bool pressedThisFrame = false;
        bool releasedThisFrame = false;
    };
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* pointer(int id) const;
    Vector2 mousePosition() const { return mouse_; }

    // Some key went down this frame.
    bool anyKeyDown() const;
    // A touch screen is there: the backend sets it when the system reports one or a finger
    // touches.
    bool touchScreen = false;

    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;

    // Key name to code; -1 for an unknown name.
    static int codeOf(std::string_view name);
    static std::string nameOf(int code);

    // Backend side -----------------------------------------------------------------
    // Clears the per-frame flags; call before feeding a frame's events.
    void beginFrame();
    void setKey(int code, bool down);
    void setKey(std::string_view name, bool down) { setKey(codeOf(name), down); }
    void pointerDown(int id, Vector2 pos);
    // For the mouse, the move also counts toward the "Mouse X/Y" axes unless the backend
    // reports relative motion itself (addMouseDelta).
    void pointerMove(int id, Vector2 pos, bool trackDelta = true);
    void pointerUp(int id, Vector2 pos);
    void addMouseDelta(float dx, float dy);
    // Releases every key and pointer (focus lost).
    void releaseAll();

private:
    bool valid(int c) const { return c >= 0 && c < kKeyCount; }
    bool held(int c) const { return valid(c) && held_[static_cast<size_t>(c)]; }
    bool pressed(int c) const { return valid(c) && pressed_[static_cast<size_t>(c)]; }
    bool released(int c) const { return valid(c) && released_[static_cast<size_t>(c)]; }
    Pointer& pointerRef(int id);

    std::array<bool, kKeyCount> held_{}, pressed_{}, released_{};
    std::vector<Pointer> pointers_;
    Vector2 mouse_;
    float mouseDx_ = 0, mouseDy_ = 0;
};

}  // namespace rs
