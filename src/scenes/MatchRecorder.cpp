/*
 * Records a match as the commands both sides gave in each frame, plus marks for rounds, pauses,
 * settings and frame length. Recording starts when a fight scene loads at round 0 with no score,
 * and it carries on across the scene loads of later rounds. Fighters hand their commands to
 * pass(), and afterUpdate appends them as one frame. Loading a scene that is not a fight, or
 * quitting, ends the recording and saves it to the shelf.
 */
#include "scenes/MatchRecorder.hpp"

#include <chrono>
#include <cmath>

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/RecordingFile.hpp"
#include "names/SceneNames.hpp"
#include "names/SettingsKeys.hpp"
#include "platform/app/FrameClock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/math/Random.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "scenes/MatchReplay.hpp"

#ifndef RS_BUILD_ID
// Used when the build does not define an id of its own.
#define RS_BUILD_ID "dev"
#endif

namespace rs {

namespace keys = settings_keys;

std::string buildId() {
    return RS_BUILD_ID;
}

bool isFightScene(const std::string& name) {
    return name == scene_names::singlePlayer || name == scene_names::twoPlayer;
}

void tapFighters(MatchController& c, CommandTap* tap) {
    // The three pointers have different types, so they are cast to the common base to share one
    // list. Those that are null are skipped.
    for (FighterBody* f :
         {static_cast<FighterBody*>(c.redFighter), static_cast<FighterBody*>(c.bluePlayer),
          static_cast<FighterBody*>(c.bot)})
        if (f) f->commandTap = tap;
}

MatchRecorder::MatchRecorder(Engine& engine, RecordingShelf shelf)
    : System(engine), shelf_(std::move(shelf)) {}

void MatchRecorder::afterSceneLoad() {
    Engine& e = engine();
    // Cleared before the early returns, so afterUpdate appends nothing until this load has hooked
    // up a controller.
    controller_ = nullptr;
    // A match played back is not played again.
    if (auto* replay = e.system<MatchReplay>(); replay && replay->active()) return;
    if (!isFightScene(e.scenes().activeSceneName())) {
        if (recording_) finish();
        return;
    }
    auto* gc = e.scene().findObjectOfType<MatchController>();
    if (!gc || !e.hasPrefs()) return;
    SettingsStore& prefs = e.prefs();
    int round = keys::roundNumber(prefs);
    if (!recording_) {
        // Only a match from its start can be played back.
        if (round != 0 || prefs.getInt(keys::score1, 0) != 0 || prefs.getInt(keys::score2, 0) != 0)
            return;
        start();
    }
    controller_ = gc;
    tapFighters(*gc, this);
    // The callback holds a bare this, so the recorder has to outlive the controller's use of it.
    gc->onPauseRequest = [this](MatchController::PauseRequest r) { pauseRequested(r); };
    // Clamped before the cast, because -1 would turn into 4294967295.
    recording_->markRoundStart(static_cast<uint32_t>(std::max(0, round)));
}

void MatchRecorder::start() {
    Engine& e = engine();
    SettingsStore& prefs = e.prefs();
    RecordingHeader h;
    h.buildId = buildId();
    h.platform = recording_file::thisPlatform();
    // The seed is drawn from the running generator, stored, and set again below, so the match's
    // random numbers start from a state the header can restore.
    h.seed = e.random().next();
    h.mode = keys::mode(prefs) == 2 ? RecordingHeader::Mode::TwoPlayers
                                    : RecordingHeader::Mode::OnePlayer;
    h.botLevel = static_cast<RecordingHeader::BotLevel>(keys::storedBotLevel(prefs));
    h.gameSpeed = speed_ = keys::positive(prefs, keys::speed, keys::kSpeedDefault);
    h.characterMass = mass_ = keys::positive(prefs, keys::mass, keys::kMassDefault);
    e.random().setSeed(h.seed);
    e.restartFixedClock();
    recording_.emplace(h);
    // The frame length taken as known at the start: afterUpdate writes a mark only once a frame
    // differs from it.
    frameTicks_ = 4;
    hash_ = PoseHash();
    framesHashed_ = 0;
}

FighterCommand MatchRecorder::pass(Side side, const FighterCommand& live) {
    // Kept for afterUpdate and returned unchanged, so recording does not alter the fight. A second
    // call for the same side in one frame replaces the first.
    frameCommands_[side] = live;
    return live;
}

void MatchRecorder::pauseRequested(MatchController::PauseRequest request) {
    if (!recording_) return;
    using R = MatchController::PauseRequest;
    // Settings change only while paused: what a resume brings back is what the panel left.
    if (request == R::Resume || (request == R::Escape && MatchController::fightPaused))
        noteSettings();
    // The marks come after noteSettings, so a changed speed or mass stands before the resume that
    // brings it into play.
    if (request == R::Pause) recording_->markPause();
    if (request == R::Resume) recording_->markResume();
    if (request == R::Escape) recording_->markEscapeKey();
}

void MatchRecorder::noteSettings() {
    SettingsStore& prefs = engine().prefs();
    float speed = keys::positive(prefs, keys::speed, keys::kSpeedDefault);
    float mass = keys::positive(prefs, keys::mass, keys::kMassDefault);
    // The copy moves on only if the mark was accepted, so a refused change is tried again at the
    // next resume.
    if (speed != speed_ && recording_->markGameSpeed(speed)) speed_ = speed;
    if (mass != mass_ && recording_->markCharacterMass(mass)) mass_ = mass;
}

void MatchRecorder::afterUpdate() {
    if (!recording_ || !controller_) return;
    // Real frame time in whole ticks: 2.6 becomes 3, and 0.4 rounds to 0 and is raised to 1.
    // Clamping comes before the cast because a double too large for uint32_t has no defined
    // result.
    double ticks = std::round(engine().time().realDeltaTime / FrameClock::kTick);
    auto whole = static_cast<uint32_t>(
        std::clamp(ticks, 1.0, static_cast<double>(MatchRecording::kMaxFrameTicks)));
    // Written only on a change and before the append, so a mark covers the frames after it:
    // lengths 4, 4, 5, 5 need one mark, ahead of the third.
    if (whole != frameTicks_ && recording_->markFrameTime(whole)) frameTicks_ = whole;
    recording_->append(frameCommands_[Side::Red], frameCommands_[Side::Blue]);
    // Emptied so that a side which passes nothing next frame gets a default command, not a repeat
    // of this one.
    frameCommands_ = {};
    hash_.add(engine().scene());
    ++framesHashed_;
}

void MatchRecorder::applicationQuit() {
    if (recording_) finish();
}

void MatchRecorder::finish() {
    // Needs a recording in progress. It is moved out and reset first, so the recorder is already
    // idle while saving.
    MatchRecording done = std::move(*recording_);
    recording_.reset();
    // A match without a single step is dropped, and lastMatch_ keeps the one before.
    if (done.stepCount() == 0) return;
    std::string error;
    if (auto path = shelf_.save(done, std::chrono::system_clock::now(), error))
        lastSaved_ = *path;
    else
        Log::warn("match recording not saved: " + error);
    // Moved only after the save has read it, and kept even when the save failed.
    lastMatch_ = std::move(done);
}

}  // namespace rs
