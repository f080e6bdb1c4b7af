#include "platform/ui/EventSystem.hpp"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiElement.hpp"

namespace rs {

namespace {

using Handler = void (Component::*)(const PointerEventData&);

void send(GameObject* obj, Handler h, const PointerEventData& e) {
    if (!obj || !obj->activeInHierarchy()) return;
    // A handler may add components; only those present now are called.
    std::vector<Component*> targets;
    for (auto& c : obj->components()) targets.push_back(c.get());
    for (Component* c : targets)
        if (c->enabled() && c->isStarted() && obj->activeInHierarchy()) (c->*h)(e);
}

bool catches(const std::vector<const UiElement*>& elements) {
    for (const UiElement* e : elements)
        if (e->enabled() && e->catchesPointer()) return true;
    return false;
}

std::vector<Canvas*> canvasesTopFirst(std::vector<Canvas*> canvases) {
    std::erase_if(canvases, [](Canvas* c) { return !c->enabled(); });
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->overlayOrder() < b->overlayOrder(); });
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : System(engine) {}

const std::vector<Canvas*>& EventSystem::sceneCanvases() const {
    return canvases_.get(engine().scene());
}

const std::vector<EventSystem::Catcher>& EventSystem::catchersOf(const Canvas& canvas) const {
    const Scene& scene = engine().scene();
    if (catchersScene_ != &scene || catchersEpoch_ != GameObject::contentsEpoch()) {
        catchers_.clear();
        catchersScene_ = &scene;
        catchersEpoch_ = GameObject::contentsEpoch();
    }
    for (auto& [c, list] : catchers_)
        if (c == &canvas) return list;
    std::vector<Catcher> list;
    canvas.forEachInDrawOrder([&list](GameObject& o) {
        Catcher found{&o, {}, {}};
        for (auto& c : o.components())
            if (auto* e = dynamic_cast<const UiElement*>(c.get())) found.elements.push_back(e);
        if (found.elements.empty()) return;
        found.layout = layoutPathOf(o);
        list.push_back(std::move(found));
    });
    catchers_.emplace_back(&canvas, std::move(list));
    return catchers_.back().second;
}

GameObject* EventSystem::raycast(Vector2 p) const {
    for (Canvas* canvas : canvasesTopFirst(sceneCanvases())) {
        const std::vector<Catcher>& order = catchersOf(*canvas);
        for (auto it = order.rbegin(); it != order.rend(); ++it)
            if (catches(it->elements) && layoutAlong(it->layout).screenRect().contains(p))
                return it->object;
    }
    return nullptr;
}

GameObject* EventSystem::hoveredBy(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.hover;
}

GameObject* EventSystem::pressedBy(int id) const {
    auto it = pointers_.find(id);
    return it == pointers_.end() ? nullptr : it->second.press;
}

bool EventSystem::alive(const GameObject* o) const {
    if (!o) return false;
    // At most a hover and a press per pointer to look up: a scan of the objects is cheaper
    // than gathering all of them into a set every frame (that was a twentieth of a frame).
    const auto& objects = engine().scene().objects();
    return std::any_of(objects.begin(), objects.end(), [o](auto& p) { return p.get() == o; });
}

void EventSystem::forgetDead() {
    // Objects freed since the last look (end-of-frame destroys, a scene unload) must not
    // be touched again: drop every reference that is no longer a live object.
    // A hidden object (which reset its own look when it was disabled) loses its hover and
    // its press, so showing it again starts afresh and a cancelled press never clicks.
    for (auto& [id, s] : pointers_) {
        if (s.hover && (!alive(s.hover) || !s.hover->activeInHierarchy())) s.hover = nullptr;
        if (s.press && (!alive(s.press) || !s.press->activeInHierarchy())) s.press = nullptr;
    }
}

void EventSystem::forget(const GameObject& obj) {
    for (auto& [id, s] : pointers_) {
        if (s.hover == &obj) s.hover = nullptr;
        if (s.press == &obj) s.press = nullptr;
    }
}

void EventSystem::afterSceneUnload() {
    forgetDead();
}

void EventSystem::hover(PointerState& s, GameObject* hit, const PointerEventData& e) {
    if (hit == s.hover) return;
    GameObject* old = s.hover;
    s.hover = hit;
    send(old, &Component::onPointerExit, e);
    send(hit, &Component::onPointerEnter, e);
}

void EventSystem::step(PointerState& s, const Sample& p) {
    PointerEventData e{p.id, p.position, p.position - s.position};
    GameObject* hit = raycast(p.position);
    bool pressedNow = p.pressed || (p.down && !s.down);
    bool releasedNow = p.released || (!p.down && s.down) || (pressedNow && !p.down);
    // Enter comes before a press; on a release the up (and click) come before the exit,
    // so a control let go outside itself ends in its resting look.
    bool hoverFirst = pressedNow || !releasedNow;
    if (hoverFirst) hover(s, hit, e);
    if (pressedNow) {
        s.down = true;
        s.press = hit;
        send(hit, &Component::onPointerDown, e);
    } else if (s.down && p.down && (e.delta.x != 0 || e.delta.y != 0)) {
        send(s.press, &Component::onDrag, e);
    }
    if (releasedNow && s.down) {
        GameObject* pressed = s.press;
        s.down = false;
        s.press = nullptr;
        send(pressed, &Component::onPointerUp, e);
        if (pressed && pressed == hit) send(pressed, &Component::onPointerClick, e);
    }
    // A lifted finger is gone from the screen; the mouse stays where it is.
    if (releasedNow && p.id >= 0)
        hover(s, nullptr, e);
    else if (!hoverFirst)
        hover(s, hit, e);
    s.position = p.position;
}

void EventSystem::lose(int id, PointerState& s) {
    // The pointer is gone (a lifted finger): finish its press where it was last seen.
    if (s.down) step(s, Sample{id, s.position, false, false, true});
    hover(s, nullptr, PointerEventData{id, s.position, {}});
}

void EventSystem::pollInput() {
    forgetDead();
    const Input& in = engine().input();
    std::vector<Sample> samples;
    for (auto& p : in.pointers()) {
        // A finger lifted in an earlier frame may linger in the list; it is gone.
        if (p.id >= 0 && !p.down && !p.pressedThisFrame && !p.releasedThisFrame) continue;
        samples.push_back({p.id, p.position, p.down, p.pressedThisFrame, p.releasedThisFrame});
    }
    if (in.pointer(-1) || in.mousePosition() != Vector2{}) mouseSeen_ = true;
    // The mouse hovers while no button is held, when it is not in the pointer list.
    if (mouseSeen_ && !in.pointer(-1))
        samples.push_back({-1, in.mousePosition(), false, false, false});

    for (auto& p : samples) step(pointers_[p.id], p);
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = std::any_of(samples.begin(), samples.end(),
                                   [&](const Sample& p) { return p.id == it->first; });
        if (present) {
            ++it;
            continue;
        }
        lose(it->first, it->second);
        it = pointers_.erase(it);
    }
}

std::optional<Vector2> locateUiObject(Engine& engine, const std::string& name) {
    GameObject* o = engine.scene().find(name);
    if (!o) return std::nullopt;
    bool inCanvas = false;
    for (const Transform* t = &o->transform(); t && !inCanvas; t = t->parent())
        inCanvas = t->gameObject().getComponent<Canvas>() != nullptr;
    if (!inCanvas && !o->getComponent<RectTransform>()) return std::nullopt;
    return layoutOf(*o).screenRect().center();
}

}  // namespace rs
