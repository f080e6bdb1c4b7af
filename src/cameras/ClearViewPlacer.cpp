#include "cameras/ClearViewPlacer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {

namespace {

bool overlaps(const UiRect& a, const UiRect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

bool clearOf(const UiRect& r, const std::vector<UiRect>& obstacles) {
    for (const UiRect& o : obstacles)
        if (overlaps(r, o)) return false;
    return true;
}

}  // namespace

ClearViewPlacer::Placement ClearViewPlacer::place(UiRect stage, Vector2 size,
                                                  const std::vector<UiRect>& obstacles,
                                                  Vector2 preferred, float minScale,
                                                  const Placement* current) {
    Vector2 want{stage.x + stage.width * preferred.x, stage.y + stage.height * preferred.y};
    // A current placement still clear and inside the stage is kept unless a box at least a
    // quarter larger fits: then only whether some spot is clear matters, not which is nearest,
    // and the search of a scale ends at its first clear spot (most frames keep the placement).
    const bool keepable =
        current && current->clear && clearOf(current->rect, obstacles) &&
        current->rect.x >= stage.x - 0.5f && current->rect.right() <= stage.right() + 0.5f &&
        current->rect.y >= stage.y - 0.5f && current->rect.bottom() <= stage.bottom() + 0.5f;
    std::vector<float> xs, ys;
    std::vector<UiRect> row;
    // The clear spot at scale s nearest the preferred one (or, with anyClear, the first clear
    // spot found); false when none is clear.
    auto search = [&](float s, bool anyClear, UiRect& found) {
        float w = size.x * s, h = size.y * s;
        float bestDist = 1e30f;
        bool any = false;
        // Spots on a grid fine enough for text (an eighth of the box's smaller side), and
        // flush against every obstacle's and the stage's edges, where the free room is.
        float step = std::max(4.0f, std::min(w, h) * 0.125f);
        xs.clear();
        ys.clear();
        for (float x = stage.x; x + w <= stage.right() + 0.5f; x += step) xs.push_back(x);
        for (float y = stage.y; y + h <= stage.bottom() + 0.5f; y += step) ys.push_back(y);
        xs.push_back(stage.right() - w);
        ys.push_back(stage.bottom() - h);
        for (const UiRect& o : obstacles) {
            xs.insert(xs.end(), {o.right(), o.x - w});
            ys.insert(ys.end(), {o.bottom(), o.y - h});
        }
        for (float y : ys) {
            if (y < stage.y - 0.5f || y + h > stage.bottom() + 0.5f) continue;
            // The obstacles across this row of spots: the rest cannot cover any of them.
            UiRect band{stage.x, y, stage.width, h};
            row.clear();
            for (const UiRect& o : obstacles)
                if (band.y < o.bottom() && o.y < band.bottom()) row.push_back(o);
            for (float x : xs) {
                if (x < stage.x - 0.5f || x + w > stage.right() + 0.5f) continue;
                UiRect r{x, y, w, h};
                Vector2 c = r.center();
                float d = (c.x - want.x) * (c.x - want.x) + (c.y - want.y) * (c.y - want.y);
                // The distance first: it is cheaper than the obstacles.
                if (!anyClear && d >= bestDist) continue;
                if (!clearOf(r, row)) continue;
                bestDist = d;
                found = r;
                any = true;
                if (anyClear) return true;
            }
        }
        return any;
    };
    Placement best;
    best.clear = false;
    constexpr float kStep = 0.05f;
    for (float s = 1; s >= minScale - 1e-4f; s -= kStep) {
        if (size.x * s > stage.width || size.y * s > stage.height) continue;
        UiRect found;
        if (keepable && current->scale >= s * 0.8f) {
            if (!search(s, true, found)) continue;
            return *current;
        }
        if (search(s, false, found)) {
            best = {found, s, true};
            break;
        }
    }
    if (keepable && !best.clear) return *current;
    if (best.clear) return best;
    // Nothing fits clear: the smallest size at the preferred spot, inside the stage.
    float w = std::min(size.x * minScale, stage.width),
          h = std::min(size.y * minScale, stage.height);
    float x = std::clamp(want.x - w * 0.5f, stage.x, stage.right() - w);
    float y = std::clamp(want.y - h * 0.5f, stage.y, stage.bottom() - h);
    return {{x, y, w, h}, minScale, false};
}

void ClearViewPlacer::lateUpdate() {
    // Only ever seen: under a renderer that draws nothing (a headless run) there is no picture
    // to keep clear, and nothing in the game reads where the box went.
    if (const Renderer* r = engine().system<Renderer>(); r && !r->drawsFrames()) return;
    auto* rt = getComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    if (!view || !canvas) return;
    const Screen& sc = engine().screen();
    float unit = canvas->scaleFactor();
    UiRect root = canvas->rootRect();
    float tanHalf = std::tan(0.5f * view->effectiveFov() * 3.14159265f / 180.0f);
    float pixelsPerUnitAtOne = 0.5f * static_cast<float>(sc.height) / tanHalf;
    obstacles_.clear();
    for (const Watched& w : watched) {
        if (!w.point) continue;
        Vector3 p = view->worldToScreenPoint(w.point->position(), sc.width, sc.height);
        if (!(p.z > 0.01f)) continue;
        float r = w.radius * pixelsPerUnitAtOne / p.z;
        obstacles_.push_back({p.x - r, p.y - r, 2 * r, 2 * r});
    }
    UiRect stage{root.x, root.y + topReserved * unit, root.width,
                 root.height - (topReserved + bottomReserved) * unit};
    Vector2 size{rt->sizeDelta.x * unit, rt->sizeDelta.y * unit};
    placement_ =
        place(stage, size, obstacles_, preferred, minScale, placed_ ? &placement_ : nullptr);
    placed_ = true;
    // Lay the box out from the canvas's top-left corner at its scale.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {(placement_.rect.x - root.x) / unit,
                            (placement_.rect.y - root.y) / unit};
    transform().setLocalScale({placement_.scale, placement_.scale, 1});
}

}  // namespace rs
