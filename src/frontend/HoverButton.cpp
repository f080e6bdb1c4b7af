#include "frontend/HoverButton.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Transform.hpp"

namespace rs {

void HoverButton::start() {
    resetvector = transform().localScale();
}

void HoverButton::scaleFrom(const Vector3& base, float k) {
    transform().setLocalScale({base.x * k, base.y * k, base.z});
}

void HoverButton::onPointerEnter(const PointerEventData&) {
    scaleFrom(transform().localScale(), 1.05f);
}

void HoverButton::onPointerExit(const PointerEventData&) {
    transform().setLocalScale(resetvector);
}

void HoverButton::onPointerDown(const PointerEventData&) {
    scaleFrom(resetvector, 0.95f);
}

void HoverButton::onPointerUp(const PointerEventData&) {
    scaleFrom(resetvector, 1.05f);
    if (clickoffsound) clickoffsound->play();
}

}  // namespace rs
