#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace rs {

// An event with listeners added by the scene set-up. invoke() calls the listeners in the
// order they were added; a listener added while the event runs waits for the next invoke.
template <class... Args>
class UiEventOf {
public:
    using Listener = std::function<void(Args...)>;

    UiEventOf() = default;
    virtual ~UiEventOf() = default;

    void addListener(Listener fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void removeAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    void invoke(Args... args) const {
        // A copy keeps the loop safe when a listener adds or clears listeners.
        auto snapshot = listeners_;
        for (auto& fn : snapshot) fn(args...);
    }

private:
    std::vector<Listener> listeners_;
};

// The argument-less event behind buttons and press handlers.
using UiEvent = UiEventOf<>;

}  // namespace rs
