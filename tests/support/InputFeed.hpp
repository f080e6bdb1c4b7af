#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/System.hpp"
#include "platform/math/Vector2.hpp"

namespace rs::test {

// The one way tests feed keys and pointers: changes queued between frames reach Input in
// the next frame's input step, as a backend would, so a key goes down (and a pointer
// presses) in exactly that frame, before any component or the event system reads it.
class InputFeed : public System {
public:
    using System::System;

    void key(const std::string& name, bool down) {
        queued_.push_back([=](Input& in) { in.setKey(name, down); });
    }
    void down(int pointer, Vector2 at) {
        queued_.push_back([=](Input& in) { in.pointerDown(pointer, at); });
    }
    void move(int pointer, Vector2 at) {
        queued_.push_back([=](Input& in) { in.pointerMove(pointer, at); });
    }
    void up(int pointer, Vector2 at) {
        queued_.push_back([=](Input& in) { in.pointerUp(pointer, at); });
    }

    void pollInput() override {
        for (auto& f : queued_) f(engine().input());
        queued_.clear();
    }

private:
    std::vector<std::function<void(Input&)>> queued_;
};

}  // namespace rs::test
