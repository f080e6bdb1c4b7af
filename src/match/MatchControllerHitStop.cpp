// The hit-stop: a landed head hit holds the picture for a moment of slowed time, a
// knock-out for longer. The hold counts real frame time, which a headless run and a replay
// fix, so runs and their replays stay the same.
#include <algorithm>

#include "match/MatchController.hpp"
#include "platform/core/Engine.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void MatchController::startHitStop(const HitStopHold& hold) {
    // Reduced flashing tones the hold down: shorter and less slow.
    bool reduced = engine().hasPrefs() && Accessibility::read(prefs()).reducedFlashing;
    float hitStopToneDown = reduced ? 0.5f : 1.0f;
    float seconds = hold.seconds * hitStopToneDown;
    // Toned down, time runs nearer its own speed.
    float scale = 1.0f - (1.0f - hold.timeScale) * hitStopToneDown;
    // A hold already running keeps the longer wait and the slower time.
    if (hitStopLeft > 0) {
        hitStopLeft = std::max(hitStopLeft, seconds);
        hitStopScale = std::min(hitStopScale, scale);
    } else {
        hitStopLeft = seconds;
        hitStopScale = scale;
    }
    slowTime();
}

// The stored game speed, slowed. The physics keeps the stored speed's step: slowed time
// takes fewer steps, drawn in between, not shorter ones. Steps of 3 to 4 ms coming
// straight after 20 ms ones spun the feet up (100 rad/s in five steps) and the first full
// step after the hold tore the legs apart.
void MatchController::slowTime() {
    setTime();
    time().timeScale *= hitStopScale;
}

void MatchController::onDestroy() {
    if (hitStopLeft > 0 && !fightPaused) setTime();
    hitStopLeft = 0;
}

void MatchController::holdHitStop() {
    if (hitStopLeft <= 0) return;
    if (fightPaused) {
        // The pause owns the clock: a freeze still to come gets the game speed back first,
        // a landed one keeps time still until the resume brings the speed back.
        hitStopLeft = 0;
        if (freezePending) setTime();
        return;
    }
    hitStopLeft -= time().unscaledDeltaTime;
    if (hitStopLeft <= 0) {
        hitStopLeft = 0;
        setTime();
    } else {
        slowTime();
    }
}

}  // namespace rs
