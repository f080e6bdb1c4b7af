#include "platform/core/GameObject.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_.engine();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (!scene_.building() && activeInHierarchy() && !destroyed_) {
        raw->awoken_ = true;
        raw->awake();
        if (raw->enabled_) raw->onEnable();
    }
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    propagateActive(was);
}

void GameObject::propagateActive(bool wasActive) {
    bool now = activeInHierarchy();
    if (now != wasActive && !destroyed_) {
        if (now) {
            if (!scene_.building()) scene_.wake(*this, true);
        } else {
            for (auto& c : components_) {
                engine().scheduler().stopAll(c.get());
                if (c->awoken_ && c->enabled_) c->onDisable();
            }
        }
    }
    for (auto* ch : transform_.children()) {
        // A child that is itself inactive does not change state.
        if (!ch->gameObject().active_) continue;
        ch->gameObject().propagateActive(wasActive);
    }
}

}  // namespace rs
