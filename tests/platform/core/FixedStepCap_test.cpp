#include <gtest/gtest.h>

#include "platform/core/Component.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"

using namespace rs;

namespace {

// Sets the fixed step to a new value in its first fixed update, as a game-speed component
// does when it starts during the steps.
struct StepChanger : Component {
    float to = 0;
    bool done = false;
    void fixedUpdate() override {
        if (!done) time().fixedDeltaTime = to;
        done = true;
    }
};

}  // namespace

TEST(FixedStepCap, NoFrameRunsMoreStepsThanTheCapAndTheDropIsSaidOnce) {
    struct Case {
        const char* what;
        float step;      // fixed step at the start
        float changeTo;  // set in the first fixed update (0: no change)
        double frame;    // real seconds per frame
        int stepsFirst;  // fixed steps in the first frame
        bool drops;
    };
    for (const Case& c : {
             Case{"tiny step", 1e-9f, 0, 1.0 / 60, 50, true},
             Case{"made tiny mid-frame", 0.02f, 2e-8f, 0.2, 50, true},
             Case{"longest frame at the normal step", 0.02f, 0, 1.0 / 3, 16, false},
             Case{"normal frame", 0.02f, 0, 1.0 / 60, 0, false},
             Case{"normal step made finer mid-frame", 0.02f, 0.01f, 0.1, 9, false},
         }) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.time().fixedDeltaTime = c.step;
        if (c.changeTo > 0) e.scene().createObject("S").addComponent<StepChanger>().to = c.changeTo;
        LogCapture log;
        e.frame(c.frame);
        // Frame 1 with a changer: its start comes first, so a step always runs.
        EXPECT_EQ(e.fixedStepsLastFrame(), c.stepsFirst);
        EXPECT_EQ(e.droppedFixedTime() > 0, c.drops);
        for (int i = 0; i < 5; ++i) {
            e.frame(c.frame);
            EXPECT_LE(e.fixedStepsLastFrame(), e.time().maximumFixedStepsPerFrame);
        }
        EXPECT_EQ(log.count("physics steps"), c.drops ? 1 : 0);
    }
}
