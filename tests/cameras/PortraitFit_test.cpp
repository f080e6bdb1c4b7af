// The fight camera on the real fight scenes at a landscape and a phone's screen, both ways
// round: both fighters stand whole on the screen, and landscape draws the framed view.
#include <gtest/gtest.h>

#include "cameras/PortraitFit.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "frontend/GameWorld.hpp"
#include "frontend/MainMenu.hpp"
#include "match/MatchController.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"

namespace rs::test {
namespace {

struct Shot {
    const char* scene;
    int player;
    int width, height;
    friend void PrintTo(const Shot& s, std::ostream* os) {
        *os << s.scene << " " << s.width << "x" << s.height;
    }
};

class FightView : public GameWorld, public ::testing::WithParamInterface<Shot> {};

TEST_P(FightView, BothFightersStandWholeOnTheScreen) {
    const Shot& s = GetParam();
    engine.screen().setSize(s.width, s.height);
    store.setInt(settings_keys::player, s.player);
    load(s.scene);
    auto* gc = engine.scene().findObjectOfType<MatchController>();
    ASSERT_TRUE(gc && gc->mainCam);
    // Into the fight, where the zoom has settled on its band.
    seconds(4);
    Camera* cam = Camera::main(engine.scene());
    ASSERT_NE(cam, nullptr);
    FighterBody* blue = s.player == 1 ? static_cast<FighterBody*>(gc->bot) : gc->bluePlayer;
    for (FighterBody* f : {static_cast<FighterBody*>(gc->redFighter), blue}) {
        for (GameObject* part :
             {f->parts[Part::Head], f->parts[Part::LeftFoot], f->parts[Part::RightFoot]}) {
            SCOPED_TRACE(part->name);
            Vector3 p = cam->worldToScreenPoint(part->transform().position(), s.width, s.height);
            EXPECT_GT(p.z, 0);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, s.width);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, s.height);
        }
    }
    // Landscape draws the view as framed; upright widens it.
    if (s.width > s.height)
        EXPECT_FLOAT_EQ(cam->fieldOfView, gc->mainCam->fieldOfView);
    else
        EXPECT_GT(cam->fieldOfView, gc->mainCam->fieldOfView * 1.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, FightView,
                         ::testing::Values(Shot{scene_names::singlePlayer, 1, 1280, 720},
                                           Shot{scene_names::singlePlayer, 1, 2340, 1080},
                                           Shot{scene_names::singlePlayer, 1, 1080, 2340},
                                           Shot{scene_names::twoPlayer, 2, 1080, 2340},
                                           Shot{scene_names::twoPlayer, 2, 720, 1280}));

// The winner's view turns to the winner; upright the loser still stands whole beside it.
class WinnerView : public GameWorld {};

TEST_F(WinnerView, UprightShowsBothFightersWhole) {
    engine.screen().setSize(1080, 2340);
    load(scene_names::winner);
    seconds(3.8);
    auto* mc = engine.scene().findObjectOfType<MainMenu>();
    ASSERT_TRUE(mc && mc->redFighter && mc->blueFighter);
    Camera* cam = Camera::main(engine.scene());
    for (FighterBody* f :
         {static_cast<FighterBody*>(mc->redFighter), static_cast<FighterBody*>(mc->blueFighter)}) {
        for (GameObject* part :
             {f->parts[Part::Head], f->parts[Part::LeftFoot], f->parts[Part::RightFoot]}) {
            SCOPED_TRACE(part->name);
            Vector3 p = cam->worldToScreenPoint(part->transform().position(), 1080, 2340);
            EXPECT_GT(p.z, 0);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 1080);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 2340);
        }
    }
}

TEST(PortraitFitFov, KeepsTheWideScreensViewAcross) {
    struct Case {
        float fov, aspect, want;
    };
    // tan(13 deg) x (4/3) / (1080/2340) = tan(33.7 deg).
    for (const Case& c :
         {Case{26, 16.0f / 9, 26}, Case{26, 4.0f / 3, 26}, Case{26, 1080.0f / 2340, 67.41f},
          Case{170, 0.1f, 170}, Case{26, 0, 26}}) {
        SCOPED_TRACE(c.aspect);
        EXPECT_NEAR(PortraitFit::fittedFov(c.fov, c.aspect, 4.0f / 3), c.want, 0.05f);
    }
}

}  // namespace
}  // namespace rs::test
