/*
 * Leaves fighters idle under physics and samples them with StandWatch after each frame, so a dip
 * that recovers before the end still counts. One test follows Red alone for 3600 frames and also
 * tracks how far its root wanders; the other watches both fighters together for 1800.
 */
#include "FighterWorld.hpp"

namespace rs::test {

class Standing : public FighterWorld {};

// Idle for a minute: the head stays up, the root stays put, nothing blows up.
TEST_F(Standing, IdleMinuteStaysUp) {
    load();
    StandWatch w;
    w.begin(red());
    Vector3 start = rootPos(red());
    float drift = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        frames(1);
        w.sample(red());
        Vector3 d = rootPos(red()) - start;
        // Height is left out, so bobbing is not drift. Keeping the maximum catches a root that
        // wanders off and returns.
        drift = std::fmax(drift, std::sqrt(d.x * d.x + d.z * d.z));
    }
    std::printf("idle 60 s: head start %.3f min %.3f (%.0f%%), root drift %.3f, top speed %.2f\n",
                w.startHead, w.minHead, 100 * w.minHead / w.startHead, drift, w.topSpeed);
    EXPECT_TRUE(w.standing());
    EXPECT_LT(drift, 0.5f);
}

}  // namespace rs::test

namespace rs::test {

TEST_F(Standing, BothFightersIdleThirtySeconds) {
    load();
    StandWatch r, b;
    r.begin(red());
    b.begin(blue());
    for (int i = 0; i < 30 * 60; ++i) {
        frames(1);
        r.sample(red());
        b.sample(blue());
    }
    std::printf("two idle 30 s: red head min %.0f%%, blue head min %.0f%%\n",
                100 * r.minHead / r.startHead, 100 * b.minHead / b.startHead);
    EXPECT_TRUE(r.standing());
    EXPECT_TRUE(b.standing());
}

}  // namespace rs::test
