#pragma once
#include <memory>
#include <string>

#include "platform/ui/Graphic.hpp"

namespace rs {

class Font;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label inside its rectangle. Lines break at '\n'. Text that is wider than its box
// is drawn smaller until it fits, so labels stay whole on narrow screens. Labels let
// pointers through to what lies beneath unless raycastTarget is set.
class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 28;  // reference units, ascent to descent
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    // A dark copy one step down-right keeps light text readable over a busy 3D scene.
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.6f};
    // Defaults to the system font (bold face when bold is set).
    std::shared_ptr<Font> font;

    void draw(Draw2D& draw, const UiRect& rect) override;
};

}  // namespace rs
