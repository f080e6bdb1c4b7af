/*
 * Turns changes in the match state into lines of the event log. Loading a scene finds the
 * MatchController and its hit detectors and copies their present values. After each update the
 * live fields are compared with those copies, a line is written for a difference that counts, and
 * the copy is brought up to date. The lists hold raw pointers into scene components, so they are
 * rebuilt at each load.
 */
#include "scenes/MatchEventLog.hpp"

#include <cmath>

#include "cameras/TvReplay.hpp"
#include "combat/HitDetector.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "names/EventNames.hpp"
#include "platform/app/EventLog.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"

namespace rs {

namespace {

const char* wordName(MatchController::CountdownWord w) {
    using W = MatchController::CountdownWord;
    // There is no default case, so a compiler can warn when a new word is added without a name
    // here.
    switch (w) {
        case W::Three:
            return "three";
        case W::Two:
            return "two";
        case W::One:
            return "one";
        case W::Fight:
            return "fight";
        case W::None:
            break;
    }
    return "none";
}

}  // namespace

MatchEventLog::MatchEventLog(Engine& engine, EventLog& log) : System(engine), log_(log) {}

void MatchEventLog::afterSceneLoad() {
    Scene& s = engine().scene();
    // The old pointers go first, since this function may return early. With gc_ null, afterUpdate
    // stops before it reads anything else.
    parts_.clear();
    exhausted_.clear();
    knockedOut_.clear();
    gc_ = s.findObjectOfType<MatchController>();
    // The menu's controller holds no match.
    if (gc_ && gc_->inMainMenu) gc_ = nullptr;
    if (!gc_) return;
    // The present contact point is the starting copy, so one left from before the load does not
    // count as a hit.
    for (HitDetector* h : s.findObjectsOfType<HitDetector>())
        parts_.push_back({&h->hitPosition, &h->hitDamage, h->hitPosition, h->side == Side::Red,
                          h->part == rs::Part::Head});
    // The copies start from the live values, so a state that already holds at load is not written
    // as a change.
    exhausted_ = {{&gc_->sides[Side::Red].exhausted, gc_->sides[Side::Red].exhausted, "red"},
                  {&gc_->sides[Side::Blue].exhausted, gc_->sides[Side::Blue].exhausted, "blue"},
                  {&gc_->botExhausted, gc_->botExhausted, "bot"}};
    // These start at false instead, so a fighter already down at load is written on the first
    // update. The bot and a second player are both "blue" here, while exhaustion names the bot
    // apart.
    if (gc_->redFighter) knockedOut_.push_back({&gc_->redFighter->isRagdoll, false, "red"});
    if (gc_->bluePlayer) knockedOut_.push_back({&gc_->bluePlayer->isRagdoll, false, "blue"});
    if (gc_->bot) knockedOut_.push_back({&gc_->bot->isRagdoll, false, "blue"});
    health1_ = gc_->sides[Side::Red].health;
    health2_ = gc_->sides[Side::Blue].health;
    decided_ = gc_->roundDecided;
    won_ = gc_->matchWon();
    paused_ = MatchController::fightPaused;
    word_ = gc_->countdownWord;
    // Taken only at load, so the seconds of a round run from the load of its scene.
    roundStart_ = engine().time().time;
    tvReplay_ = s.findObjectOfType<TvReplay>();
    replayState_ = tvReplay_ ? static_cast<int>(tvReplay_->state()) : 0;
}

void MatchEventLog::watchHealth(bool red, float now, float& last) {
    // Equal or rising health is taken over without a line, so a refill at a new round is not a
    // hit.
    if (!(now < last)) {
        last = now;
        return;
    }
    std::vector<const Part*> struck;
    // A struck part is one whose contact point differs from the copy, so the copies must not be
    // refreshed before both sides are checked.
    for (const Part& p : parts_)
        if (p.red == red && !(*p.hitPosition == p.last)) struck.push_back(&p);
    auto write = [&](bool head, float health) {
        log_.write(event_names::hit, {EventLog::str(event_fields::side, red ? "red" : "blue"),
                                      EventLog::str(event_fields::part, head ? "head" : "body"),
                                      EventLog::num(event_fields::health, health)});
    };
    if (struck.empty()) write(true, now);
    float running = last;
    // The damage is taken off step by step, and the last line always gets the true health. From
    // 100 with hits of 10 and 15 down to 75, the lines say 90 and 75. fmax stops an earlier line
    // from falling below the end value: from 20 with hits of 25 and 10 down to 0, both say 0.
    for (size_t i = 0; i < struck.size(); ++i) {
        running -= *struck[i]->amount;
        write(struck[i]->head, i + 1 == struck.size() ? now : std::fmax(running, now));
    }
    last = now;
}

void MatchEventLog::afterUpdate() {
    if (!gc_) return;
    if (gc_->countdownWord != word_) {
        word_ = gc_->countdownWord;
        log_.write(event_names::countdown, {EventLog::str(event_fields::word, wordName(word_))});
    }
    watchHealth(true, gc_->sides[Side::Red].health, health1_);
    watchHealth(false, gc_->sides[Side::Blue].health, health2_);
    // Refreshed for every part, so a contact that cost no health is not blamed for a later drop.
    for (Part& p : parts_) p.last = *p.hitPosition;
    for (Flag& f : exhausted_) {
        if (*f.value != f.last)
            log_.write(*f.value ? event_names::exhausted : event_names::recovered,
                       {EventLog::str(event_fields::side, f.side)});
        f.last = *f.value;
    }
    for (Flag& f : knockedOut_) {
        // Only going down is written; getting up just resets the copy, ready for another fall.
        if (*f.value && !f.last)
            log_.write(event_names::knockout, {EventLog::str(event_fields::side, f.side)});
        f.last = *f.value;
    }
    // decided_ stays set until the next scene load, so a round is written once.
    if (gc_->roundDecided && !decided_) {
        decided_ = true;
        const char* winner = gc_->sides[Side::Red].wonRound ? "red" : "blue";
        log_.write(event_names::round,
                   {EventLog::str(event_fields::winner, winner),
                    EventLog::num(event_fields::round, gc_->round()),
                    EventLog::num(event_fields::score1, gc_->sides[Side::Red].stars),
                    EventLog::num(event_fields::score2, gc_->sides[Side::Blue].stars),
                    EventLog::num(event_fields::seconds, engine().time().time - roundStart_)});
    }
    if (tvReplay_ && static_cast<int>(tvReplay_->state()) != replayState_) {
        auto now = tvReplay_->state();
        // A replay skipped (the match is won) goes from recording to done without a line.
        if (now == TvReplay::State::Playing)
            log_.write(event_names::replay, {EventLog::str(event_fields::phase, "start")});
        if (now == TvReplay::State::Done &&
            replayState_ == static_cast<int>(TvReplay::State::Playing))
            log_.write(event_names::replay, {EventLog::str(event_fields::phase, "end")});
        replayState_ = static_cast<int>(now);
    }
    if (MatchController::fightPaused != paused_) {
        paused_ = MatchController::fightPaused;
        log_.write(paused_ ? event_names::pause : event_names::resume, {});
    }
    // Checked after the round, so when both turn true in one frame the round line comes before the
    // match line.
    if (gc_->matchWon() && !won_) {
        won_ = true;
        log_.write(
            event_names::match,
            {EventLog::str(event_fields::winner, gc_->sides[Side::Red].wonRound ? "red" : "blue")});
    }
}

}  // namespace rs
