#include "scenes/SceneRegistry.hpp"

#include "fighter/BrukoController.hpp"
#include "match/gamecontrol.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/SceneManager.hpp"
#include "scenes/FightScene.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/LookAtScene.hpp"
#include "scenes/PlaceholderScene.hpp"
#include "scenes/UiTestScene.hpp"
#include "scenes/WinnerScene.hpp"

namespace rs {

void registerScenes(SceneManager& scenes) {
    // The game's scenes, in build-index order.
    for (const char* name : {"intro", "1_mainMenu", "LoadingScene"}) {
        std::string title = name;
        scenes.add(title, [title](Scene& s) { buildPlaceholderScene(s, title); });
    }
    scenes.add("3_singlePlayer", [](Scene& s) { buildSinglePlayerScene(s); });
    scenes.add("2_twoPlayer", [](Scene& s) { buildTwoPlayerScene(s); });
    scenes.add("WinnerScene", buildWinnerScene);
    // Scenes for looking at the engine's parts by eye and from scripts.
    scenes.add("lookat", buildLookAtScene);
    scenes.add("uitest", buildUiTestScene);
    // Two live fighters on the ring with no match around them: the keys drive them.
    scenes.add("fighters", [](Scene& s) {
        FighterFixture f = buildFighterFixture(s);
        f.red->startBool = true;
        f.blue->startBool = true;
        // Each fighter its own keys, as in the two-player fight.
        f.control->whatPlayer = 2;
    });
}

void installGameHooks(Application&) {}

}  // namespace rs
