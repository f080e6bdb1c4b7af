/*
 * Lays out and draws a screen-space UI. rootRect picks the pixel area, scaleFactor derives from it
 * the pixels per reference unit, and drawOverlay walks the active descendants, drawing their
 * enabled elements. Parents come before children and siblings keep their order, so later objects
 * paint over earlier ones.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiElement.hpp"

namespace rs {

UiRect Canvas::rootRect() const {
    const Screen& s = engine().screen();
    if (s.safeWidth > 0 && s.safeHeight > 0) return {s.safeX, s.safeY, s.safeWidth, s.safeHeight};
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Canvas::scaleFactor() const {
    UiRect r = rootRect();
    // A zero reference size would divide by zero, and an empty area would give a zero scale or
    // log(0).
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || r.width <= 0 || r.height <= 0)
        return 1;
    float kw = r.width / referenceResolution.x;
    float kh = r.height / referenceResolution.y;
    switch (scaleMode) {
        case CanvasScaleMode::ConstantPixelSize:
            return 1;
        case CanvasScaleMode::MatchWidthOrHeight: {
            float m = std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f)
                                                        : 0.5f;
            // Blending logs balances opposite ratios: kw 2 and kh 0.5 at m 0.5 give 1, where a
            // plain average gives 1.25.
            return std::exp(std::log(kw) * (1 - m) + std::log(kh) * m);
        }
        case CanvasScaleMode::Expand:
            return std::min(kw, kh);
        case CanvasScaleMode::Shrink:
            return std::max(kw, kh);
    }
    return 1;
}

namespace {
void visit(const Transform& t, const std::function<void(GameObject&)>& fn) {
    for (Transform* child : t.children()) {
        GameObject& o = child->gameObject();
        // Skipping here drops the whole subtree, even children that are active themselves.
        if (!o.activeSelf()) continue;
        fn(o);
        visit(*child, fn);
    }
}
}  // namespace

void Canvas::forEachInDrawOrder(const std::function<void(GameObject&)>& fn) const {
    if (!gameObject().activeInHierarchy()) return;
    visit(transform(), fn);
}

void Canvas::drawOverlay(Draw2D& draw) {
    forEachInDrawOrder([&draw](GameObject& o) {
        // The rectangle is worked out at most once per object, and not at all without an enabled
        // element.
        bool laidOut = false;
        UiRect rect;
        for (auto* e : o.getComponents<UiElement>()) {
            if (!e->enabled()) continue;
            if (!laidOut) {
                rect = layoutOf(o).screenRect();
                laidOut = true;
            }
            e->draw(draw, rect);
        }
    });
}

}  // namespace rs
