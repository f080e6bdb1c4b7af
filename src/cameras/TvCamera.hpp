#pragma once
#include "platform/core/Component.hpp"

namespace rs {

class Camera;
class Transform;

// The TV camera: a camera at a fixed place that cuts every 5 s of game time between a
// close-up of the Red head, one of the Blue head and a wide view. It only turns and zooms.
// A pause (time scale 0) holds the current shot; the close-ups keep following the head.
class TvCamera : public Component {
public:
    Transform* blueHead = nullptr;
    Transform* redHead = nullptr;
    // Its rotation is the wide view.
    Transform* wideView = nullptr;
    // The camera that turns and zooms.
    Camera* screenCamera = nullptr;  // never null: the ring's builder sets it

    // Current shot: 0 wide view, 1 Red head, 2 Blue head.
    int shot() const { return shot_; }

    void start() override;
    void update() override;

private:
    Routine cutLoop();
    int shot_ = 0;
};

}  // namespace rs
