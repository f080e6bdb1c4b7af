// Blue's side marks on the fighters scene: there when the comfort switch is on, on Blue's
// trunks and both gloves only, and absent when it is off.
#include <gtest/gtest.h>

#include <string>

#include "fighter/HandContact.hpp"
#include "fighter/PlayerFighter.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/prefs/Accessibility.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "scenes/FighterFixture.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;

namespace {

class SideMarks : public test::EngineFixture {
protected:
    FighterFixture fx;
    // Marks among the direct children of o.
    static int marks(const GameObject& o) {
        int n = 0;
        for (Transform* c : o.transform().children())
            if (c->gameObject().name.rfind("SideMark", 0) == 0 &&
                c->gameObject().getComponent<MeshRenderer>())
                ++n;
        return n;
    }
    void build(bool on) {
        Accessibility a;
        a.sideMarks = on;
        a.write(store);
        physics();
        loadScene(on ? "marked" : "plain", [this](Scene& s) { fx = buildFighterFixture(s); });
    }
};

TEST_F(SideMarks, OnlyBlueIsMarkedAndOnlyWhenAsked) {
    for (bool on : {false, true}) {
        build(on);
        EXPECT_EQ(marks(*fx.blue->parts[Part::Root]), on ? 2 : 0);
        EXPECT_EQ(marks(fx.blue->leftHandContact->gameObject()), on ? 1 : 0);
        EXPECT_EQ(marks(fx.blue->rightHandContact->gameObject()), on ? 1 : 0);
        EXPECT_EQ(marks(*fx.red->parts[Part::Root]), 0);
        EXPECT_EQ(marks(fx.red->leftHandContact->gameObject()), 0);
    }
}

}  // namespace
