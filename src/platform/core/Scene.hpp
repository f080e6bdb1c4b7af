#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Prefab.hpp"

namespace rs {

class Component;
class Engine;

// The live objects: those of the loaded scene plus the persistent ones. Look-ups see only
// active objects. Destruction is deferred to the end of the frame: until then a destroyed
// object is still found and still updated.
class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    // Builds a copy of a template object and puts it at the given pose.
    GameObject& instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation);

    GameObject* find(std::string_view name) const;
    template <class T>
    T* findObjectOfType() const {
        for (auto& o : objects_)
            if (visible(*o))
                if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        // Straight over the components: a list a visible object would cost an allocation
        // for every object of the scene, and the event system asks for its canvases every
        // frame a finger is down.
        for (auto& o : objects_)
            if (visible(*o))
                for (auto& c : o->components())
                    if (auto* t = componentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;

    // Destroys the object and its children at the end of this frame, or after delaySeconds
    // of game time.
    void destroy(GameObject& obj, double delaySeconds = 0);
    void destroy(Component& c);
    // Keeps the root of obj (and so obj) across scene loads.
    void dontDestroyOnLoad(GameObject& obj);

    size_t objectCount() const { return objects_.size(); }
    // Grows whenever objects are freed (end of frame, scene unload), in any scene: an
    // object pointer kept from before a change may dangle, one kept since cannot.
    static uint64_t freeCount() { return freeCount_; }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Engine side --------------------------------------------------------------
    template <class F>
    void forEachLive(F&& f) {
        forEachRunning(0, std::forward<F>(f));
    }
    // The same walk over only the objects some component of which may still run the pass
    // (Component::kUpdate...; 0 for all): f sees every component that could act in it.
    template <class F>
    void forEachRunning(uint8_t pass, F&& f) {
        // A walk started inside another goes over the whole scene: the outer one still
        // reads its list.
        if (!pass || walking_) return walkAll(pass, f);
        const std::vector<GameObject*>& list = runners(pass);
        struct Walking {
            int& n;
            explicit Walking(int& c) : n(c) { ++n; }
            ~Walking() { --n; }
        } walking(walking_);
        // New objects made during the pass wait for the next one.
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) visit(*list[i], pass, f);
    }
    void startPending();
    void setBuilding(bool b) { building_ = b; }
    bool building() const { return building_; }
    // Wakes every active object not yet awake, in creation order.
    void awakeAll();
    // Wakes the object's sleeping components and calls onEnable: on every enabled one when
    // the object has just been activated, else only on those it woke.
    void wake(GameObject& obj, bool activated = true);
    void flushDestroyed();
    // Destroys every object that is not persistent, at once.
    void unloadNonPersistent();
    void destroyAll();

    // The objects some component of which may run the pass, in scene order: the passes go
    // over these alone, as most objects (meshes, colliders, UI) take part in none and
    // reading each of them every pass was most of the engine's own time in a fight frame.
    // Made again after a component is added or keeps its base pass, or objects are freed.
    const std::vector<GameObject*>& runners(uint8_t pass);

private:
    template <class F>
    void visit(GameObject& o, uint8_t pass, F& f) {
        if ((pass && !o.mayRun(pass)) || !o.activeInHierarchy()) return;
        for (size_t j = 0; j < o.components_.size(); ++j) {
            Component* c = o.components_[j].get();
            if (!c->destroyed_ && c->enabled_ && o.activeInHierarchy()) f(*c);
        }
    }
    template <class F>
    void walkAll(uint8_t pass, F& f) {
        // New objects made during the pass wait for the next one.
        size_t n = objects_.size();
        for (size_t i = 0; i < n; ++i) visit(*objects_[i], pass, f);
    }
    // Objects being destroyed stay visible until the end of the frame.
    bool visible(const GameObject& o) const { return o.activeInHierarchy(); }
    void markDestroyed(GameObject& o);
    void finishComponent(Component& c);

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    struct Delayed {
        GameObject* obj;
        double at;
    };
    std::vector<Delayed> delayed_;
    std::vector<Component*> deadComponents_;
    bool building_ = false;
    bool pendingRemoval_ = false;
    uint64_t startsSeen_ = ~uint64_t(0);
    struct Runners {
        std::vector<GameObject*> objects;
        uint64_t passesSeen = ~uint64_t(0), freesSeen = ~uint64_t(0);
    };
    Runners runners_[3];  // update, late update, fixed update
    int walking_ = 0;
    static inline uint64_t freeCount_ = 0;
};

}  // namespace rs
