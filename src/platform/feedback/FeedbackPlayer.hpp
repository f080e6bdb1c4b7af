#pragma once
#include <cmath>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Transform.hpp"
#include "platform/feedback/ControllerRumble.hpp"
#include "platform/feedback/PhoneVibration.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/prefs/Accessibility.hpp"

namespace rs {

// Plays a prepared set of feedback effects at once: a decaying shake of a target transform
// (usually the camera), a rumble of connected game controllers and a short buzz of the
// phone where the browser offers one.
// The shake runs in game time (it freezes while the game is paused) and is applied in
// lateUpdate as an offset on the target's local position; each frame the previous offset is
// taken off before the new one goes on, and stop(), the end of the shake, disabling or
// destroying the player put the position back. If something else moved the target in the
// meantime (a follow camera), that move is kept and the offset rides on it, so nothing
// drifts. Shaking a child of the camera rig avoids even that interplay.
// The target must outlive a shake under way. Defined inline so the player links wherever
// the engine core does.
class FeedbackPlayer : public Component {
public:
    struct CameraShake {
        bool enabled = true;
        // Null: this object's own transform.
        Transform* target = nullptr;
        // Peak offset at the start, in metres.
        float amplitude = 0.15f;
        // Oscillations per second.
        float frequency = 22;
        // Game seconds until the shake has died away.
        float duration = 0.35f;
        // Fall-off exponent: the envelope is (1 - t / duration) ^ decay.
        float decay = 2;
        // Weight of the shake along each local axis.
        Vector3 axes{1, 1, 0.3f};
    };
    struct Rumble {
        bool enabled = true;
        // Motor strengths in [0, 1].
        float lowFrequency = 0.7f;
        float highFrequency = 0.4f;
        float duration = 0.25f;
        // The phone's own buzz (a browser's navigator.vibrate), under the same switch.
        float phoneSeconds = 0.04f;
    };
    CameraShake shake;
    Rumble rumble;

    // Starts every enabled effect from its beginning (a shake under way restarts). The
    // player's comfort switches (Accessibility) can turn the shake or the rumble off.
    void play() {
        Accessibility comfort;
        if (engine().hasPrefs()) comfort = Accessibility::read(engine().prefs());
        if (comfort.cameraShake && shake.enabled && shake.duration > 0 && targetTransform()) {
            restore();
            elapsed_ = 0;
            shaking_ = true;
        }
        if (comfort.rumble && rumble.enabled && rumble.duration > 0) {
            rumbled_ = rumble_.rumble(rumble.lowFrequency, rumble.highFrequency, rumble.duration);
            rumbleLeft_ = rumble.duration;
            phoneBuzzMs_ = PhoneVibration::millisecondsFor(rumble.phoneSeconds);
            PhoneVibration::vibrate(rumble.phoneSeconds);
        } else {
            phoneBuzzMs_ = 0;
        }
    }
    void stop() {
        shaking_ = false;
        restore();
        if (rumbleLeft_ > 0) rumble_.stop();
        rumbleLeft_ = 0;
    }
    bool isPlaying() const { return shaking_ || rumbleLeft_ > 0; }
    // Controllers the last play() reached (0 without any).
    int rumbledControllers() const { return rumbled_; }
    // The phone buzz the last play() asked for, in ms (0: none, the switch is off); the
    // device buzzes only where the platform offers it.
    int phoneBuzzMs() const { return phoneBuzzMs_; }
    // The offset currently added to the target.
    Vector3 currentOffset() const { return offset_; }

    void lateUpdate() override {
        float dt = time().deltaTime;
        if (rumbleLeft_ > 0) rumbleLeft_ = std::max(0.0f, rumbleLeft_ - time().unscaledDeltaTime);
        if (!shaking_) return;
        elapsed_ += dt;
        if (elapsed_ >= shake.duration || !targetTransform()) {
            shaking_ = false;
            restore();
            return;
        }
        apply(offsetAt(elapsed_));
    }
    void onDisable() override { stop(); }
    void onDestroy() override {
        stop();
        rumble_.release();
    }

    // The shake's offset t game seconds in (zero from duration on).
    Vector3 offsetAt(float t) const {
        if (!(t >= 0) || t >= shake.duration) return Vector3::zero();
        float env = shake.amplitude * std::pow(1 - t / shake.duration, shake.decay);
        // Three unrelated rates per axis, so the shake wanders instead of drawing a line.
        double w = 2 * 3.14159265358979 * shake.frequency * t;
        return {shake.axes.x * env * static_cast<float>(std::sin(w)),
                shake.axes.y * env * static_cast<float>(std::sin(1.31 * w + 1.7)),
                shake.axes.z * env * static_cast<float>(std::sin(0.77 * w + 3.1))};
    }

private:
    Transform* targetTransform() const {
        return shake.target ? shake.target : &gameObject().transform();
    }
    // Where the target would be without the shake: moves made by others since our last
    // write (cur differs from what we wrote) are kept as moves of that base.
    Vector3 currentBase() const {
        Vector3 cur = appliedTo_->localPosition();
        return applied_ ? base_ + (cur - written_) : cur;
    }
    void apply(const Vector3& offset) {
        Transform* tr = targetTransform();
        if (applied_ && appliedTo_ != tr) restore();
        appliedTo_ = tr;
        base_ = currentBase();
        offset_ = offset;
        written_ = base_ + offset;
        tr->setLocalPosition(written_);
        applied_ = true;
    }
    void restore() {
        if (applied_ && appliedTo_) appliedTo_->setLocalPosition(currentBase());
        applied_ = false;
        appliedTo_ = nullptr;
        offset_ = Vector3::zero();
    }

    ControllerRumble rumble_;
    Transform* appliedTo_ = nullptr;
    Vector3 offset_;
    Vector3 base_;
    Vector3 written_;
    float elapsed_ = 0;
    float rumbleLeft_ = 0;
    int rumbled_ = 0;
    int phoneBuzzMs_ = 0;
    bool shaking_ = false;
    bool applied_ = false;
};

}  // namespace rs
