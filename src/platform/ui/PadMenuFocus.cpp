/*
 * Lets gamepads work the scene's buttons by sending them the same pointer events a mouse or finger
 * would. Each pollInput lists the usable buttons afresh, drops a focus that is no longer among
 * them, gathers input from the connected pads, then moves the focus before handling A. Focus acts
 * as hover, and A as the press.
 */
#include "platform/ui/PadMenuFocus.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/PointerEventData.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Gamepads.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {
namespace {

struct Target {
    GameObject* object;
    Vector2 centre;
};

std::vector<Target> targets(Scene& scene) {
    std::vector<Target> out;
    for (Button* b : scene.findObjectsOfType<Button>()) {
        GameObject& o = b->gameObject();
        if (!b->enabled() || !b->interactable || !o.activeInHierarchy()) continue;
        out.push_back({&o, layoutOf(o).screenRect().center()});
    }
    // Reading order; rows a few pixels apart still count as one row.
    std::sort(out.begin(), out.end(), [](const Target& a, const Target& b) {
        if (std::abs(a.centre.y - b.centre.y) > 4) return a.centre.y < b.centre.y;
        return a.centre.x < b.centre.x;
    });
    return out;
}

PointerEventData eventAt(GameObject* o) {
    PointerEventData e;
    e.pointerId = PadMenuFocus::kPointerId;
    if (o) e.position = layoutOf(*o).screenRect().center();
    // With no object the position stays at its default.
    return e;
}

template <typename F>
void send(GameObject* o, F f) {
    if (!o) return;
    PointerEventData e = eventAt(o);
    // A handler may add components; only those present now are called.
    std::vector<Component*> now;
    for (auto& c : o->components()) now.push_back(c.get());
    for (Component* c : now)
        if (c->isStarted() && c->enabled() && o->activeInHierarchy()) (c->*f)(e);
}

}  // namespace

void PadMenuFocus::setFocus(GameObject* o) {
    // Returning early keeps an unchanged focus from getting a second exit and enter.
    if (o == focus_) return;
    send(focus_, &Component::onPointerExit);
    focus_ = o;
    send(focus_, &Component::onPointerEnter);
}

void PadMenuFocus::moveFocus(int step) {
    auto list = targets(engine().scene());
    if (list.empty()) return setFocus(nullptr);
    auto it = std::find_if(list.begin(), list.end(),
                           [this](const Target& t) { return t.object == focus_; });
    int n = static_cast<int>(list.size());
    // With no focus, a forward step starts at the first button and a backward one at the last.
    // Otherwise it wraps: with three buttons, back from index 0 gives (0 - 1 + 3) % 3 = 2.
    int i = it == list.end() ? (step > 0 ? 0 : n - 1)
                             : (static_cast<int>(it - list.begin()) + step + n) % n;
    setFocus(list[static_cast<size_t>(i)].object);
}

void PadMenuFocus::pollInput() {
    const Gamepads* pads = engine().system<Gamepads>();
    if (!pads) return;
    // The focused button may have gone (hidden, disabled, another panel).
    auto list = targets(engine().scene());
    bool stillThere = std::any_of(list.begin(), list.end(),
                                  [this](const Target& t) { return t.object == focus_; });
    // The old pointer is only compared, never followed, as its object may be freed. So no exit or
    // up is sent, and a pending press is dropped without a click.
    if (focus_ && !stillThere) {
        focus_ = nullptr;
        pressed_ = nullptr;
    }
    using B = Gamepads::Button;
    int step = 0;
    bool pressA = false, releaseA = false;
    for (int s = 0; s < Gamepads::kSlots; ++s) {
        if (!pads->connected(s)) continue;
        if (pads->pressed(s, B::DpadDown) || pads->pressed(s, B::DpadRight)) step = 1;
        if (pads->pressed(s, B::DpadUp) || pads->pressed(s, B::DpadLeft)) step = -1;
        float y = pads->axis(s, Gamepads::Axis::LeftY);
        int stick = y > kStickThreshold ? 1 : (y < -kStickThreshold ? -1 : 0);
        if (s == 0) {
            // The stick steps only when it enters a new zone, so holding it down moves the focus
            // once; it must recentre or flip to step again.
            if (stick != 0 && stick != stickWas_) step = stick;
            stickWas_ = stick;
        }
        pressA |= pads->pressed(s, B::A);
        releaseA |= pads->released(s, B::A);
    }
    if (step != 0) moveFocus(step);
    // The press remembers its button, so moving the focus while A is held still sends the up
    // there.
    if (pressA && focus_) {
        pressed_ = focus_;
        send(focus_, &Component::onPointerDown);
    }
    if (releaseA && pressed_) {
        GameObject* p = pressed_;
        // Cleared before sending, so handlers run with the press already over.
        pressed_ = nullptr;
        send(p, &Component::onPointerUp);
        // A click needs the focus to be on the pressed button still, like a pointer released over
        // it.
        if (p == focus_) send(p, &Component::onPointerClick);
    }
}

void PadMenuFocus::beforeSceneUnload() {
    // Both point at objects of the scene being unloaded, so they are cleared without events.
    focus_ = pressed_ = nullptr;
}

}  // namespace rs
