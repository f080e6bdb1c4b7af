#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/FoundComponents.hpp"
#include "platform/core/PointerEventData.hpp"
#include "platform/core/System.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rs {

class Canvas;
class GameObject;
class Scene;
class UiElement;

// Sends pointer events to UI objects. Add it once, after the input backends, with
// engine.addSystem<EventSystem>(): it runs in the input step of each frame, after the
// backends have fed Input, so components see this frame's events in their update.
//
// Each pointer (the mouse, every touch finger) is tracked on its own. Every frame each
// pointer is hit-tested against the active UI objects of all canvases, topmost first: the
// hit is the last-drawn object whose screen rectangle holds the pointer and which has a
// UiElement that catches pointers (a Panel, Image, Button, Slider; labels let pointers
// through). Events go to every started, enabled component of that object, so game
// components receive them through Component's pointer virtuals. Per pointer and frame:
//   exit (old object), enter (new object)  when the hit changes
//   down                                   when the pointer goes down (on the hit)
//   drag                                   while down and moving (on the pressed object)
//   up (pressed object), click (if still over it)  when the pointer comes up, before
//                                          the exit of a pointer that moved off or lifted
// A pointer that leaves an object while down still gets its up there. A finger that
// lifts also exits its object. The mouse keeps hovering once it has been seen.
class EventSystem : public System {
public:
    explicit EventSystem(Engine& engine);

    void pollInput() override;
    void afterSceneUnload() override;

    // The topmost object under a screen point that catches pointers, or null.
    GameObject* raycast(Vector2 screenPoint) const;
    GameObject* hoveredBy(int pointerId) const;
    GameObject* pressedBy(int pointerId) const;
    // Drops every pointer's hover and press on obj without sending events (the object was
    // hidden: showing it again starts afresh and a cancelled press never clicks).
    void forget(const GameObject& obj);

private:
    struct PointerState {
        GameObject* hover = nullptr;
        GameObject* press = nullptr;
        bool down = false;
        Vector2 position;
    };
    struct Sample {
        int id;
        Vector2 position;
        bool down, pressed, released;
    };
    void hover(PointerState& s, GameObject* hit, const PointerEventData& e);
    void step(PointerState& s, const Sample& p);
    void lose(int id, PointerState& s);
    void forgetDead();
    bool alive(const GameObject* o) const;

    // The scene's canvases, gathered again only when the scene's contents changed: a
    // finger held down hit-tests every frame, and the gathering looks at every component.
    const std::vector<Canvas*>& sceneCanvases() const;
    mutable FoundComponents<Canvas> canvases_;
    // Per canvas, its shown objects that have UI elements, in draw order with those elements:
    // gathered again only when the scene's contents changed (an object made, freed, shown,
    // hidden or moved, a component added or removed). A held finger hit-tests every frame;
    // walking the canvas and casting every component was most of its cost. Whether an
    // element is enabled and catches the pointer is still asked at each test.
    struct Catcher {
        GameObject* object;
        std::vector<const UiElement*> elements;
        UiLayoutPath layout;  // laid out again at each test, along the components found
    };
    const std::vector<Catcher>& catchersOf(const Canvas& canvas) const;
    mutable std::vector<std::pair<const Canvas*, std::vector<Catcher>>> catchers_;
    mutable uint64_t catchersEpoch_ = 0;
    mutable const Scene* catchersScene_ = nullptr;

    std::map<int, PointerState> pointers_;
    bool mouseSeen_ = false;
};

// The screen centre of the active object with this name that has a RectTransform (or lies
// in a canvas), for scripts that click UI objects by name. Empty when none is found.
std::optional<Vector2> locateUiObject(Engine& engine, const std::string& name);

}  // namespace rs
