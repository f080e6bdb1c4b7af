/*
 * Moves one way from recording through playback to done, stepped by lateUpdate. Each recorded
 * frame goes into the pose ring until the match reports a decided round, which either starts the
 * playback or, for a won match, skips it. Playback advances a playhead over the stored times,
 * poses the copies and aims the camera, then hands the screen back to the live cuts.
 */
#include "cameras/TvReplay.hpp"

#include "cameras/TvCamera.hpp"
#include "match/MatchController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"

namespace rs {

void TvReplay::start() {
    std::vector<const Transform*> watched(sources.begin(), sources.end());
    // Frames come at most once a drawn frame; 240 a second covers the fastest screens.
    ring_ = std::make_unique<PoseRing>(std::move(watched), seconds, 240);
    if (stage) stage->setActive(false);
    if (lamp) lamp->setActive(false);
}

void TvReplay::lateUpdate() {
    if (!ring_) return;
    double now = time().time;
    // Where nothing is drawn the replay runs its course on the snapshots' times alone: the
    // poses would only ever be shown.
    const bool drawn = !nothingIsDrawn(engine());
    if (state_ == State::Recording) {
        if (match && match->roundDecided) {
            // The decision's frame is the replay's last picture.
            ring_->record(now, drawn);
            if (!match->matchWon())
                begin(now);
            else
                state_ = State::Done;
            return;
        }
        ring_->record(now, drawn);
        return;
    }
    if (state_ != State::Playing) return;
    // The default 2 seconds at 0.7 speed take about 2.86 seconds to play.
    playhead_ += static_cast<double>(time().deltaTime) * slowMotion;
    if (playhead_ >= decidedAt_) {
        finish();
        return;
    }
    show(playhead_);
}

void TvReplay::begin(double now) {
    decidedAt_ = now;
    // The ring may hold more than the wanted span, or less after an early decision; the later of
    // the two starts is used.
    playhead_ = std::max(ring_->oldestTime(), now - seconds);
    state_ = State::Playing;
    if (stage) stage->setActive(true);
    if (lamp) lamp->setActive(true);
    // TvCamera's update sets the rotation and field of view itself, so it must stop before the
    // replay takes the camera.
    if (live) live->setEnabled(false);
    if (screenCamera) {
        // Saved before the lines below overwrite them; finish restores these values.
        homePosition_ = screenCamera->transform().position();
        homeFov_ = screenCamera->fieldOfView;
        homeClear_ = screenCamera->clearColor;
        screenCamera->transform().setPosition(homePosition_ + stageOffset);
        screenCamera->fieldOfView = fieldOfView;
        screenCamera->clearColor = clearColor;
    }
    show(playhead_);
}

void TvReplay::show(double t) {
    if (nothingIsDrawn(engine()) || !ring_->sample(t, poses_)) return;
    // Stops at the shorter list, so a missing copy or pose is never indexed.
    for (size_t i = 0; i < copies.size() && i < poses_.size(); ++i) {
        if (!copies[i]) continue;
        copies[i]->setPosition(poses_[i].position + stageOffset);
        copies[i]->setRotation(poses_[i].rotation);
    }
    if (!screenCamera) return;
    auto at = [this](int i) {
        // An unset head index (-1) counts as the origin instead of reading outside the poses.
        return i >= 0 && static_cast<size_t>(i) < poses_.size()
                   ? poses_[static_cast<size_t>(i)].position
                   : Vector3::zero();
    };
    // Between the heads, a little low, so both fighters fill the picture.
    Vector3 mid = (at(redHead) + at(blueHead)) * 0.5f + Vector3(0, -1.0f, 0);
    screenCamera->transform().lookAt(mid + stageOffset);
}

void TvReplay::finish() {
    state_ = State::Done;
    if (stage) stage->setActive(false);
    if (lamp) lamp->setActive(false);
    if (screenCamera) {
        screenCamera->transform().setPosition(homePosition_);
        screenCamera->fieldOfView = homeFov_;
        screenCamera->clearColor = homeClear_;
    }
    if (live) live->setEnabled(true);
}

}  // namespace rs
