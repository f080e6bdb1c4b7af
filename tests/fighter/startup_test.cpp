#include "FighterWorld.hpp"

namespace rs::test {

class StartUp : public FighterWorld {};

// An idle fighter scene must not throw a limb on its first frames: nothing moves faster in
// the first second than a fighter standing still could (the guard rising tops out near 4 m/s).
TEST_F(StartUp, NoPartSnapsInTheFirstSecond) {
    load();
    float top = 0;
    int topFrame = 0;
    std::string topPart;
    for (int i = 1; i <= 60; ++i) {
        frames(1);
        for (PlayerFighter* f : {&red(), &blue()})
            for (GameObject* p : f->parts) {
                float v = p->getComponent<Rigidbody>()->velocity().magnitude();
                if (v > top) top = v, topFrame = i, topPart = p->name;
            }
    }
    std::printf("first second idle: top part speed %.2f m/s (%s, frame %d)\n", top, topPart.c_str(),
                topFrame);
    EXPECT_LT(top, 6.0f) << topPart << " on frame " << topFrame;
}

}  // namespace rs::test
