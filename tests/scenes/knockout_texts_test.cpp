// The knock-out as the player sees it, in the real game run headless at a landscape and a
// phone-upright size: the round's texts cover neither fighter, no hint shows, and the
// picture keeps both fighters and the TV on screen.
#include <gtest/gtest.h>

#include "cameras/ClearViewPlacer.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "opponents/AutoplayDriver.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scenes/SceneRegistry.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {

namespace {
// A renderer that says it draws (as the window's does), without a window: the texts are
// placed for it as for a run with no renderer at all; only one that draws nothing skips it.
struct DrawingRenderer : Renderer {
    using Renderer::Renderer;
};
}  // namespace

TEST(KnockOutPicture, TextsClearOfTheFightersAndEverythingOnScreen) {
    struct Size {
        int w, h;
        bool drawing;
    } sizes[] = {{1280, 720, false}, {1080, 2340, false}, {1280, 720, true}};
    for (const Size& sz : sizes) {
        SCOPED_TRACE(::testing::Message() << sz.w << "x" << sz.h << (sz.drawing ? " drawn" : ""));
        TempFolder temp;
        SettingsStore store(temp.file("settings.txt"));
        Engine engine;
        engine.setPrefs(&store);
        engine.screen().setSize(sz.w, sz.h);
        engine.random().setSeed(1);
        engine.addSystem<PhysicsWorld>();
        engine.addSystem<EventSystem>();
        engine.addSystem<AutoplayDriver>(true, false, 1);
        if (sz.drawing) engine.addSystem<DrawingRenderer>();
        registerScenes(engine.scenes());
        setUpDirectFight(store, scene_names::singlePlayer);
        ASSERT_TRUE(engine.scenes().loadNow(scene_names::singlePlayer));
        MatchController* gc = engine.scene().findObjectOfType<MatchController>();
        ASSERT_NE(gc, nullptr);
        int f = 0;
        while (!gc->roundDecided && f++ < 60 * 120) engine.frame(1.0 / 60.0);
        ASSERT_TRUE(gc->roundDecided);
        Camera* cam = engine.scene().find(object_names::mainCamera)->getComponent<Camera>();
        GameObject* ko = engine.scene().find("KnockOutText");
        GameObject* win = engine.scene().find(object_names::winText);
        ASSERT_TRUE(ko && win);
        GameObject* finish = engine.scene().find(object_names::finishPanel);
        ASSERT_NE(finish, nullptr);
        auto* placer = finish->getComponent<ClearViewPlacer>();
        ASSERT_NE(placer, nullptr);
        GameObject* tv = engine.scene().find(object_names::tvScreen);
        ASSERT_NE(tv, nullptr);
        // The 2.9 s from the decision to the next round's load.
        for (int k = 0; k < 174; ++k) {
            engine.frame(1.0 / 60.0);
            SCOPED_TRACE(::testing::Message() << "frame " << k << " after the decision");
            for (GameObject* hint : gc->texts) ASSERT_FALSE(hint->activeInHierarchy());
            // The box stands where its placer put it this frame.
            UiRect box = finish->getComponent<RectTransform>()->screenRect();
            const UiRect& placed = placer->placement().rect;
            ASSERT_GT(placed.width, 0) << "never placed";
            ASSERT_NEAR(box.x, placed.x, 1);
            ASSERT_NEAR(box.y, placed.y, 1);
            ASSERT_NEAR(box.width, placed.width, 1);
            ASSERT_NEAR(box.height, placed.height, 1);
            UiRect texts[] = {ko->getComponent<RectTransform>()->screenRect(),
                              win->getComponent<RectTransform>()->screenRect()};
            for (FighterBody* fighter :
                 {static_cast<FighterBody*>(gc->redFighter), static_cast<FighterBody*>(gc->bot)}) {
                for (GameObject* part : fighter->parts) {
                    Vector3 p = cam->worldToScreenPoint(part->transform().position(), sz.w, sz.h);
                    for (const UiRect& r : texts)
                        ASSERT_FALSE(r.contains({p.x, p.y})) << part->name << " under a text";
                    // Once the camera has turned to the loser (a few frames), whole in view.
                    if (k >= 30) {
                        ASSERT_GT(p.x, 0) << part->name;
                        ASSERT_LT(p.x, sz.w) << part->name;
                        ASSERT_GT(p.y, 0) << part->name;
                        ASSERT_LT(p.y, sz.h) << part->name;
                    }
                }
            }
            if (k >= 30) {
                Vector3 t = cam->worldToScreenPoint(tv->transform().position(), sz.w, sz.h);
                ASSERT_TRUE(t.x > 0 && t.x < sz.w && t.y > 0 && t.y < sz.h) << "the TV off screen";
            }
        }
    }
}

}  // namespace rs::test
