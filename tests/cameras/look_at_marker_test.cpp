#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "cameras/LookAtMarker.hpp"
#include "names/ObjectNames.hpp"
#include "platform/core/Engine.hpp"
#include "platform/render/NullRenderer.hpp"
#include "support/DrawingRenderer.hpp"

using namespace rs;

namespace {

enum Body { None, P1, P2, Bot };

const char* bodyName(Body b) {
    return b == P1   ? object_names::redBody
           : b == P2 ? object_names::blueBody
                     : object_names::botBody;
}
Vector3 bodyAt(Body b) {
    return b == P1 ? Vector3(-4, 2, 3) : b == P2 ? Vector3(4, 2, 3) : Vector3(0, 2, 9);
}

// A marker at the origin facing +z, and whichever fighter bodies a case asks for.
class MarkerWorld : public ::testing::Test {
protected:
    Engine engine;
    LookAtMarker* marker = nullptr;

    void load(bool p1, bool p2, bool bot, const std::vector<Body>& list) {
        engine.scenes().add("m", [=, this](Scene& s) {
            for (Body b : list) {
                auto& o = s.createObject(bodyName(b));
                o.transform().setPosition(bodyAt(b));
            }
            auto& m = s.createObject("Spot");
            marker = &m.addComponent<LookAtMarker>();
            marker->watchRed = p1;
            marker->watchBlue = p2;
            marker->watchBot = bot;
        });
        ASSERT_TRUE(engine.scenes().loadNow("m"));
    }
    // The body the marker faces, or None while it has not turned at all.
    Body facing() const {
        Transform& t = marker->transform();
        if (Quaternion::angle(t.rotation(), Quaternion()) < 1e-3f) return None;
        for (Body b : {P1, P2, Bot}) {
            Vector3 to = (bodyAt(b) - t.position()).normalized();
            if (Vector3::dot(t.forward(), to) > 0.9999f) return b;
        }
        return None;
    }
    GameObject& addBody(Body b, const Vector3& at) {
        auto& o = engine.scene().createObject(bodyName(b));
        o.transform().setPosition(at);
        return o;
    }
};

struct MarkerCase {
    const char* name;
    bool p1, p2, bot;
    std::vector<Body> bodies;
    Body faces;
};

void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkerCases : public MarkerWorld, public ::testing::WithParamInterface<MarkerCase> {};

}  // namespace

TEST_P(MarkerCases, FacesTheLastFlaggedBodyThatExists) {
    const MarkerCase& c = GetParam();
    load(c.p1, c.p2, c.bot, c.bodies);
    engine.runFrames(5);
    EXPECT_EQ(facing(), c.faces);
}

INSTANTIATE_TEST_SUITE_P(
    Markers, MarkerCases,
    ::testing::Values(MarkerCase{"NoFlagNeverTurns", false, false, false, {P1, P2, Bot}, None},
                      MarkerCase{"Player1", true, false, false, {P1, P2, Bot}, P1},
                      MarkerCase{"Player2OverPlayer1", true, true, false, {P1, P2, Bot}, P2},
                      MarkerCase{"BotOverAll", true, true, true, {P1, P2, Bot}, Bot},
                      MarkerCase{"BotMissingFallsBack", true, false, true, {P1, P2}, P1},
                      MarkerCase{"Player2InSinglePlayer", false, true, false, {P1, Bot}, None},
                      MarkerCase{"Player2OrBotAgainstBot", false, true, true, {P1, Bot}, Bot},
                      MarkerCase{"Player2OrBotTwoPlayers", false, true, true, {P1, P2}, P2}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(MarkerWorld, AMissingBodyIsLookedUpEveryFrameAndPickedUpWhenItComes) {
    // The single-player scene: no "Bruko_BodyP2".
    load(false, true, false, {P1, Bot});
    engine.runFrames(30);
    EXPECT_EQ(facing(), None);
    // Found at the end of the next frame's update, faced from the one after.
    addBody(P2, bodyAt(P2));
    engine.runFrames(1);
    EXPECT_NE(marker->blueTarget, nullptr);
    engine.runFrames(1);
    EXPECT_EQ(facing(), P2);
}

TEST_F(MarkerWorld, ABodyReplacedUnderTheSameNameIsFollowedNextFrame) {
    // Only player 1 is flagged and found; the bodies nobody asked for are missing, which
    // keeps the look-ups going, so a new player-1 body takes over.
    load(true, false, false, {P1});
    engine.runFrames(2);
    ASSERT_EQ(facing(), P1);
    engine.scene().find(object_names::redBody)->setActive(false);
    Vector3 now(7, 1, -5);
    GameObject& fresh = addBody(P1, now);
    engine.runFrames(1);
    EXPECT_EQ(marker->redTarget, &fresh.transform());
    engine.runFrames(1);
    Transform& t = marker->transform();
    EXPECT_GT(Vector3::dot(t.forward(), (now - t.position()).normalized()), 0.9999f);
}

// A marker is only ever seen: under a renderer that draws no frames it does not turn, under
// one that draws it faces its body as ever.
TEST(MarkerDrawing, TurnsOnlyWhereFramesAreDrawn) {
    for (bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "frames drawn" : "no frame drawn");
        Engine e;
        test::addRenderer(e, drawn);
        Transform* spot = nullptr;
        e.scenes().add("m", [&spot](Scene& s) {
            s.createObject(object_names::redBody).transform().setPosition({-4, 2, 3});
            auto& m = s.createObject("Spot");
            m.addComponent<LookAtMarker>().watchRed = true;
            spot = &m.transform();
        });
        ASSERT_TRUE(e.scenes().loadNow("m"));
        e.runFrames(3);
        Vector3 to = Vector3(-4, 2, 3).normalized();
        if (drawn)
            EXPECT_GT(Vector3::dot(spot->forward(), to), 0.9999f);
        else
            EXPECT_EQ(spot->rotation(), Quaternion());
    }
}
