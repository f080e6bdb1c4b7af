#pragma once
#include "platform/core/Component.hpp"
#include "platform/ui/UiRect.hpp"

namespace rs {

class Draw2D;

// A component that a canvas draws and the event system can hit. The canvas calls draw()
// with the object's screen rectangle, parents before children, siblings in order, so a
// later object lies on top of an earlier one and is hit first.
class UiElement : public Component {
public:
    virtual void draw(Draw2D& /*draw*/, const UiRect& /*rect*/) {}
    // Whether the object catches pointers (blocking what lies beneath it).
    virtual bool catchesPointer() const { return true; }
};

}  // namespace rs
