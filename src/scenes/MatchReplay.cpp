#include "scenes/MatchReplay.hpp"

#include "names/SettingsKeys.hpp"
#include "match/MatchController.hpp"
#include "platform/app/FrameClock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Random.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/MatchRecorder.hpp"

namespace rs {

namespace keys = settings_keys;

namespace {
constexpr int kEscape = 27;
}

MatchReplay::MatchReplay(Engine& engine, MatchRecording recording)
    : System(engine), recording_(std::move(recording)) {}

void MatchReplay::prepareSettings() {
    if (!engine().hasPrefs()) return;
    SettingsStore& prefs = engine().prefs();
    const RecordingHeader& h = recording_.header();
    prefs.setInt(keys::player, h.mode == RecordingHeader::Mode::TwoPlayers ? 2 : 1);
    prefs.setInt(keys::round, 0);
    prefs.setInt(keys::score1, 0);
    prefs.setInt(keys::score2, 0);
    prefs.setFloat(keys::speed, h.gameSpeed);
    prefs.setFloat(keys::mass, h.characterMass);
}

std::optional<double> MatchReplay::frameTime() {
    if (!started_ || finished_) return std::nullopt;
    for (const RecordingMark& m : recording_.marksAt(step_))
        if (m.kind == RecordingMark::Kind::FrameTime) frameTicks_ = static_cast<uint32_t>(m.value);
    return frameTicks_ * FrameClock::kTick;
}

void MatchReplay::afterSceneLoad() {
    Engine& e = engine();
    controller_ = nullptr;
    if (!isFightScene(e.scenes().activeSceneName())) {
        // The match has left its fight scenes: the winner scene, or the menu of an abandoned
        // match. The replay is over.
        if (started_) {
            finished_ = true;
            e.requestQuit();
        }
        return;
    }
    if (!started_) {
        started_ = true;
        e.random().setSeed(recording_.header().seed);
        e.restartFixedClock();
    }
    controller_ = e.scene().findObjectOfType<MatchController>();
    if (controller_) tapFighters(*controller_, this);
}

// A mark at a step comes before that step's frame does its work.
void MatchReplay::pollInput() {
    if (!started_ || finished_) return;
    Input& input = engine().input();
    if (escapeHeld_) {
        input.setKey(kEscape, false);
        escapeHeld_ = false;
    }
    for (const RecordingMark& m : recording_.marksAt(step_)) {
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
            case RecordingMark::Kind::RoundStart:
            case RecordingMark::Kind::FrameTime:
                break;
        }
    }
}

FighterCommand MatchReplay::pass(Side side, const FighterCommand&) {
    if (step_ >= recording_.stepCount()) return {};
    return recording_.commandAt(side, step_);
}

void MatchReplay::afterUpdate() {
    if (!started_ || finished_ || !controller_) return;
    hash_.add(engine().scene());
    if (++step_ >= recording_.stepCount()) {
        finished_ = true;
        engine().requestQuit();
    }
}

}  // namespace rs
