#pragma once
#include <memory>
#include <vector>

#include "cameras/PoseRing.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/Color.hpp"

namespace rs {

class Camera;
class GameObject;
class MatchController;
class Transform;
class TvCamera;

// The knock-out watched again on the ring's TV. Until a round is decided it keeps the last
// `seconds` of the fighters' drawn poses in a ring buffer (after every frame, game time).
// At the decision, unless the match is won (the winner scene comes first), it plays them
// back in slow motion on copies of the fighters standing on a replay stage out of the
// fight camera's sight, seen by the TV's own camera moved there; the live cuts (TvCamera)
// wait meanwhile. It ends when the playback reaches the decision, before the next round's
// load (seconds / slowMotion must stay under the 3 s between them), and puts the TV
// camera back. Nothing it does reaches the physics: it reads transforms that carry bodies
// and writes only the copies, which have none, and the camera.
class TvReplay : public Component {
public:
    enum class State { Recording, Playing, Done };

    const MatchController* match = nullptr;
    TvCamera* live = nullptr;
    // The TV's camera (on the live cuts' object).
    Camera* screenCamera = nullptr;
    // The fighters' drawn objects and their copies on the stage, in the same order.
    std::vector<Transform*> sources;
    std::vector<Transform*> copies;
    // Holds the copies and the stage's ring; active only while the replay plays.
    GameObject* stage = nullptr;
    // Lit on the TV's frame while the replay plays (optional).
    GameObject* lamp = nullptr;
    // From the ring to the stage.
    Vector3 stageOffset;
    // Which sources are the two heads (the replay's camera keeps between them).
    int redHead = -1, blueHead = -1;
    double seconds = 2.0;
    float slowMotion = 0.7f;
    float fieldOfView = 13;
    Color clearColor{0.12f, 0.03f, 0.04f};

    State state() const { return state_; }
    // Game time of the poses on the TV now, and of the decision.
    double playhead() const { return playhead_; }
    double decidedAt() const { return decidedAt_; }
    const PoseRing* ring() const { return ring_.get(); }

    void start() override;
    void lateUpdate() override;

private:
    void begin(double now);
    void show(double time);
    void finish();

    std::unique_ptr<PoseRing> ring_;
    std::vector<PoseRing::Pose> poses_;
    State state_ = State::Recording;
    double playhead_ = 0, decidedAt_ = 0;
    Vector3 homePosition_;
    float homeFov_ = 0;
    Color homeClear_;
};

}  // namespace rs
