/*
 * Scales a button with the pointer and plays a click on release. With a start scale of 1, a first
 * hover gives 1.05, press 0.95 and release 1.05 again; exit returns to 1.
 */
#include "frontend/HoverButton.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Transform.hpp"

namespace rs {

void HoverButton::start() {
    baseScale = transform().localScale();
}

void HoverButton::scaleFrom(const Vector3& base, float k) {
    // Depth keeps its value; only x and y change.
    transform().setLocalScale({base.x * k, base.y * k, base.z});
}

void HoverButton::onPointerEnter(const PointerEventData&) {
    scaleFrom(transform().localScale(), 1.05f);
}

void HoverButton::onPointerExit(const PointerEventData&) {
    transform().setLocalScale(baseScale);
}

void HoverButton::onPointerDown(const PointerEventData&) {
    scaleFrom(baseScale, 0.95f);
}

void HoverButton::onPointerUp(const PointerEventData&) {
    scaleFrom(baseScale, 1.05f);
    if (clickSound) clickSound->play();
}

}  // namespace rs
