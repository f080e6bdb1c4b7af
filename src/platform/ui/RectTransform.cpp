/*
 * Turns anchors, pivots, offsets and local scales into screen rectangles. A layout starts at a
 * root, which is an object with a Canvas or one without a parent, and each level below derives its
 * own from its parent's. Rectangles stay unscaled while the scales gather in a separate affine
 * map, applied when screenRect is asked for. layoutOf climbs the hierarchy on each call, whereas
 * layoutPathOf records the same chain once so that layoutAlong can replay it with the current
 * values.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"

namespace rs {

RectTransform& RectTransform::place(Vector2 anchor, Vector2 offset, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = offset;
    sizeDelta = size;
    return *this;
}

RectTransform& RectTransform::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With left 10 and right 30 in a parent 200 units wide, the width is 200 - 40 = 160 and the
    // centre moves by (10 - 30) / 2 = -10, so the box runs from 10 to 170.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {(left - right) * 0.5f, (top - bottom) * 0.5f};
    return *this;
}

RectTransform& RectTransform::stretchWidth(float anchorY, float offsetY, float height, float left,
                                           float right) {
    anchorMin = {0, anchorY};
    anchorMax = {1, anchorY};
    pivot = {0.5f, anchorY};
    sizeDelta = {-(left + right), height};
    anchoredPosition = {(left - right) * 0.5f, offsetY};
    return *this;
}

UiRect UiLayout::screenRect() const {
    float x0 = ox + sx * rect.x, x1 = ox + sx * (rect.x + rect.width);
    float y0 = oy + sy * rect.y, y1 = oy + sy * (rect.y + rect.height);
    // A negative local scale swaps the two edges; taking the minimum and the absolute difference
    // keeps the width and height from going negative.
    return {std::fmin(x0, x1), std::fmin(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

namespace {

UiLayout rootLayout(const GameObject& obj, const Canvas* c) {
    UiLayout l;
    if (c) {
        l.rect = c->rootRect();
        l.unitScale = c->scaleFactor();
    } else {
        // Outside a canvas: the whole screen at one pixel per unit.
        Screen& s = obj.engine().screen();
        l.rect = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    }
    return l;
}

UiLayout childLayout(const UiLayout& parent, const GameObject& obj, const RectTransform* rt) {
    if (!rt) return parent;
    const UiRect& p = parent.rect;
    float s = parent.unitScale;
    float ax0 = p.x + rt->anchorMin.x * p.width, ax1 = p.x + rt->anchorMax.x * p.width;
    float ay0 = p.y + rt->anchorMin.y * p.height, ay1 = p.y + rt->anchorMax.y * p.height;
    float w = (ax1 - ax0) + rt->sizeDelta.x * s;
    float h = (ay1 - ay0) + rt->sizeDelta.y * s;
    float px = ax0 + rt->pivot.x * (ax1 - ax0) + rt->anchoredPosition.x * s;
    float py = ay0 + rt->pivot.y * (ay1 - ay0) + rt->anchoredPosition.y * s;
    UiLayout l = parent;
    l.rect = {px - rt->pivot.x * w, py - rt->pivot.y * h, w, h};
    // Scale about the pivot, composed after the parent's map.
    Vector3 k = obj.transform().localScale();
    // Keeps the pivot fixed: x maps to px + k.x * (x - px) before the parent's map applies. With
    // px 100, scale 2 and an identity parent, x 110 lands on 120.
    l.ox = parent.ox + parent.sx * (px - k.x * px);
    l.oy = parent.oy + parent.sy * (py - k.y * py);
    l.sx = parent.sx * k.x;
    l.sy = parent.sy * k.y;
    return l;
}

}  // namespace

UiLayout layoutOf(const GameObject& obj) {
    Transform* parent = obj.transform().parent();
    auto* canvas = obj.getComponent<Canvas>();
    // A Canvas ends the climb even when its object has a parent, so the layouts above it are not
    // used.
    if (!parent || canvas) return rootLayout(obj, canvas);
    return childLayout(layoutOf(parent->gameObject()), obj, obj.getComponent<RectTransform>());
}

UiLayoutPath layoutPathOf(const GameObject& obj) {
    UiLayoutPath path;
    for (const GameObject* o = &obj;; o = &o->transform().parent()->gameObject()) {
        auto* canvas = o->getComponent<Canvas>();
        if (!o->transform().parent() || canvas) {
            path.root = o;
            path.canvas = canvas;
            break;
        }
        // Steps are gathered from the object upward, hence the reversal below. The loop breaks
        // before the root's own RectTransform is looked up, matching layoutOf, which ignores it
        // too.
        if (auto* rt = o->getComponent<RectTransform>()) path.steps.push_back({o, rt});
    }
    std::reverse(path.steps.begin(), path.steps.end());
    return path;
}

UiLayout layoutAlong(const UiLayoutPath& path) {
    UiLayout l = rootLayout(*path.root, path.canvas);
    for (const UiLayoutPath::Step& s : path.steps) l = childLayout(l, *s.object, s.rect);
    return l;
}

UiRect RectTransform::screenRect() const {
    return layoutOf(gameObject()).screenRect();
}

Vector2 RectTransform::pixelScale() const {
    return layoutOf(gameObject()).pixelScale();
}

Canvas* RectTransform::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace rs
