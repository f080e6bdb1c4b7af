/*
 * Turns pointer events into the button's UiEvents and tints its graphics to match its state.
 * Handlers other than click run the Selectable version first, then raise their event only while
 * interactable. Since interactable is a plain public field, update compares it with the value
 * stateChanged last stored to catch a change.
 */
#include "platform/ui/Button.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Graphic.hpp"

namespace rs {

void Button::onPointerEnter(const PointerEventData& e) {
    Selectable::onPointerEnter(e);
    if (interactable) onEnter.invoke();
}

void Button::onPointerExit(const PointerEventData& e) {
    Selectable::onPointerExit(e);
    if (interactable) onExit.invoke();
}

void Button::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (interactable) onDown.invoke();
}

void Button::onPointerUp(const PointerEventData& e) {
    Selectable::onPointerUp(e);
    if (interactable) onUp.invoke();
}

void Button::onPointerClick(const PointerEventData&) {
    if (interactable) onClick.invoke();
}

void Button::update() {
    if (interactable != lastInteractable_) stateChanged();
}

void Button::stateChanged() {
    lastInteractable_ = interactable;
    // Disabled beats pressed, and pressed beats hovered.
    Color t = !interactable ? disabledTint
              : isPressed() ? pressedTint
              : isHovered() ? highlightedTint
                            : normalTint;
    for (auto* g : gameObject().getComponents<Graphic>()) g->tint = t;
}

}  // namespace rs
