#include "scenes/SceneRegistry.hpp"

#include "fighter/BrukoController.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/SceneManager.hpp"
#include "scenes/FighterEventLog.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/LookAtScene.hpp"
#include "scenes/OrbitScene.hpp"
#include "scenes/PlaceholderScene.hpp"
#include "scenes/RingDecor.hpp"
#include "scenes/UiTestScene.hpp"

namespace rs {

void registerScenes(SceneManager& scenes) {
    // The game's scenes, in build-index order.
    for (const char* name :
         {"intro", "1_mainMenu", "LoadingScene", "3_singlePlayer", "2_twoPlayer", "WinnerScene"}) {
        std::string title = name;
        scenes.add(title, [title](Scene& s) { buildPlaceholderScene(s, title); });
    }
    // Scenes for looking at the engine's parts by eye and from scripts.
    scenes.add("lookat", buildLookAtScene);
    scenes.add("uitest", buildUiTestScene);
    // Two live fighters on the ring and its decor, with no match around them: the keys
    // drive them.
    scenes.add("fighters", [](Scene& s) {
        FighterFixture f = buildFighterFixture(s);
        f.red->startBool = true;
        f.blue->startBool = true;
        addRingDecor(s);
    });
    scenes.add("orbit", buildOrbitScene);
}

void installGameHooks(Application& app) {
    app.onStarted = [](Application& a) {
        if (auto* log = a.engine().system<EventLog>()) installFighterEventLog(a.engine(), *log);
    };
}

}  // namespace rs
