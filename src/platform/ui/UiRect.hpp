#pragma once
#include "platform/math/Vector2.hpp"

namespace rs {

// A rectangle in screen pixels, origin top-left, y down.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float right() const { return x + width; }
    constexpr float bottom() const { return y + height; }
    constexpr bool operator==(const UiRect&) const = default;
};

}  // namespace rs
