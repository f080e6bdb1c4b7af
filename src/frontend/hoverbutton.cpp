/*
 * Swells a control under the pointer, shrinks it while pressed and plays a sound on release. start
 * must record the resting scale first, since leaving, pressing and releasing all work from it.
 */
#include "frontend/hoverbutton.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/core/Transform.hpp"

namespace rs {

void hoverbutton::start() {
    resetvector = transform().localScale();
}

// Depth stays as it was; a resting width of 2 becomes 1.9 when pressed and 2.1 on release.
void hoverbutton::scaleFrom(const Vector3& base, float k) {
    transform().setLocalScale({base.x * k, base.y * k, base.z});
}

void hoverbutton::onPointerEnter(const PointerEventData&) {
    scaleFrom(transform().localScale(), 1.05f);
}

void hoverbutton::onPointerExit(const PointerEventData&) {
    transform().setLocalScale(resetvector);
}

void hoverbutton::onPointerDown(const PointerEventData&) {
    scaleFrom(resetvector, 0.95f);
}

void hoverbutton::onPointerUp(const PointerEventData&) {
    scaleFrom(resetvector, 1.05f);
    if (clickoffsound) clickoffsound->play();
}

}  // namespace rs
