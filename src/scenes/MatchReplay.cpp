/*
 * Repeats a match by feeding the fight its recorded seed, commands, input and frame times. play
 * stores the recording and starting settings, and the next fight scene to load sets the seed and
 * physics clock. From then on step_ ties everything together: frameTime, pollInput and pass read
 * the recording at step_, and afterUpdate moves it on. step_ runs on across rounds, while the
 * controller is looked up afresh in each fight scene. finish ends the replay when the steps run
 * out, the match leaves its fight scenes or the viewer skips.
 */
#include "scenes/MatchReplay.hpp"

#include "match/MatchController.hpp"
#include "names/ObjectNames.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/app/FrameClock.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Random.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiFactory.hpp"
#include "scenes/MatchRecorder.hpp"
#include "scenes/MenuUi.hpp"

namespace rs {

namespace keys = settings_keys;

namespace {
constexpr int kEscape = 27;
}

MatchReplay::MatchReplay(Engine& engine) : System(engine) {}

// Clears what an earlier replay left before it writes the starting settings. Without a settings
// store it stops after that, with the recording still set to play.
void MatchReplay::play(MatchRecording recording, Options options) {
    recording_.emplace(std::move(recording));
    options_ = options;
    started_ = finished_ = runningAhead_ = escapeHeld_ = false;
    step_ = 0;
    frameTicks_ = 4;
    hash_ = PoseHash();
    showFrom_ = options.lastRoundOnly ? recording_->lastRoundStartStep() : 0;
    if (!engine().hasPrefs()) return;
    SettingsStore& prefs = engine().prefs();
    // The copy has to be taken before the writes below, or finish would put back the replay's own
    // settings.
    if (!options.quitAtEnd)
        saved_ = SavedSettings{prefs.getInt(keys::player, 1),
                               prefs.getInt(keys::round, 0),
                               prefs.getInt(keys::score1, 0),
                               prefs.getInt(keys::score2, 0),
                               prefs.getInt(keys::winner, 1),
                               prefs.getFloat(keys::speed, keys::kSpeedDefault),
                               prefs.getFloat(keys::mass, keys::kMassDefault),
                               keys::storedBotLevel(prefs)};
    const RecordingHeader& h = recording_->header();
    prefs.setInt(keys::player, h.mode == RecordingHeader::Mode::TwoPlayers ? 2 : 1);
    prefs.setInt(keys::round, 0);
    prefs.setInt(keys::score1, 0);
    prefs.setInt(keys::score2, 0);
    prefs.setFloat(keys::speed, h.gameSpeed);
    prefs.setFloat(keys::mass, h.characterMass);
    prefs.setInt(keys::botLevel, static_cast<int>(h.botLevel));
}

void MatchReplay::playFromHere(MatchRecording recording, Options options) {
    // The mode is read before the recording is moved away. play comes before the load, so that the
    // fight scene finds the recorded settings in place.
    bool two = recording.header().mode == RecordingHeader::Mode::TwoPlayers;
    play(std::move(recording), options);
    engine().scenes().load(two ? scene_names::twoPlayer : scene_names::singlePlayer);
}

std::optional<double> MatchReplay::frameTime() {
    if (!started_ || !active()) return std::nullopt;
    // A FrameTime mark holds until the next one, so frameTicks_ keeps its value over steps without
    // a mark. Before the first mark a frame takes 4 ticks.
    for (const RecordingMark& m : recording_->marksAt(step_))
        if (m.kind == RecordingMark::Kind::FrameTime) frameTicks_ = static_cast<uint32_t>(m.value);
    return frameTicks_ * FrameClock::kTick;
}

void MatchReplay::afterSceneLoad() {
    if (!active()) return;
    Engine& e = engine();
    // The pointer belongs to the scene before this one. While it is null, afterUpdate returns
    // early and step_ stands still.
    controller_ = nullptr;
    if (!isFightScene(e.scenes().activeSceneName())) {
        // The match has left its fight scenes: the winner scene, or the menu of an abandoned
        // match. The replay is over.
        if (started_) finish();
        return;
    }
    // Only the first fight scene sets the seed and the clock; later rounds carry on in the same
    // random sequence.
    if (!started_) {
        started_ = true;
        e.random().setSeed(recording_->header().seed);
        e.restartFixedClock();
        if (showFrom_ > 0) runAhead(true);
    }
    controller_ = e.scene().findObjectOfType<MatchController>();
    if (controller_) tapFighters(*controller_, this);
    if (!options_.quitAtEnd) addSkipButton();
}

// Silent by volume, not by pausing the sound: the game reads whether a sound still plays,
// and paused voices would play on for ever.
void MatchReplay::runAhead(bool on) {
    runningAhead_ = on;
    engine().skipDrawing(on);
    if (auto* audio = engine().system<AudioSystem>()) {
        // Turning this on twice would store the muted volume 0 as the one to restore. It is turned
        // on once, at the replay's start, and off only while runningAhead_ is set.
        if (on) volumeBefore_ = audio->masterVolume();
        audio->setMasterVolume(on ? 0.0f : volumeBefore_);
    }
}

void MatchReplay::addSkipButton() {
    Scene& s = engine().scene();
    GameObject& ui = menu_ui::canvas(s, "ReplayCanvas", 50);
    Button& b = menu_ui::button(
        s, object_names::replaySkipButton, ui, "SKIP", menu_ui::kGold, [this] { skip(); }, 32);
    menu_ui::inkLabel(s, object_names::replaySkipButton);
    // Top left, below Red's bars: clear of the fighters and of every fight control.
    rectOf(b.gameObject()).place({0, 0}, {130, 175}, {200, 70});
}

// A mark at a step comes before that step's frame does its work.
void MatchReplay::pollInput() {
    if (!started_ || !active()) return;
    Input& input = engine().input();
    // An Escape press lasts from one poll to the next. The release comes first, so that a mark at
    // this step can press the key again.
    if (escapeHeld_) {
        input.setKey(kEscape, false);
        escapeHeld_ = false;
    }
    for (const RecordingMark& m : recording_->marksAt(step_)) {
        switch (m.kind) {
            case RecordingMark::Kind::Pause:
                if (controller_) controller_->pauseFight();
                break;
            case RecordingMark::Kind::Resume:
                if (controller_) controller_->continueFight();
                break;
            case RecordingMark::Kind::EscapeKey:
                input.setKey(kEscape, true);
                escapeHeld_ = true;
                break;
            case RecordingMark::Kind::GameSpeed:
                if (engine().hasPrefs()) engine().prefs().setFloat(keys::speed, m.value);
                break;
            case RecordingMark::Kind::CharacterMass:
                if (engine().hasPrefs()) engine().prefs().setFloat(keys::mass, m.value);
                break;
            // frameTime applies the FrameTime marks; a RoundStart mark changes nothing here.
            case RecordingMark::Kind::RoundStart:
            case RecordingMark::Kind::FrameTime:
                break;
        }
    }
}

FighterCommand MatchReplay::pass(Side side, const FighterCommand& live) {
    if (!active()) return live;
    // Past the last step a fighter gets a default command, so the recording is not read beyond its
    // end.
    if (step_ >= recording_->stepCount()) return {};
    return recording_->commandAt(side, step_);
}

void MatchReplay::afterUpdate() {
    if (!started_ || !active() || !controller_) return;
    // Watching, the fight's own controls would only get in the way (a pause the match never
    // had would part the replay from it).
    if (!options_.quitAtEnd)
        for (GameObject* controls :
             {controller_->onePlayerButtons, controller_->redTwoPlayerButtons,
              controller_->blueTwoPlayerButtons, controller_->pausebuttonGame})
            if (controls && controls->activeSelf()) controls->setActive(false);
    // The pose is that of step_, so it is hashed before step_ moves on; frames run ahead undrawn
    // count too. With showFrom_ at 500, drawing and volume come back once step 499 is done.
    hash_.add(engine().scene());
    ++step_;
    if (runningAhead_ && step_ >= showFrom_) runAhead(false);
    if (step_ >= recording_->stepCount()) {
        finish();
        // The match ended in the winner scene and has asked for it; make sure of it.
        if (!options_.quitAtEnd) engine().scenes().load(scene_names::winner);
    }
}

void MatchReplay::skip() {
    if (!active()) return;
    // finish makes the replay inactive before the load, so afterSceneLoad ignores the winner scene
    // and a second press does nothing.
    finish();
    engine().scenes().load(scene_names::winner);
}

void MatchReplay::finish() {
    finished_ = true;
    // Drawing and volume must come back even when the replay ends before reaching showFrom_.
    if (runningAhead_) runAhead(false);
    if (options_.quitAtEnd) {
        engine().requestQuit();
        return;
    }
    // saved_ is empty if play found no settings store. It is cleared after use, so old values are
    // not written back a second time.
    if (saved_ && engine().hasPrefs()) {
        SettingsStore& prefs = engine().prefs();
        prefs.setInt(keys::player, saved_->mode);
        prefs.setInt(keys::round, saved_->round);
        prefs.setInt(keys::score1, saved_->redStars);
        prefs.setInt(keys::score2, saved_->blueStars);
        prefs.setInt(keys::winner, saved_->winner);
        prefs.setFloat(keys::speed, saved_->speed);
        prefs.setFloat(keys::mass, saved_->mass);
        prefs.setInt(keys::botLevel, saved_->botLevel);
    }
    saved_.reset();
}

}  // namespace rs
