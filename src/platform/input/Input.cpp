/*
 * Stores the key and pointer state that backends feed in and other code queries. The setters
 * compare each change with the stored state, so a repeated key down or pointer down raises no
 * second pressed flag. Pressed and released flags and mouse movement build up as events arrive,
 * until beginFrame() wipes them; calling it after a frame's events would lose them.
 */
#include "platform/input/Input.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace rs {

namespace {
struct Named {
    const char* name;
    int code;
};
// "return" has to stay ahead of "enter": nameOf() takes the first match, so code 13 reads back as
// "return".
constexpr Named kNamed[] = {
    {"backspace", 8},     {"tab", 9},          {"return", 13},      {"enter", 13},
    {"escape", 27},       {"space", 32},       {"delete", 127},     {"up", 273},
    {"down", 274},        {"right", 275},      {"left", 276},       {"insert", 277},
    {"home", 278},        {"end", 279},        {"page up", 280},    {"page down", 281},
    {"f1", 282},          {"f2", 283},         {"f3", 284},         {"f4", 285},
    {"f5", 286},          {"f6", 287},         {"f7", 288},         {"f8", 289},
    {"f9", 290},          {"f10", 291},        {"f11", 292},        {"f12", 293},
    {"right shift", 303}, {"left shift", 304}, {"right ctrl", 305}, {"left ctrl", 306},
    {"right alt", 307},   {"left alt", 308},
};
}  // namespace

// A single printable character is its own lower-case code, so "A" and "a" both give 97. The -1 for
// an unknown name fails valid(), so queries on it answer false and setKey() ignores it.
int Input::codeOf(std::string_view name) {
    if (name.size() == 1) {
        unsigned char ch = static_cast<unsigned char>(name[0]);
        if (std::isprint(ch)) return std::tolower(ch);
    }
    // Compared in place, ignoring case (the names are lower case): the fighters ask for
    // their keys by name every frame, and a lower-case copy was an allocation a key.
    auto sameName = [name](std::string_view n) {
        return n.size() == name.size() &&
               std::equal(name.begin(), name.end(), n.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    for (auto& n : kNamed)
        if (sameName(n.name)) return n.code;
    return -1;
}

std::string Input::nameOf(int code) {
    for (auto& n : kNamed)
        if (n.code == code) return n.name;
    if (code > 32 && code < 127) return std::string(1, static_cast<char>(code));
    return {};
}

float Input::getAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDx_ * 0.1f;
    // Screen y grows downward, hence the sign: a move of 20 pixels up gives +2.
    if (name == "Mouse Y") return -mouseDy_ * 0.1f;
    return 0;
}

const Input::Pointer* Input::pointer(int id) const {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

void Input::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    // Must run before the flags are cleared below. A lifted pointer has stayed listed until now so
    // that its release could be read; one pressed and lifted within the same frame stays one frame
    // longer.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down && !p.pressedThisFrame; });
    for (auto& p : pointers_) p.pressedThisFrame = p.releasedThisFrame = false;
    mouseDx_ = mouseDy_ = 0;
}

bool Input::anyKeyDown() const {
    for (bool p : pressed_)
        if (p) return true;
    return false;
}

void Input::setKey(int code, bool down) {
    if (!valid(code)) return;
    auto i = static_cast<size_t>(code);
    // Down and up within one frame leave both flags set and the key not held.
    if (down && !held_[i]) pressed_[i] = true;
    if (!down && held_[i]) released_[i] = true;
    held_[i] = down;
}

// Adds an entry for an unknown id. The reference holds only until the next push_back on pointers_,
// so don't keep it.
Input::Pointer& Input::pointerRef(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back(Pointer{id, {}, false, false, false});
    return pointers_.back();
}

void Input::pointerDown(int id, Vector2 pos) {
    auto& p = pointerRef(id);
    p.position = pos;
    if (!p.down) p.pressedThisFrame = true;
    p.down = true;
    if (id < 0) mouse_ = pos;
}

void Input::pointerMove(int id, Vector2 pos, bool trackDelta) {
    // The movement is measured from the old mouse_, so this has to come before mouse_ is
    // overwritten.
    if (id < 0 && trackDelta) {
        mouseDx_ += pos.x - mouse_.x;
        mouseDy_ += pos.y - mouse_.y;
    }
    if (id < 0) mouse_ = pos;
    // Unlike down and up, a move for an id that isn't listed adds no pointer.
    for (auto& p : pointers_)
        if (p.id == id) p.position = pos;
}

void Input::pointerUp(int id, Vector2 pos) {
    auto& p = pointerRef(id);
    p.position = pos;
    if (p.down) p.releasedThisFrame = true;
    p.down = false;
    if (id < 0) mouse_ = pos;
}

void Input::addMouseDelta(float dx, float dy) {
    mouseDx_ += dx;
    mouseDy_ += dy;
}

// Goes through setKey() so that held keys get their released flag as in a normal release.
void Input::releaseAll() {
    for (int c = 0; c < kKeyCount; ++c)
        if (held_[static_cast<size_t>(c)]) setKey(c, false);
    for (auto& p : pointers_)
        if (p.down) {
            p.down = false;
            p.releasedThisFrame = true;
        }
}

}  // namespace rs
