// The winner screen names the computer opponent as the loading screen and the fight do.
#include <gtest/gtest.h>

#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SceneRegistry.hpp"
#include "support/EngineFixture.hpp"

namespace rs::test {

TEST(WinnerNames, TheComputerIsCpuAndTheSecondPlayerBlue) {
    struct Case {
        int mode;
        const char* text;
    } cases[] = {{1, "CPU WINS!"}, {2, "BLUE WINS!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TempFolder temp;
        SettingsStore store(temp.file("settings.txt"));
        store.setInt(settings_keys::player, c.mode);
        Engine engine;
        engine.setPrefs(&store);
        registerScenes(engine.scenes());
        ASSERT_TRUE(engine.scenes().loadNow(scene_names::winner));
        // The panel waits hidden for the winner to be known: look it up among all objects.
        GameObject* text = nullptr;
        for (auto& o : engine.scene().objects())
            if (o->name == std::string(object_names::blueWinnerPanel) + "Text") text = o.get();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getComponent<Text>()->text, c.text);
    }
}

}  // namespace rs::test
