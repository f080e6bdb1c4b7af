#pragma once
#include "platform/ui/Graphic.hpp"

namespace rs {

// A background box: a filled rectangle with an optional border and drop shadow. Panels
// are shown and hidden with their objects (GameObject::setActive), children included.
class Panel : public Graphic {
public:
    Color borderColor{1, 1, 1, 0.25f};
    float borderWidth = 0;  // reference units
    Color shadowColor{0, 0, 0, 0.35f};
    float shadowOffset = 0;  // reference units, down and right

    void draw(Draw2D& draw, const UiRect& rect) override;
};

}  // namespace rs
