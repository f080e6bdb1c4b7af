#include "platform/ui/Selectable.hpp"

#include <algorithm>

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
    hovering_.clear();
    pressing_.clear();
    stateChanged();
}

}  // namespace rs
