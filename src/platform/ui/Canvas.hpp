#pragma once
#include <functional>

#include "platform/math/Vector2.hpp"
#include "platform/render/Draw2D.hpp"
#include "platform/ui/UiRect.hpp"

namespace rs {

enum class CanvasScaleMode {
    // One reference unit is one pixel.
    ConstantPixelSize,
    // Scale by width, by height or between them in log space (matchWidthOrHeight 0..1).
    MatchWidthOrHeight,
    // The largest scale at which the whole reference resolution fits the safe area, so
    // nothing laid out in it leaves the screen at any aspect or orientation.
    Expand,
    // The smallest scale that covers the safe area.
    Shrink,
};

// The root of a UI: its object's children (with RectTransforms) are laid out inside the
// screen's safe area, sized in reference units scaled to the window. Drawing happens when
// the renderer calls drawOverlay; layout and hit testing need no renderer, so headless
// runs lay out the same. Canvases draw in ascending sortingOrder, then creation order.
class Canvas final : public OverlayDrawer {
public:
    Vector2 referenceResolution{1280, 720};
    CanvasScaleMode scaleMode = CanvasScaleMode::Expand;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    int overlayOrder() const override { return sortingOrder; }
    void drawOverlay(Draw2D& draw) override;

    // The safe area in pixels (the whole screen when the safe area is empty).
    UiRect rootRect() const;
    // Pixels per reference unit.
    float scaleFactor() const;
    // Visits the canvas's active descendants in draw order (parents first).
    void forEachInDrawOrder(const std::function<void(GameObject&)>& fn) const;
};

}  // namespace rs
