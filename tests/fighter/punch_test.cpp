/*
 * Drives Red's fists by calling the press and release methods directly, then judges the result
 * from physics: where the fist colliders go and what they touch. The first test measures each
 * fist's reach toward the opponent and its return to guard; the second loads the fighters at 3.4
 * and counts contacts on Blue's head and body. Both set the play mode and Red's fighting flag
 * after loading, then run some frames before the first punch.
 */
#include "FighterWorld.hpp"
#include "names/TagNames.hpp"
#include "platform/physics/Collision.hpp"

namespace rs::test {

class Punching : public FighterWorld {};

// Fist position in the frame of its own body object, so leaning does not count as a return.
static Vector3 fistInBody(PlayerFighter& f, bool left) {
    Collider* c = left ? f.leftFistCollider : f.rightFistCollider;
    return f.parts[Part::Body]->transform().inverseTransformPoint(c->transform().position());
}

TEST_F(Punching, FistGoesOutAndComesBackToGuard) {
    load();
    fx.control->playMode = 2;
    red().fighting = true;
    frames(90);
    for (bool left : {false, true}) {
        Vector3 guard = fistInBody(red(), left);
        Collider* fist = left ? red().leftFistCollider : red().rightFistCollider;
        float x0 = fist->transform().position().x, best = 0;
        // The button stays down through the 18 measured frames. Reach is the largest +x gain over
        // the position before the press, so a fist that only moves backwards scores 0.
        left ? red().attackL1PressDown() : red().attackR1PressDown();
        for (int i = 0; i < 18; ++i) {
            frames(1);
            best = std::fmax(best, fist->transform().position().x - x0);
        }
        left ? red().attackL1PressUp() : red().attackR1PressUp();
        // Counts frames from the release, starting at 0. It stays -1 if the fist never gets within
        // 0.35 of its guard before the limit, which is what the check for at least 0 catches.
        int back = -1;
        float limit = red().armResetTime + 1.0f;
        for (int i = 0; i < static_cast<int>(limit * 60) && back < 0; ++i) {
            frames(1);
            if ((fistInBody(red(), left) - guard).magnitude() < 0.35f) back = i;
        }
        std::printf(
            "%s fist: %.2f toward the opponent in 0.3 s; back at guard after %.2f s "
            "(limit %.2f)\n",
            left ? "left" : "right", best, back / 60.0, limit);
        EXPECT_GE(best, 0.3f);
        EXPECT_GE(back, 0);
        // Two seconds of rest, so the next fist's guard is not read in the middle of this return.
        frames(120);
    }
}

// Records fists of the other side landing on this part.
struct FistLog : Component {
    std::string fistTag;
    int hits = 0;
    void onCollisionEnter(const Collision& c) override { hits += c.tag() == fistTag; }
    void onTriggerEnter(Collider& other) override { hits += other.gameObject().tag == fistTag; }
};

TEST_F(Punching, WithinReachTheFistsLand) {
    load(3.4f);
    fx.control->playMode = 2;
    red().fighting = true;
    auto& onHead = blue().parts[Part::Head]->addComponent<FistLog>();
    auto& onBody = blue().parts[Part::Body]->addComponent<FistLog>();
    onHead.fistTag = onBody.fistTag = tag_names::redHand;
    frames(60);
    for (int n = 0; n < 6; ++n) {
        // Even rounds throw the right fist and odd rounds the left, three punches each.
        n % 2 ? red().attackL1PressDown() : red().attackR1PressDown();
        frames(20);
        n % 2 ? red().attackL1PressUp() : red().attackR1PressUp();
        frames(40);
    }
    std::printf("within reach (%.1f): %d fist contacts on the head, %d on the body\n", 3.4,
                onHead.hits, onBody.hits);
    EXPECT_GT(onHead.hits + onBody.hits, 0);
}

}  // namespace rs::test
