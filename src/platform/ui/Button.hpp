#pragma once
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rs {

// A pressable control. Its look comes from the graphics on its object (a Panel or Image,
// a child Text), which it tints while hovered, pressed or not interactable. Events:
//  onDown   a pointer went down on it
//  onUp     that pointer came up, wherever it is now
//  onClick  that pointer came up over it
//  onEnter / onExit  a pointer moved onto or off it
// A button that is not interactable raises none of them.
class Button : public Selectable {
public:
    UiEvent onClick, onDown, onUp, onEnter, onExit;

    Color normalTint = Color::white();
    Color highlightedTint{0.92f, 0.92f, 0.92f, 1};
    Color pressedTint{0.72f, 0.72f, 0.72f, 1};
    Color disabledTint{0.6f, 0.6f, 0.6f, 0.5f};

    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;
    void update() override;

protected:
    void stateChanged() override;

private:
    bool lastInteractable_ = true;
};

}  // namespace rs
