#include "platform/core/GameObject.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(scene), transform_(*this) {
    // A new object can be what a search kept from before did not find.
    ++contentsEpoch_;
}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_.engine();
}

void GameObject::hierarchyChanged() {
    ++hierarchyEpoch_;
    ++contentsEpoch_;
    ++Component::startableEpoch_;
}

bool GameObject::walkActive() const {
    bool active = true;
    for (const Transform* t = &transform_; t && active; t = t->parent())
        active = t->gameObject().active_;
    activeCached_ = active;
    activeEpoch_ = hierarchyEpoch_;
    return active;
}

int GameObject::sendMessage(std::string_view message, std::span<const float> args) {
    if (destroyed_ || !activeInHierarchy()) return 0;
    int called = 0;
    // By index and up to the count at the call: a handler may add components.
    size_t n = components_.size();
    for (size_t i = 0; i < n && i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        for (size_t k = 0; k < c->receivers_.size(); ++k) {
            if (c->receivers_[k].first != message || !c->receivers_[k].second) continue;
            // A copy, so a handler that re-registers its own name stays safe.
            Component::MessageHandler fn = c->receivers_[k].second;
            fn(args);
            ++called;
            break;
        }
    }
    return called;
}

void GameObject::passesChanged() {
    // A component leaving later keeps its bits here: a pass may visit the object for nothing.
    passes_ = 0;
    for (auto& c : components_) passes_ |= Component::kAllPasses & ~c->keepsBase_;
    ++passesEpoch_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component* raw = c.get();
    passes_ |= Component::kAllPasses & ~raw->keepsBase_;
    ++passesEpoch_;
    components_.push_back(std::move(c));
    ++contentsEpoch_;
    if (!scene_.building() && activeInHierarchy() && !destroyed_) {
        raw->awoken_ = true;
        ++Component::startableEpoch_;
        raw->awake();
        if (raw->enabled_) raw->onEnable();
    }
}

void GameObject::setActive(bool active) {
    if (active == active_) return;
    bool was = activeInHierarchy();
    active_ = active;
    hierarchyChanged();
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
