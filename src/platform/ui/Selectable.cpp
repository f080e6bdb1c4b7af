/*
 * Records by id which pointers hover over and press a control, and calls stateChanged after each
 * pointer event, even when the lists stayed the same.
 */
#include "platform/ui/Selectable.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/ui/EventSystem.hpp"

namespace rs {

void Selectable::add(std::vector<int>& v, int id) {
    if (std::find(v.begin(), v.end(), id) == v.end()) v.push_back(id);
}

void Selectable::remove(std::vector<int>& v, int id) {
    std::erase(v, id);
}

void Selectable::onPointerEnter(const PointerEventData& e) {
    add(hovering_, e.pointerId);
    stateChanged();
}

void Selectable::onPointerExit(const PointerEventData& e) {
    remove(hovering_, e.pointerId);
    stateChanged();
}

void Selectable::onPointerDown(const PointerEventData& e) {
    add(pressing_, e.pointerId);
    stateChanged();
}

void Selectable::onPointerUp(const PointerEventData& e) {
    remove(pressing_, e.pointerId);
    stateChanged();
}

void Selectable::onDisable() {
    if (auto* events = engine().system<EventSystem>()) events->forget(gameObject());
    // Without this, pointers that were on the control when it was disabled could still count as
    // hovering or pressing once it is enabled again.
    hovering_.clear();
    pressing_.clear();
    stateChanged();
}

}  // namespace rs
