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
        energyBar<PlayerFighter>(slider1, sliderbool1, brukoPlayer1, &PlayerFighter::punchint,
                                 &PlayerFighter::punchlimitbool, &PlayerFighter::armdeactiveragdoll,
                                 &PlayerFighter::armactiveragdoll, brukoPlayer1->StunParticle);
    if (!isbot && brukoPlayer2)
        energyBar<PlayerFighter>(slider2, sliderbool2, brukoPlayer2, &PlayerFighter::punchint2,
                                 &PlayerFighter::punchlimitbool2,
                                 &PlayerFighter::armdeactiveragdoll2,
                                 &PlayerFighter::armactiveragdoll2, brukoPlayer2->StunParticle);
    if (isbot && bot)
        energyBar<BotFighter>(sliderBot, sliderboolBot, bot, &BotFighter::punchint2,
                              &BotFighter::punchlimitbool2, &BotFighter::armdeactiveragdoll2,
                              &BotFighter::armactiveragdoll2, bot->stunparticle);
}

// Called by every health reduction. Red is looked at first, so both sides at or below 0 in
// one check give Blue the round; once decided, later hits change no score.
void MatchController::checkScore() {
    if (health1float <= 0 && !endFight) {
        if (brukoPlayer1) brukoPlayer1->ActivateRagdoll();
        show(BlueWinParticle, true);
        show(finishimObject, true);
        startBool = false;
        if (brukoPlayer1) brukoPlayer1->startBool = false;
        if (whatPlayer == 2 && brukoPlayer2) brukoPlayer2->startBool = false;
        if (whatPlayer == 1 && bot) bot->startBool = false;
        if (isWebGL) show(buttonPanel, false);
        if (winText) winText->text = "Blue wins!";
        show(BlueScores, true);
        ++score2int;
        prefs().setInt("score2int", score2int);
        endFight = true;
        isp2win = true;
        // Five or more: a stray sixth star must still end the match.
        if (score2int >= 5) winall = true;
        if (!winall) scheduleNext();
        if (score2int >= 1 && score2int <= 5 &&
            static_cast<size_t>(score2int) <= StarfullBlue.size())
            show(StarfullBlue[static_cast<size_t>(score2int - 1)], true);
        if (score2int >= 5) {
            schedule("Bluewinner", 1.5, [this] { Bluewinner(); });
            prefs().setInt("Whowin", 2);
        }
    }
    if (health2float <= 0 && !endFight) {
        startBool = false;
        if (brukoPlayer1) brukoPlayer1->startBool = false;
        show(redwinParticle, true);
        show(finishimObject, true);
        if (whatPlayer == 2 && brukoPlayer2) {
            brukoPlayer2->ActivateRagdoll();
            brukoPlayer2->startBool = false;
        }
        if (whatPlayer == 1 && bot) {
            bot->ActivateRagdoll();
            bot->startBool = false;
        }
        if (isWebGL) show(buttonPanel, false);
        if (winText) winText->text = "Red wins!";
        show(RedScores, true);
        ++score1int;
        prefs().setInt("score1int", score1int);
        endFight = true;
        isp1win = true;
        if (score1int >= 5) winall = true;
        if (!winall) scheduleNext();
        if (score1int >= 1 && score1int <= 5 &&
            static_cast<size_t>(score1int) <= StarfullRed.size())
            show(StarfullRed[static_cast<size_t>(score1int - 1)], true);
        if (score1int >= 5) {
            schedule("Redwinner", 1.5, [this] { Redwinner(); });
            prefs().setInt("Whowin", 1);
        }
    }
}

void MatchController::scheduleNext() {
    if (whatPlayer == 2) schedule("nextFight1", 3.0, [this] { nextFight1(); });
    if (whatPlayer == 1) schedule("nextFight2", 3.0, [this] { nextFight2(); });
}

}  // namespace rs
