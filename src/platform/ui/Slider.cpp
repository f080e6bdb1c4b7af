/*
 * Maps a horizontal pointer position to a value and draws that value as a bar and handle. Pointer
 * events go through setFromPointer and setNormalizedValue to setValue, which constrains the value
 * and raises the event. Pointer mapping and drawing both use trackOf, so they agree on where the
 * handle's centre travels.
 */
#include "platform/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {

namespace {
// The handle is a square as tall as the slider; its centre travels between half a handle
// in from either end.
struct Track {
    float x0, x1, handle;
};
Track trackOf(const UiRect& r) {
    // Half the width caps the handle, so the travel cannot turn negative: a slider 40 wide and 30
    // high gets a handle of 20 and a travel of 20.
    float handle = std::min(r.height, r.width * 0.5f);
    return {r.x + handle * 0.5f, r.right() - handle * 0.5f, handle};
}
}  // namespace

// With whole numbers and a range of 0.5 to 3.5, an input of 3.5 rounds to 4 and is then clamped
// back to 3, the largest whole number inside.
float Slider::constrain(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through std::clamp unchanged, so it is replaced first.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    // A whole-number slider whose range holds no whole number keeps the clamped value.
    if (wholeNumbers && std::ceil(lo) <= std::floor(hi))
        v = std::clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

void Slider::setValue(float v) {
    // The old value is read through the current range, so setting the value already shown raises
    // nothing, even if the stored one lies outside that range.
    float before = value();
    value_ = constrain(v);
    if (value_ != before) onValueChanged.invoke(value_);
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. With reversed limits both differences are negative, so
    // the ratio still runs from 0 to 1.
    if (maxValue == minValue) return 0;
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float t) {
    if (std::isnan(t)) t = 0;
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::setFromPointer(Vector2 position) {
    Track t = trackOf(layoutOf(gameObject()).screenRect());
    float span = t.x1 - t.x0;
    setNormalizedValue(span > 0 ? (position.x - t.x0) / span : 0);
}

void Slider::onPointerDown(const PointerEventData& e) {
    Selectable::onPointerDown(e);
    if (!interactable) return;
    dragging_ = true;
    dragPointer_ = e.pointerId;
    setFromPointer(e.position);
}

void Slider::onPointerUp(const PointerEventData& e) {
    Selectable::onPointerUp(e);
    // The latest pointer to go down owns the drag, so another finger's release must not end it.
    if (e.pointerId == dragPointer_) dragging_ = false;
}

void Slider::onDrag(const PointerEventData& e) {
    if (interactable && dragging_ && e.pointerId == dragPointer_) setFromPointer(e.position);
}

void Slider::draw(Draw2D& draw, const UiRect& rect) {
    Track t = trackOf(rect);
    float alpha = interactable ? 1.0f : disabledAlpha;
    auto fade = [alpha](Color c) { return Color{c.r, c.g, c.b, c.a * alpha}; };
    float barH = std::max(2.0f, rect.height * 0.32f);
    float barY = rect.y + (rect.height - barH) * 0.5f;
    float hx = t.x0 + (t.x1 - t.x0) * normalizedValue();
    draw.rect(rect.x, barY, rect.width, barH, fade(trackColor));
    draw.rect(rect.x, barY, hx - rect.x, barH, fade(fillColor));
    if (!showHandle) return;
    // Handle: a light square with a dark rim, a touch darker while held.
    float h = t.handle;
    float rim = std::max(1.0f, h * 0.08f);
    Color hc = isPressed() ? Color{handleColor.r * 0.85f, handleColor.g * 0.85f,
                                   handleColor.b * 0.85f, handleColor.a}
                           : handleColor;
    float hy = rect.y + (rect.height - h) * 0.5f;
    draw.rect(hx - h * 0.5f, hy, h, h, fade(Color{0.05f, 0.05f, 0.07f, 0.9f}));
    draw.rect(hx - h * 0.5f + rim, hy + rim, h - 2 * rim, h - 2 * rim, fade(hc));
}

}  // namespace rs
