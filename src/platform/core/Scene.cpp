#include "platform/core/Scene.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

namespace rs {

Scene::~Scene() {
    destroyAll();
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.transform().setParent(parent, false);
    return o;
}

GameObject& Scene::instantiate(const Prefab& prefab, const Vector3& position,
                               const Quaternion& rotation) {
    bool wasBuilding = building_;
    building_ = true;
    size_t first = objects_.size();
    GameObject& root = prefab(*this);
    root.transform().setPositionAndRotation(position, rotation);
    building_ = wasBuilding;
    if (!building_) {
        // Wake the copy's objects in creation order, as a scene load does.
        for (size_t i = first; i < objects_.size(); ++i) wake(*objects_[i], false);
    }
    return root;
}

GameObject* Scene::find(std::string_view name) const {
    for (auto& o : objects_)
        // The name first: most objects differ in length already, and the game looks
        // fighters and cameras up by name several times a frame.
        if (o->name == name && visible(*o)) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (visible(*o) && o->tag == tag) out.push_back(o.get());
    return out;
}

void Scene::destroy(GameObject& obj, double delaySeconds) {
    if (obj.destroyed_) return;
    if (delaySeconds > 0) {
        delayed_.push_back({&obj, engine_.time().time + delaySeconds});
        return;
    }
    markDestroyed(obj);
}

void Scene::markDestroyed(GameObject& o) {
    if (o.destroyed_) return;
    o.destroyed_ = true;
    pendingRemoval_ = true;
    for (auto* ch : o.transform().children()) markDestroyed(ch->gameObject());
}

void Scene::destroy(Component& c) {
    // A component of an object being destroyed goes with its object.
    if (c.destroyed_ || c.owner_->destroyed_) return;
    c.destroyed_ = true;
    deadComponents_.push_back(&c);
}

void Scene::dontDestroyOnLoad(GameObject& obj) {
    Transform* t = &obj.transform();
    while (t->parent()) t = t->parent();
    t->gameObject().persistent_ = true;
}

void Scene::wake(GameObject& obj, bool activated) {
    for (size_t j = 0; j < obj.components_.size(); ++j) {
        // A component may deactivate or destroy its own object from awake.
        if (obj.destroyed_ || !obj.activeInHierarchy()) return;
        Component* c = obj.components_[j].get();
        if (c->destroyed_) continue;
        bool woke = !c->awoken_;
        if (woke) {
            c->awoken_ = true;
            ++Component::startableEpoch_;
            c->awake();
        }
        if ((woke || activated) && c->enabled_ && !c->destroyed_ && obj.activeInHierarchy())
            c->onEnable();
    }
}

void Scene::awakeAll() {
    for (size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        bool anyAsleep = std::any_of(o.components_.begin(), o.components_.end(),
                                     [](auto& c) { return !c->awoken_; });
        if (anyAsleep) wake(o, false);
    }
}

const std::vector<GameObject*>& Scene::runners(uint8_t pass) {
    Runners& r =
        runners_[pass == Component::kUpdate ? 0 : (pass == Component::kLateUpdate ? 1 : 2)];
    if (r.passesSeen != GameObject::passesEpoch() || r.freesSeen != freeCount_) {
        r.passesSeen = GameObject::passesEpoch();
        r.freesSeen = freeCount_;
        r.objects.clear();
        for (auto& o : objects_)
            if (o->mayRun(pass)) r.objects.push_back(o.get());
    }
    return r.objects;
}

void Scene::startPending() {
    // Taken before the pass: a component woken by a start() makes the next call look again.
    if (startsSeen_ == Component::startableEpoch_) return;
    startsSeen_ = Component::startableEpoch_;
    forEachLive([](Component& c) {
        if (!c.started_ && c.awoken_) {
            c.started_ = true;
            c.start();
        }
    });
}

void Scene::finishComponent(Component& c) {
    c.destroyed_ = true;
    engine_.scheduler().stopAll(&c);
    engine_.scheduler().cancelAll(&c);
    if (c.awoken_) {
        if (c.enabled_ && c.owner_->activeInHierarchy()) c.onDisable();
        c.onDestroy();
    }
}

void Scene::flushDestroyed() {
    double now = engine_.time().time;
    for (auto& d : delayed_)
        if (d.at <= now + 1e-6 && d.obj) {
            markDestroyed(*d.obj);
            d.obj = nullptr;
        }
    std::erase_if(delayed_, [](auto& d) { return d.obj == nullptr; });

    // Components removed on their own.
    while (!deadComponents_.empty()) {
        auto dead = std::move(deadComponents_);
        deadComponents_.clear();
        for (Component* c : dead) {
            GameObject& o = *c->owner_;
            if (o.destroyed_) continue;  // goes with its object below
            c->destroyed_ = false;
            finishComponent(*c);
            std::erase_if(o.components_, [c](auto& p) { return p.get() == c; });
            ++GameObject::contentsEpoch_;
        }
    }
    if (!pendingRemoval_) return;
    // onDestroy for everything first, so a callback may still look at its partners. A
    // callback may destroy more objects (or parent a survivor under a dying one): go round
    // until no object is left unfinished.
    for (bool again = true; again;) {
        again = false;
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject& o = *objects_[i];
            if (!o.destroyed_) continue;
            for (auto* ch : o.transform().children()) markDestroyed(ch->gameObject());
            if (o.finished_) continue;
            o.finished_ = again = true;
            for (size_t j = 0; j < o.components_.size(); ++j) finishComponent(*o.components_[j]);
        }
    }
    pendingRemoval_ = false;
    std::erase_if(deadComponents_, [](Component* c) { return c->owner_->destroyed_; });
    for (auto& o : objects_)
        if (o->destroyed_) {
            // Detach from a surviving parent.
            if (auto* p = o->transform().parent(); p && !p->gameObject().destroyed_)
                std::erase(p->children_, &o->transform());
        }
    std::erase_if(delayed_, [](auto& d) { return d.obj && d.obj->destroyed_; });
    ++freeCount_;
    ++GameObject::contentsEpoch_;
    std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
}

void Scene::unloadNonPersistent() {
    for (auto& o : objects_) {
        Transform* t = &o->transform();
        while (t->parent()) t = t->parent();
        if (!t->gameObject().persistent_) markDestroyed(*o);
    }
    // Delayed destroys of persistent objects still stand; the rest go with their objects.
    flushDestroyed();
}

void Scene::destroyAll() {
    for (auto& o : objects_) markDestroyed(*o);
    delayed_.clear();
    flushDestroyed();
}

}  // namespace rs
