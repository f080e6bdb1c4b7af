/*
 * Raises OnPress at once on pointer-down; the event data goes unused.
 */
#include "match/PressHandler.hpp"

namespace rs {

void PressHandler::onPointerDown(const PointerEventData&) {
    OnPress.invoke();
}

}  // namespace rs
