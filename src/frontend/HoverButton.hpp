#pragma once
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class AudioSource;

// Menu button feedback: grows a little on hover, shrinks while pressed, clicks on release.
// Enter scales the current scale, so two enters without an exit grow twice; exit, down
// and up start again from the scale the button started with.
class HoverButton : public Component {
public:
    AudioSource* clickSound = nullptr;

    void start() override;
    void onPointerEnter(const PointerEventData& e) override;
    void onPointerExit(const PointerEventData& e) override;
    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;

private:
    void scaleFrom(const Vector3& base, float k);
    Vector3 baseScale;
};

}  // namespace rs
