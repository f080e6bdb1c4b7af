#pragma once
#include <unordered_map>

#include "platform/core/System.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

class GameObject;
class Transform;

// Smooth motion on screens faster than the fixed step: the physics leaves here each body's
// world pose before and after the step it just took, and the renderer draws the body (and
// everything under it) between the two, as far along as game time has run past that step.
// Game code still sees the real, stepped poses; only what is drawn moves in between.
// The application keeps the switch in the settings store (see SmoothMotion.hpp).
class DrawInterpolation : public System {
public:
    explicit DrawInterpolation(Engine& engine) : System(engine) {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // Whether any frame is drawn at all (false under a renderer that draws nothing): the
    // poses are only read for drawing, so without frames the physics leaves none here.
    bool drawn() const { return drawn_; }
    void setDrawn(bool drawn) { drawn_ = drawn; }
    // Whether the physics should leave its poses here.
    bool recording() const { return enabled_ && drawn_; }

    // The physics, after each fixed step: the poses of that step start over.
    void beginStep() { poses_.clear(); }
    void record(const GameObject& object, const Vector3& p0, const Quaternion& q0,
                const Vector3& p1, const Quaternion& q1);

    // How far game time has run past the last fixed step, in steps: 0 to 1.
    float fraction() const;

    // The move that takes t from where it is to where it is drawn: that of the nearest of
    // t and its parents with recorded poses. False (no move) when off, when nothing above t
    // was recorded, or when game code has moved that object since the step.
    bool correction(const Transform& t, Vector3& move, Quaternion& turn) const;
    // t's world pose as drawn.
    void drawnPose(const Transform& t, Vector3& position, Quaternion& rotation) const;

    void afterSceneUnload() override { poses_.clear(); }

private:
    struct Poses {
        Vector3 p0, p1;
        Quaternion q0, q1;
    };
    std::unordered_map<const GameObject*, Poses> poses_;
    bool enabled_ = true;
    bool drawn_ = true;
};

}  // namespace rs
