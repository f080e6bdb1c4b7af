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
    handsTrigger(fighter->LeftHandCol, fighter->RightHandCol, true);
    bar->setValue(bar->value() + 1);
    if (bar->value() != 99.0f) return;
    handsTrigger(fighter->LeftHandCol, fighter->RightHandCol, false);
    exhausted = false;
    fighter->canPunch = true;
    if (stun) stun->stop();
    (fighter->*drive)();
    if (fighter->energySource && fighter->energyOk)
        fighter->energySource->playOneShot(fighter->energyOk);
}

}  // namespace

void MatchController::energyBars() {
    if (brukoPlayer1)
        energyBar<PlayerFighter>(sides[Side::Red].energyBar, sides[Side::Red].exhausted,
                                 brukoPlayer1, &PlayerFighter::punchint,
                                 &PlayerFighter::punchlimitbool, &PlayerFighter::armdeactiveragdoll,
                                 &PlayerFighter::armactiveragdoll, brukoPlayer1->StunParticle);
    if (!isbot && brukoPlayer2)
        energyBar<PlayerFighter>(sides[Side::Blue].energyBar, sides[Side::Blue].exhausted,
                                 brukoPlayer2, &PlayerFighter::punchint2,
                                 &PlayerFighter::punchlimitbool2,
                                 &PlayerFighter::armdeactiveragdoll2,
                                 &PlayerFighter::armactiveragdoll2, brukoPlayer2->StunParticle);
    if (isbot && bot)
        energyBar<BotFighter>(botEnergyBar, botExhausted, bot, &BotFighter::punchint2,
                              &BotFighter::punchlimitbool2, &BotFighter::armdeactiveragdoll2,
                              &BotFighter::armactiveragdoll2, bot->stunparticle);
}

FighterBody* MatchController::fighterOf(Side side) const {
    if (side == Side::Red) return brukoPlayer1;
    if (whatPlayer == 2) return brukoPlayer2;
    if (whatPlayer == 1) return bot;
    return nullptr;
}

// Called by every health reduction. Red is looked at first, so both sides at or below 0 in
// one check give Blue the round; once decided, later hits change no score.
void MatchController::checkScore() {
    for (Side loser : kBothSides)
        if (sides[loser].health <= 0 && !endFight) decideRound(loser);
}

// The loser falls as a ragdoll, every fighter stops, the winner gains a star (stored at
// once), and the next round or, at five stars, the winner scene is scheduled.
void MatchController::decideRound(Side loser) {
    Side winner = opponentOf(loser);
    SideRecord& w = sides[winner];
    if (FighterBody* f = fighterOf(loser)) f->ActivateRagdoll();
    show(w.winParticle, true);
    show(finishimObject, true);
    startBool = false;
    for (Side side : kBothSides)
        if (FighterBody* f = fighterOf(side)) f->startBool = false;
    if (isWebGL) show(buttonPanel, false);
    if (winText) winText->text = winner == Side::Red ? "Red wins!" : "Blue wins!";
    show(w.scoreMark, true);
    ++w.stars;
    prefs().setInt(winner == Side::Red ? "score1int" : "score2int", w.stars);
    endFight = true;
    w.wonRound = true;
    // Five or more: a stray sixth star must still end the match.
    if (w.stars >= 5) winall = true;
    if (!winall) scheduleNext();
    if (w.stars >= 1 && w.stars <= 5 && static_cast<size_t>(w.stars) <= w.starMarks.size())
        show(w.starMarks[static_cast<size_t>(w.stars - 1)], true);
    if (w.stars >= 5) {
        if (winner == Side::Red)
            schedule("Redwinner", 1.5, [this] { Redwinner(); });
        else
            schedule("Bluewinner", 1.5, [this] { Bluewinner(); });
        prefs().setInt("Whowin", winner == Side::Red ? 1 : 2);
    }
}

void MatchController::scheduleNext() {
    if (whatPlayer == 2) schedule("nextFight1", 3.0, [this] { nextFight1(); });
    if (whatPlayer == 1) schedule("nextFight2", 3.0, [this] { nextFight2(); });
}

}  // namespace rs
