#pragma once

namespace rs {

class SettingsStore;

// The player's comfort switches, kept in the settings store under keys of the engine's own.
// Effects read them when they start: the feedback player (shake, rumble), hit sparks and
// blood (flashScale), the fighters' side marks.
struct Accessibility {
    static constexpr const char* kNoShakeKey = "noCameraShake";
    static constexpr const char* kNoRumbleKey = "noRumble";
    static constexpr const char* kReducedFlashingKey = "reducedFlashing";
    static constexpr const char* kSideMarksKey = "sideMarks";

    bool cameraShake = true;
    bool rumble = true;
    bool reducedFlashing = false;
    // Red and Blue told apart by a mark as well as by colour.
    bool sideMarks = false;

    // How much of a flash (sparks, blood) to show: fewer, dimmer particles when reduced.
    float flashScale() const { return reducedFlashing ? 0.35f : 1.0f; }

    static Accessibility read(const SettingsStore& store);
    void write(SettingsStore& store) const;
};

}  // namespace rs
