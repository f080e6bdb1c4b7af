// The match controller's energy bars and round decision.
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/MatchController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/particles/ParticleEmitter.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

namespace {

void show(GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

void handsTrigger(Collider* left, Collider* right, bool trigger) {
    if (left) left->setTrigger(trigger);
    if (right) right->setTrigger(trigger);
}

// One energy bar. Not exhausted: the bar shows the fighter's punch energy. Exhausted: the
// fighter is held empty-armed and the bar climbs by one a frame; the recovery ends when the
// bar reads exactly 99 (so the bar's top must be 99).
template <class F>
void energyBar(Slider* bar, bool& exhausted, F* fighter, float F::*energy, bool F::*limit,
               void (F::*limp)(), void (F::*drive)(), ParticleEmitter* stun) {
    if (!bar || !fighter) return;
    if (!exhausted) {
        bar->setValue(fighter->*energy);
        return;
    }
    fighter->*energy = 99;
    fighter->*limit = false;
    fighter->canPunch = false;
    (fighter->*limp)();
    handsTrigger(fighter->leftFistCollider, fighter->rightFistCollider, true);
    bar->setValue(bar->value() + 1);
    if (bar->value() != 99.0f) return;
    handsTrigger(fighter->leftFistCollider, fighter->rightFistCollider, false);
    exhausted = false;
    fighter->canPunch = true;
    if (stun) stun->stop();
    (fighter->*drive)();
    if (fighter->energySource && fighter->energyOk)
        fighter->energySource->playOneShot(fighter->energyOk);
}

}  // namespace

void MatchController::energyBars() {
    if (redFighter)
        energyBar<PlayerFighter>(sides[Side::Red].energyBar, sides[Side::Red].exhausted, redFighter,
                                 &PlayerFighter::punchEnergy, &PlayerFighter::punchExhausted,
                                 &PlayerFighter::limpArms, &PlayerFighter::restoreArms,
                                 redFighter->stunEffect);
    if (!blueIsBot && bluePlayer)
        energyBar<PlayerFighter>(sides[Side::Blue].energyBar, sides[Side::Blue].exhausted,
                                 bluePlayer, &PlayerFighter::secondSetPunchEnergy,
                                 &PlayerFighter::secondSetExhausted,
                                 &PlayerFighter::limpSecondSetArms,
                                 &PlayerFighter::restoreSecondSetArms, bluePlayer->stunEffect);
    if (blueIsBot && bot)
        energyBar<BotFighter>(botEnergyBar, botExhausted, bot, &BotFighter::secondSetPunchEnergy,
                              &BotFighter::secondSetExhausted, &BotFighter::limpSecondSetArms,
                              &BotFighter::restoreSecondSetArms, bot->stunEffect);
}

FighterBody* MatchController::fighterOf(Side side) const {
    if (side == Side::Red) return redFighter;
    if (playMode == 2) return bluePlayer;
    if (playMode == 1) return bot;
    return nullptr;
}

// Called by every health reduction. Red is looked at first, so both sides at or below 0 in
// one check give Blue the round; once decided, later hits change no score.
void MatchController::checkScore() {
    for (Side loser : kBothSides)
        if (sides[loser].health <= 0 && !roundDecided) decideRound(loser);
}

// The loser falls as a ragdoll, every fighter stops, the winner gains a star (stored at
// once), and the next round or, at five stars, the winner scene is scheduled.
void MatchController::decideRound(Side loser) {
    Side winner = opponentOf(loser);
    SideRecord& w = sides[winner];
    if (FighterBody* f = fighterOf(loser)) f->activateRagdoll();
    show(w.winParticle, true);
    show(finishObject, true);
    for (GameObject* hint : texts) show(hint, false);
    fighting = false;
    for (Side side : kBothSides)
        if (FighterBody* f = fighterOf(side)) f->fighting = false;
    if (hideButtonsWhenIdle) show(buttonPanel, false);
    // Against the computer the Blue side is the CPU, as the HUD and loading screen call it.
    if (winText)
        winText->text = winner == Side::Red ? "Red wins!" : blueIsBot ? "CPU wins!" : "Blue wins!";
    show(w.scoreMark, true);
    ++w.stars;
    prefs().setInt(winner == Side::Red ? "score1int" : "score2int", w.stars);
    roundDecided = true;
    w.wonRound = true;
    // Five or more: a stray sixth star must still end the match.
    if (w.stars >= 5) matchOver = true;
    if (!matchOver) scheduleNext();
    if (w.stars >= 1 && w.stars <= 5 && static_cast<size_t>(w.stars) <= w.starMarks.size())
        show(w.starMarks[static_cast<size_t>(w.stars - 1)], true);
    if (w.stars >= 5) {
        if (winner == Side::Red)
            schedule("Redwinner", 1.5, [this] { redWinsMatch(); });
        else
            schedule("Bluewinner", 1.5, [this] { blueWinsMatch(); });
        prefs().setInt("Whowin", winner == Side::Red ? 1 : 2);
    }
}

void MatchController::scheduleNext() {
    if (playMode == 2) schedule("nextFight1", 3.0, [this] { nextTwoPlayerRound(); });
    if (playMode == 1) schedule("nextFight2", 3.0, [this] { nextOnePlayerRound(); });
}

}  // namespace rs
