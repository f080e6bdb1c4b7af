#pragma once
#include <vector>

#include "platform/render/Color.hpp"
#include "platform/ui/UiElement.hpp"

namespace rs {

// Base of the controls (buttons, sliders): an interactable flag and the hover and press
// state of every pointer over it. Each pointer counts on its own, so two fingers on one
// control release it only when both are up.
class Selectable : public UiElement {
public:
    bool interactable = true;

    bool isHovered() const { return !hovering_.empty(); }
    bool isPressed() const { return !pressing_.empty(); }

    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDisable() override;

protected:
    // Called after the hover or press state changed.
    virtual void stateChanged() {}

private:
    static void add(std::vector<int>& v, int id);
    static void remove(std::vector<int>& v, int id);
    std::vector<int> hovering_, pressing_;
};

}  // namespace rs
