#include "scenes/SceneRegistry.hpp"

#include "fighter/BrukoController.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/SceneManager.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/IntroScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/LookAtScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/PausePanel.hpp"
#include "scenes/PlaceholderScene.hpp"
#include "scenes/UiTestScene.hpp"
#include "scenes/WinnerScene.hpp"

namespace rs {

void registerScenes(SceneManager& scenes) {
    // The game's scenes, in build-index order.
    scenes.add("intro", buildIntroScene);
    scenes.add("1_mainMenu", buildMainMenuScene);
    scenes.add("LoadingScene", buildLoadingScene);
    for (const char* name : {"3_singlePlayer", "2_twoPlayer"}) {
        std::string title = name;
        scenes.add(title, [title](Scene& s) { buildPlaceholderScene(s, title); });
    }
    scenes.add("WinnerScene", buildWinnerScene);
    // Scenes for looking at the engine's parts by eye and from scripts.
    scenes.add("lookat", buildLookAtScene);
    scenes.add("uitest", buildUiTestScene);
    // The pause interface over two live fighters.
    scenes.add("pausetest", buildPauseTestScene);
    // Two live fighters on the ring with no match around them: the keys drive them.
    scenes.add("fighters", [](Scene& s) {
        FighterFixture f = buildFighterFixture(s);
        f.red->startBool = true;
        f.blue->startBool = true;
    });
}

void installGameHooks(Application&) {}

}  // namespace rs
