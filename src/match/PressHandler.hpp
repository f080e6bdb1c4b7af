#pragma once
#include "platform/core/Component.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rs {

// Turns a pointer-down on its object into an event, so a fight button acts on press and
// not only on release. Each pointer that goes down raises OnPress once; listeners come
// from the scene set-up.
class PressHandler : public Component {
public:
    class ButtonPressEvent : public UiEvent {};

    ButtonPressEvent OnPress;

    void onPointerDown(const PointerEventData& e) override;
};

}  // namespace rs
