#include "cameras/Crowd.hpp"

#include <cmath>

#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Renderer.hpp"

namespace rs {

namespace {

// A steady per-figure number in [0, 1) from its index (a hash, not a random stream).
float spread(uint32_t i, uint32_t salt) {
    uint32_t h = i * 2654435761u ^ salt * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// A turn about z for the sway, which stays within a few degrees: the series agree with sin
// and cos to float precision there (the first term left out is below 1e-9 at 2 degrees),
// and the crowd turns a few hundred figures every frame.
Quaternion swayAroundZ(float degrees) {
    float half = degrees * Mathf::Deg2Rad * 0.5f, sq = half * half;
    return {0, 0, half * (1 - sq / 6), 1 - sq * 0.5f + sq * sq / 24};
}

}  // namespace

void Crowd::start() {
    renderer_ = engine().system<Renderer>();
    if (match) {
        lastHealth_[0] = match->healthOf(Side::Red);
        lastHealth_[1] = match->healthOf(Side::Blue);
    }
}

void Crowd::update() {
    float dt = time().deltaTime;
    clock_ += dt;
    cheer_ = cheer_ > dt ? cheer_ - dt : 0;
    if (match) {
        for (int i = 0; i < 2; ++i) {
            float h = match->healthOf(i == 0 ? Side::Red : Side::Blue);
            if (h < lastHealth_[i]) cheer_ = cheerSeconds;
            lastHealth_[i] = h;
        }
        if (match->roundDecided) standing_ = true;
    }
    // A pose depends on the clock and the state above only, so the next drawn frame sets it
    // whole; a headless run or a replay running ahead skips the few hundred transforms.
    if (!renderer_ || !renderer_->drawsFrames() || engine().drawingSkipped()) return;
    float excitement = standing_ ? 1.0f : cheer_ / cheerSeconds;
    for (uint32_t i = 0; i < figures.size(); ++i) {
        float armsUp = standing_ || cheer_ > 0 ? excitement : 0;
        pose(figures[i], i, clock_, standing_ ? standRise : 0, armsUp);
    }
}

void Crowd::pose(Figure& f, uint32_t index, float clock, float lift, float armsUp) {
    if (!f.root) return;
    float phase = spread(index, 1) * 6.2832f, pace = 0.7f + spread(index, 2) * 0.6f;
    float sway = std::sin(clock * pace * 2.0f + phase);
    // Cheering figures hop at their own pace; calm ones only sway.
    float bounce = armsUp > 0 ? hop * armsUp * std::fabs(std::sin(clock * pace * 7.0f + phase)) : 0;
    float rise = lift + bounce;
    if (rise != f.posedRise) {
        f.root->setPosition(f.seat + Vector3(0, rise, 0));
        f.posedRise = rise;
    }
    f.root->setLocalRotation(f.facing * swayAroundZ(4.0f * sway));
    float arm = 20.0f + armsUp * (150.0f + 10.0f * sway);
    if (arm == f.posedArm) return;
    f.posedArm = arm;
    if (f.leftArm) f.leftArm->setLocalRotation(Quaternion::angleAxis(-arm, Vector3::forward()));
    if (f.rightArm) f.rightArm->setLocalRotation(Quaternion::angleAxis(arm, Vector3::forward()));
}

}  // namespace rs
