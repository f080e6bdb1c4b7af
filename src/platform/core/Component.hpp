#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/PointerEventData.hpp"
#include "platform/core/Routine.hpp"

namespace rs {

class Collider;
class Engine;
class GameObject;
class Input;
class Scene;
class SettingsStore;
class Transform;
struct Collision;
struct Time;
class Random;

// Base of every behaviour. The engine calls, all optional:
//  awake       once, when the object is first active; for a scene being built, after every
//              object of the scene exists, in creation order, so partners can be found here
//  start       once, before the first fixedUpdate or update of an enabled component
//  fixedUpdate each physics step, before the step; update each frame; lateUpdate after
//              routines have been resumed
//  onCollisionEnter / onTriggerEnter after the physics step, once per new contact
//  onDestroy   when the object or component goes (end of frame, or at scene unload)
// All calls come on the main thread. Components of inactive objects or disabled components
// get no per-frame calls.
class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Engine& engine() const;
    Scene& scene() const;
    Time& time() const;
    Input& input() const;
    SettingsStore& prefs() const;
    Random& random() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Active object and enabled component.
    bool isActiveAndEnabled() const;
    bool isStarted() const { return started_; }

    virtual void awake() {}
    virtual void start() {}
    // The base versions note that the class kept them, so the engine's passes skip the
    // component from then on: most components use one or two of the three. So an override
    // never calls these base versions (they do nothing else): that would switch it off.
    virtual void update() { keptBase(kUpdate); }
    virtual void lateUpdate() { keptBase(kLateUpdate); }
    virtual void fixedUpdate() { keptBase(kFixedUpdate); }
    enum : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    static constexpr uint8_t kAllPasses = kUpdate | kLateUpdate | kFixedUpdate;
    // Whether the pass named by the bit may still do something for this component.
    bool runs(uint8_t pass) const { return !(keepsBase_ & pass); }
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}
    virtual void onCollisionEnter(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}

    // Timed routines (see Routine.hpp). They die with the component and stop when its
    // object is deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();
    // Named operations run once after a delay in game time.
    void schedule(const std::string& name, double seconds, std::function<void()> fn);
    void cancelScheduled(const std::string& name);
    bool isScheduled(const std::string& name) const;

    // Named messages (GameObject::sendMessage): the handler answers messages of this name
    // with the float array they carry. A second handler for the same name replaces the first.
    using MessageHandler = std::function<void(std::span<const float>)>;
    void receiveMessage(std::string name, MessageHandler handler);
    bool receivesMessage(std::string_view name) const;

    template <class T>
    T* getComponent() const;

private:
    friend class GameObject;
    friend class Scene;
    void keptBase(uint8_t pass);
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t keepsBase_ = 0;
    std::vector<std::pair<std::string, MessageHandler>> receivers_;
    // Grows whenever a component may have become ready to start (woken, enabled, its
    // object activated or moved): the scene skips its start pass over every component
    // while this stands still.
    static inline uint64_t startableEpoch_ = 0;
};

}  // namespace rs

#include "platform/core/GameObject.hpp"

template <class T>
T* rs::Component::getComponent() const {
    return owner_->getComponent<T>();
}
