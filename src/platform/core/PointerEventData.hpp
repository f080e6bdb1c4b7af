#pragma once
#include "platform/math/Vector2.hpp"

namespace rs {

// One pointer's event as UI components receive it. Every touch finger and the mouse
// are separate pointers with their own id (mouse: -1, fingers: 0, 1, ...).
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;  // screen pixels, origin top-left
    Vector2 delta;
};

}  // namespace rs
