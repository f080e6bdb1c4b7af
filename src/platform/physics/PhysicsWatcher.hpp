#pragma once
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/System.hpp"
#include "platform/math/Vector3.hpp"

namespace rs {

// Checks the physics after every frame's steps for states that must never happen (the
// application's --check): every body's pose and velocities finite, every body inside the
// arena, and no joint pulled apart beyond its limits. The arena is the box around the
// scene's static solid colliders, widened by the margins; a scene without any has no bounds.
//
// Each fault is one error line, "check: frame N: body 'NAME' ...", when it begins; a body
// that stays wrong is not reported again until it has been right for a second (60 frames).
class PhysicsWatcher : public System {
public:
    explicit PhysicsWatcher(Engine& engine) : System(engine) {}

    float sideMargin = 2.0f, belowMargin = 1.0f, aboveMargin = 30.0f;
    // A locked anchor may drift this far (metres) and an angle pass its limit by this much
    // (degrees) before it counts as separated: driven ragdoll joints give a little under hard
    // contacts and punches (whole matches of the fight scenes stay within 0.06 m and 8
    // degrees).
    float anchorSlack = 0.10f;
    float angleSlack = 20.0f;

    void afterUpdate() override;
    void afterSceneUnload() override { failing_.clear(); }

    // Error lines written so far.
    int failures() const { return failures_; }
    const std::string& lastFailure() const { return last_; }
    // Frames checked (frames with a physics world).
    int64_t framesChecked() const { return frames_; }

    // The worst of each frame: the widest gap of a locked anchor (metres) and the furthest
    // any joint angle went past its limit (degrees, 0 when none did). Kept for every frame
    // checked, so a run can say how close it came, not only whether it failed.
    struct Worst {
        float gap = 0, past = 0;
    };
    const std::vector<Worst>& perFrame() const { return perFrame_; }
    // "worst joint gap a frame: median 0.012 p99 0.080 max 0.150 m; worst past a limit: ..."
    std::string figures() const;
    // Writes each frame's worst as a line "GAP PAST" to the file (for scripts that pool
    // many runs); null stops it.
    void writeFiguresTo(std::FILE* f) { figuresFile_ = f; }

private:
    void report(const void* who, int kind, bool bad, const std::string& body,
                const std::string& what);

    static constexpr int kRearmFrames = 60;
    // Faults being reported, with the good frames seen since.
    std::map<std::pair<const void*, int>, int> failing_;
    int failures_ = 0;
    int64_t frames_ = 0;
    std::string last_;
    std::vector<Worst> perFrame_;
    std::FILE* figuresFile_ = nullptr;
};

}  // namespace rs
