#pragma once
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/UiRect.hpp"

namespace rs {

class Canvas;

// Where a UI object sits inside its parent's rectangle. All fractions (anchors, pivot)
// run from the parent's top-left (0, 0) to its bottom-right (1, 1), y down like the
// screen. Sizes and offsets are in the canvas's reference units; the canvas scales them
// to pixels. An object of the canvas hierarchy without a RectTransform fills its parent.
//
// The rectangle: the anchors pick a box inside the parent (a point when anchorMin ==
// anchorMax); the object's size is that box plus sizeDelta; its pivot sits at the box's
// pivot point moved by anchoredPosition. The Transform's local scale (x, y) then scales
// the object and its children about the pivot, so buttons can grow on hover.
class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;

    // Anchors and pivot at one point of the parent (0..1 each way), offset and size in
    // reference units: place({1, 1}, {-20, -20}, {200, 80}) keeps a 200 x 80 box 20 units
    // in from the bottom-right corner.
    RectTransform& place(Vector2 anchor, Vector2 offset, Vector2 size);
    // Fills the parent, less the given insets (reference units).
    RectTransform& stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Spans the parent's width at one height (0 top .. 1 bottom), less side insets.
    RectTransform& stretchWidth(float anchorY, float offsetY, float height, float left = 0,
                                float right = 0);

    // The rectangle in screen pixels, local scales included.
    UiRect screenRect() const;
    // Pixels per reference unit at this object (canvas scale x local scales).
    Vector2 pixelScale() const;
    // The canvas this object is laid out in (null outside any canvas).
    Canvas* canvas() const;
};

// The layout of one object: its rectangle before its own scaling and the affine map from
// that layout space to screen pixels (scale, then offset).
struct UiLayout {
    UiRect rect;
    float sx = 1, sy = 1, ox = 0, oy = 0;
    float unitScale = 1;  // canvas pixels per reference unit
    UiRect screenRect() const;
    Vector2 pixelScale() const { return {sx * unitScale, sy * unitScale}; }
};

// Lays out any object: through its RectTransform and its parents' up to the canvas.
UiLayout layoutOf(const GameObject& obj);

// The components layoutOf looks up on the way from an object to its layout root, found
// once: they stand while no component comes or goes and no object changes parent (the
// scene's contents epoch), and laying out along them gives layoutOf's answer bit for bit
// without a search of every object's components. A held finger is hit-tested every frame.
struct UiLayoutPath {
    const GameObject* root = nullptr;
    const Canvas* canvas = nullptr;  // on the root, if any
    struct Step {
        const GameObject* object;
        const RectTransform* rect;
    };
    std::vector<Step> steps;  // below the root, top down; objects without a RectTransform
                              // fill their parent and are left out
};
UiLayoutPath layoutPathOf(const GameObject& obj);
UiLayout layoutAlong(const UiLayoutPath& path);

}  // namespace rs
