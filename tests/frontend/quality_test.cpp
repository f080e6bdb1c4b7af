// The graphics quality row of the settings panels, pressed as a player presses it, and the
// panels' layouts with it at the game's two reference canvases.
#include <string>
#include <vector>

#include "frontend/GameWorld.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/render/NullRenderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MenuUi.hpp"

namespace rs::test {
namespace {

const char* const kButtons[3] = {object_names::qualityLowButton, object_names::qualityMediumButton,
                                 object_names::qualityHighButton};

class Quality : public GameWorld {
protected:
    NullRenderer& renderer = engine.addSystem<NullRenderer>();

    void openMenuSettings() {
        load(scene_names::mainMenu);
        seconds(1.6);
        tap(object_names::settingsButton);
        ASSERT_TRUE(shown(object_names::settingsPanel));
    }
    void openFightSettings() {
        load(scene_names::singlePlayer);
        seconds(2.5);
        tap(object_names::pauseButton);
        seconds(0.2);
        tap(object_names::pauseSettingsButton);
        ASSERT_TRUE(shown(object_names::settingsPanel));
    }
    // The level whose button is marked; -1 unless exactly one is.
    int marked() {
        int found = -1, count = 0;
        for (int i = 0; i < 3; ++i)
            if (component<Panel>(kButtons[i])->color == menu_ui::kGold) found = i, ++count;
        return count == 1 ? found : -1;
    }
    void choose(int level, const char* where) {
        SCOPED_TRACE(where);
        tap(kButtons[level]);
        EXPECT_EQ(store.getInt(settings_keys::graphicsQuality, -1), level);
        EXPECT_EQ(static_cast<int>(renderer.quality()), level);
        EXPECT_FLOAT_EQ(engine.screen().particleScale,
                        qualityLevel(static_cast<GraphicsQuality>(level)).particleScale);
        EXPECT_EQ(marked(), level);
    }
};

// A press stores the key and reaches the renderer at once; the other panel (the fight's,
// built later) shows the renderer's level, and so does a panel after the store is cleared.
TEST_F(Quality, APressStoresTheLevelAndTheRendererTakesItAtOnce) {
    openMenuSettings();
    EXPECT_EQ(marked(), 2) << "high until anyone chooses";
    choose(0, "menu");
    choose(1, "menu");
    tap(object_names::settingsBackButton);
    EXPECT_EQ(store.getInt(settings_keys::graphicsQuality, -1), 1) << "BACK keeps the choice";

    openFightSettings();
    EXPECT_EQ(marked(), 1);
    choose(2, "fight");
    choose(0, "fight");
    tap(object_names::settingsResetButton);
    EXPECT_FALSE(store.hasKey(settings_keys::graphicsQuality));
    engine.runFrames(1);
    EXPECT_EQ(marked(), 0) << "the renderer still draws at low";
}

struct LayoutCase {
    const char* what;
    int width, height;
    bool fight;
};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.right() - 0.5f && b.x < a.right() - 0.5f && a.y < b.bottom() - 0.5f &&
           b.y < a.bottom() - 0.5f;
}
bool inside(const UiRect& in, const UiRect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.right() <= out.right() + 0.5f &&
           in.bottom() <= out.bottom() + 0.5f;
}

// At 1280 x 720 and 720 x 1280, in the menu and in a fight: every control of the panel sits
// inside it, apart from the others, every button a thumb's height; the panel itself covers
// no other control on screen (nor the menu's title).
TEST_F(Quality, BothPanelsLayOutInBothOrientations) {
    const LayoutCase cases[] = {{"menu landscape", 1280, 720, false},
                                {"menu portrait", 720, 1280, false},
                                {"fight landscape", 1280, 720, true},
                                {"fight portrait", 720, 1280, true}};
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine.screen().setSize(c.width, c.height);
        if (c.fight)
            openFightSettings();
        else
            openMenuSettings();
        GameObject& panel = *find(object_names::settingsPanel);
        UiRect box = rectOf(panel).screenRect();
        UiRect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        EXPECT_TRUE(inside(box, screen));
        struct Item {
            std::string name;
            UiRect rect;
        };
        std::vector<Item> items;
        for (auto* t : panel.transform().children()) {
            GameObject& o = t->gameObject();
            if (!o.activeInHierarchy()) continue;
            // Laid out as drawn at rest: a hovered button grows a little on purpose.
            o.transform().setLocalScale({1, 1, 1});
            UiRect r = rectOf(o).screenRect();
            items.push_back({o.name, r});
            EXPECT_TRUE(inside(r, box)) << o.name;
            if (o.getComponent<Button>()) {
                EXPECT_GE(r.height / rectOf(o).pixelScale().y, menu_ui::kButtonHeight) << o.name;
            }
        }
        EXPECT_GE(items.size(), 17u);
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = i + 1; j < items.size(); ++j)
                EXPECT_FALSE(overlap(items[i].rect, items[j].rect))
                    << items[i].name << " and " << items[j].name;
        for (auto& o : engine.scene().objects()) {
            if (!o->activeInHierarchy() || o->isDestroyed()) continue;
            bool control = o->getComponent<Button>() || o->name == object_names::menuTitle;
            if (!control || o->transform().isChildOf(panel.transform())) continue;
            EXPECT_FALSE(overlap(rectOf(*o).screenRect(), box)) << o->name;
        }
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(locateUiObject(engine, kButtons[i])) << kButtons[i];
    }
}

}  // namespace
}  // namespace rs::test
