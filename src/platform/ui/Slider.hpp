#pragma once
#include "platform/render/Color.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rs {

// A horizontal slider: a track, a fill up to the handle and the handle, minimum on the
// left. A pointer that goes down on it sets the value under it and drags it from then on,
// even outside the slider, until it comes up. The value always lies in the range (either
// order of minValue and maxValue), whole when wholeNumbers is set.
class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Raised with the new value whenever the value changes, by a pointer or by setValue.
    UiEventOf<float> onValueChanged;

    Color trackColor{0.27f, 0.29f, 0.35f, 1};
    Color fillColor{0.95f, 0.66f, 0.15f, 1};
    Color handleColor{0.97f, 0.97f, 0.97f, 1};
    // Gauges (energy bars) hide the handle and keep full colour while not interactable.
    bool showHandle = true;
    float disabledAlpha = 0.5f;

    // The value, clamped to the current range.
    float value() const { return constrain(value_); }
    void setValue(float v);
    void setValueWithoutNotify(float v) { value_ = constrain(v); }
    // 0 at minValue .. 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float t);

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void draw(Draw2D& draw, const UiRect& rect) override;

private:
    float constrain(float v) const;
    void setFromPointer(Vector2 position);
    float value_ = 0;
    int dragPointer_ = 0;
    bool dragging_ = false;
};

}  // namespace rs
