#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Transform.hpp"

namespace rs {

class Component;
class Engine;
class Scene;

// The component c as a T, or null. A final class has no subclasses, so the exact type
// answers as dynamic_cast would, for a fraction of its cost: the scene's searches look at
// every component, and a cast that fails walks the whole class tree comparing names.
template <class T, class C>
T* componentAs(C* c) {
    if constexpr (std::is_final_v<std::remove_cv_t<T>>)
        return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return dynamic_cast<T*>(c);
}

// A scene object: name, tag, layer, active flag, a transform and its components.
// Objects are owned by the Scene; create them with Scene::createObject.
class GameObject {
public:
    GameObject(Scene& scene, std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }
    Engine& engine() const;

    bool activeSelf() const { return active_; }
    // The scene's passes ask this for every component of every object, several times a
    // frame; walking up to the root each time was a twentieth of a fight frame, and a call
    // out of line for the cached answer another fiftieth.
    bool activeInHierarchy() const {
        return activeEpoch_ == hierarchyEpoch_ ? activeCached_ : walkActive();
    }
    // Grows with every change that can change an object's activeInHierarchy (an object's
    // own flag, a new parent), so each object keeps its answer until the next change.
    static void hierarchyChanged();
    static uint64_t hierarchyEpoch() { return hierarchyEpoch_; }
    // Grows with every change that can change what a search of the scene's components finds
    // (Scene::findObjectsOfType, FoundObject): an object made, a component added or removed,
    // an object freed, activated, deactivated or moved to a new parent, so a search kept
    // from before is known stale.
    static uint64_t contentsEpoch() { return contentsEpoch_; }
    // Grows whenever the passes some object may run change (a component added, or one that
    // keeps a base pass), so the scene's lists of objects per pass are known stale.
    static uint64_t passesEpoch() { return passesEpoch_; }
    // Deactivating stops the routines of the object's components (and its children's).
    void setActive(bool active);
    bool compareTag(std::string_view t) const { return tag == t; }
    bool isDestroyed() const { return destroyed_; }
    bool isPersistent() const { return persistent_; }

    // Calls the handlers for this message name of every component of the object, enabled
    // or not, in component order, at once. An inactive or destroyed object, or one with no
    // handler for the name, ignores the message. Returns how many handlers ran.
    int sendMessage(std::string_view message, std::span<const float> args = {});

    // Adds a component. On an object that is already live it wakes at once.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : transform_.children())
            if (auto* t = ch->gameObject().template getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    bool walkActive() const;
    friend class Component;
    friend class Scene;
    // The passes (Component::kUpdate...) some component of the object may still run: the
    // scene's passes skip the other objects without touching their components, as most
    // objects (meshes, colliders, UI) take part in none.
    bool mayRun(uint8_t pass) const { return passes_ & pass; }
    void passesChanged();
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (auto* ch : transform_.children())
            ch->gameObject().template collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    void propagateActive(bool wasActive);

    Scene& scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    uint8_t passes_ = 0;
    static inline uint64_t hierarchyEpoch_ = 0;
    static inline uint64_t contentsEpoch_ = 0;
    static inline uint64_t passesEpoch_ = 0;
    mutable uint64_t activeEpoch_ = ~uint64_t(0);
    mutable bool activeCached_ = true;
    bool destroyed_ = false;
    bool finished_ = false;  // its components have had onDestroy
    bool persistent_ = false;
};

}  // namespace rs
