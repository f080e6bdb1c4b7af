#pragma once
#include "platform/render/Color.hpp"
#include "platform/ui/UiElement.hpp"

namespace rs {

// A UI element with a colour. A Button on the same object shows hover and press by
// setting tint, which multiplies the colour, so the scene's colour stays as set.
class Graphic : public UiElement {
public:
    Color color = Color::white();
    Color tint = Color::white();
    // Whether the graphic catches pointers; labels usually let them through.
    bool raycastTarget = true;

    bool catchesPointer() const override { return raycastTarget; }
    Color finalColor() const {
        return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
    }
};

}  // namespace rs
