#include "scenes/SceneRegistry.hpp"

#include "fighter/KeyBindings.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/EventNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "opponents/AutoplayDriver.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/app/WindowFocus.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/FightScene.hpp"
#include "scenes/FighterEventLog.hpp"
#include "scenes/FighterFixture.hpp"
#include "scenes/IntroScene.hpp"
#include "scenes/LoadingScene.hpp"
#include "scenes/LookAtScene.hpp"
#include "scenes/MainMenuScene.hpp"
#include "scenes/MatchEventLog.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/MatchReplay.hpp"
#include "scenes/OnlineSession.hpp"
#include "scenes/OrbitScene.hpp"
#include "scenes/PausePanel.hpp"
#include "scenes/RingDecor.hpp"
#include "scenes/UiTestScene.hpp"
#include "scenes/WinnerScene.hpp"

namespace rs {

void registerScenes(SceneManager& scenes) {
    // The game's scenes, in build-index order.
    scenes.add(scene_names::intro, buildIntroScene);
    scenes.add(scene_names::mainMenu, buildMainMenuScene);
    scenes.add(scene_names::loading, buildLoadingScene);
    scenes.add(scene_names::singlePlayer, [](Scene& s) { buildSinglePlayerScene(s); });
    scenes.add(scene_names::twoPlayer, [](Scene& s) { buildTwoPlayerScene(s); });
    scenes.add(scene_names::winner, buildWinnerScene);
    // Scenes for looking at the engine's parts by eye and from scripts.
    scenes.add(scene_names::lookAt, buildLookAtScene);
    scenes.add(scene_names::uiTest, buildUiTestScene);
    // The pause interface over two live fighters.
    scenes.add(scene_names::pauseTest, buildPauseTestScene);
    // Two live fighters on the ring and its decor, with no match around them: the keys
    // drive them.
    scenes.add(scene_names::fighters, [](Scene& s) {
        FighterFixture f = buildFighterFixture(s);
        f.red->fighting = true;
        f.blue->fighting = true;
        addRingDecor(s);
        // Each fighter its own keys, as in the two-player fight.
        f.control->playMode = 2;
    });
    scenes.add(scene_names::orbit, buildOrbitScene);
}

void setUpDirectFight(SettingsStore& store, const std::string& scene) {
    if (scene != scene_names::singlePlayer && scene != scene_names::twoPlayer) return;
    store.setInt(settings_keys::player, scene == scene_names::twoPlayer ? 2 : 1);
    store.setInt(settings_keys::round, 0);
    store.setInt(settings_keys::score1, 0);
    store.setInt(settings_keys::score2, 0);
}

bool pauseLiveFight(Engine& engine) {
    auto* gc = engine.scene().findObjectOfType<MatchController>();
    if (!gc || gc->inMainMenu || !gc->fighting || MatchController::fightPaused) return false;
    gc->pauseFight();
    return true;
}

SettingKeys gameSettingsKeys() {
    namespace k = settings_keys;
    SettingKeys keys;
    for (std::string_view key : {k::music, k::speed, k::mass, k::sound, k::blood, k::player,
                                 k::round, k::score1, k::score2, k::winner})
        keys.emplace(key);
    for (int a = 0; a < KeyBindings::kCount; ++a)
        keys.emplace(KeyBindings::storeKey(static_cast<KeyAction>(a)));
    return keys;
}

void installGameHooks(Application& app, std::optional<MatchRecording> replay) {
    app.settingsKeys = gameSettingsKeys();
    auto shared = std::make_shared<std::optional<MatchRecording>>(std::move(replay));
    app.onStarted = [shared](Application& a) {
        Engine& e = a.engine();
        const AppOptions& o = a.options();
        auto& player = e.addSystem<MatchReplay>();
        a.frameTimeSource = [&player] { return player.frameTime(); };
        if (*shared) {
            player.play(std::move(**shared), {});
        } else if (e.hasPrefs()) {
            setUpDirectFight(e.prefs(), o.scene);
#ifdef __EMSCRIPTEN__
            // The browser's storage keeps the last match only.
            constexpr size_t keep = 1;
#else
            constexpr size_t keep = RecordingShelf::kDefaultKeep;
#endif
            e.addSystem<MatchRecorder>(
                RecordingShelf(RecordingShelf::folderBeside(e.prefs().path()), keep));
            // After the recorder: the online session taps the fighters in front of it.
            auto& online = e.addSystem<OnlineSession>();
            a.frameTimeSource = [&player, &online] {
                if (auto t = online.frameTime()) return t;
                return player.frameTime();
            };
            a.frameReady = [&online] { return online.frameReady(); };
            if (!o.relayUrl.empty()) online.menuRelay = o.relayUrl;
            if (!o.online.empty())
                online.begin({o.online == "host", o.onlineCode, o.relayUrl, o.headless});
        }
        if (!o.autoplay.empty()) {
            bool both = o.autoplay == "both";
            e.addSystem<AutoplayDriver>(both || o.autoplay == "red", both || o.autoplay == "blue",
                                        o.seed.value_or(1));
        }
        if (auto* log = e.system<EventLog>()) {
            e.addSystem<MatchEventLog>(*log);
            installFighterEventLog(e, *log);
        }
        if (auto* focus = e.system<WindowFocus>()) {
            // Leaving the window (focus, minimise, the app sent away) pauses a live fight as
            // the pause button does and silences the game; coming back resumes the sound
            // only, the fight waits for the player.
            focus->onLost = [&e] {
                pauseLiveFight(e);
                if (auto* audio = e.system<AudioSystem>()) audio->setPaused(true);
            };
            focus->onRegained = [&e] {
                if (auto* audio = e.system<AudioSystem>()) audio->setPaused(false);
            };
        }
    };
    app.onStopped = [](Application& a, const std::string& reason) {
        Engine& e = a.engine();
        auto* log = e.system<EventLog>();
        if (!log) return;
        // The poses of the recorded (or replayed) match's frames; without one, of the last
        // frame's bodies.
        PoseHash hash;
        if (auto* r = e.system<MatchReplay>(); r && r->step() > 0)
            hash = r->poseHash();
        else if (auto* m = e.system<MatchRecorder>(); m && m->framesHashed() > 0)
            hash = m->poseHash();
        else
            hash.add(e.scene());
        log->write(event_names::end, {EventLog::str(event_fields::reason, reason),
                                      EventLog::str(event_fields::stateHash, hash.hex())});
    };
}

}  // namespace rs
