#include "match/MatchController.hpp"

#include <cstdio>
#include <string>

#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "names/SettingsKeys.hpp"
#include "match/FightButtons.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Random.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Text.hpp"

namespace rs {

bool MatchController::fightPaused = false;

namespace {

void show(GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

Transform* rootOf(GameObject* root) {
    return root ? &root->transform() : nullptr;
}

}  // namespace

void MatchController::start() {
    startRoutine(startSequence());
}

// Reads the mode, wires the fighters and plays the countdown. The fighters are released by
// waitForStart at 2 s, on the word "fight".
Routine MatchController::startSequence() {
    fightPaused = false;
    if (!inMainMenu) {
        prefs().setInt("Whowin", 1);
        if (roundText) roundText->text = std::to_string(roundNumber);
        playMode = prefs().getInt("whatplayer", 1);
        // The stored game speed holds from the fight's first frame.
        setTime();
        // Anything but the two modes plays as one player, so a decided round always has
        // a next step.
        if (playMode != 1 && playMode != 2) playMode = 1;
        wireMode();
        startRoutine(waitForStart());
        startRoutine(textsRoutine());
    }
    findBodyObjects();
    setScores();

    const std::string& sceneName = engine().scenes().activeSceneName();
    if (sceneName == "1_mainMenu" || sceneName == "LoadingScene") co_return;

    // Three, two and one share the 2 s before the release on an even beat; "fight" is
    // said by waitForStart at the release itself.
    auto say = [this](GameObject* hide, GameObject* showObj, const AudioClipPtr& clip,
                      CountdownWord word) {
        show(hide, false);
        show(showObj, true);
        if (countdownSource && clip) countdownSource->playOneShot(clip);
        countdownWord = word;
    };
    say(nullptr, threeText, threeSound, CountdownWord::Three);
    co_await waitSeconds(kCountdownBeat);
    say(threeText, twoText, twoSound, CountdownWord::Two);
    co_await waitSeconds(kCountdownBeat);
    say(twoText, oneText, oneSound, CountdownWord::One);
}

// Shows the button sets of the mode and gives the camera and the router their fighters.
void MatchController::wireMode() {
    Transform* red = redFighter ? rootOf(redFighter->parts[Part::Root]) : nullptr;
    if (playMode == 2) {
        show(redTwoPlayerButtons, true);
        show(blueTwoPlayerButtons, true);
        show(onePlayerButtons, false);
        if (fightCamera)
            fightCamera->followFighters(
                2, red, bluePlayer ? rootOf(bluePlayer->parts[Part::Root]) : nullptr);
        if (fightButtons) {
            fightButtons->redFighter = redFighter;
            fightButtons->bluePlayer = bluePlayer;
        }
    }
    if (playMode == 1) {
        show(redTwoPlayerButtons, false);
        show(blueTwoPlayerButtons, false);
        show(onePlayerButtons, true);
        if (fightCamera)
            fightCamera->followFighters(1, red, bot ? rootOf(bot->parts[Part::Root]) : nullptr);
        if (fightButtons) {
            fightButtons->redFighter = redFighter;
            fightButtons->bot = bot;
        }
    }
}

Routine MatchController::waitForStart() {
    if (hideButtonsWhenIdle) show(buttonPanel, false);
    co_await waitSeconds(kReleaseTime);
    show(oneText, false);
    show(fightText, true);
    if (countdownSource && fightSound) countdownSource->playOneShot(fightSound);
    countdownWord = CountdownWord::Fight;
    // Short, so the word never covers the first exchange.
    schedule("hideFightText", kFightTextTime, [this] { show(fightText, false); });
    show(healthPanel, true);
    fighting = true;
    if (redFighter) redFighter->fighting = true;
    if (playMode == 2 && bluePlayer) bluePlayer->fighting = true;
    if (playMode == 1) {
        if (bot) bot->fighting = true;
        if (botDriver) botDriver->startFight();
    }
    co_await waitSeconds(0.05);
    // The spots flicker, then stay on.
    const double flicker[] = {0.1, 0.05, 0.05, 0.05, 0.05, 0.5, 0.1};
    bool on = true;
    for (double wait : flicker) {
        show(redSpot, on);
        show(blueSpot, on);
        co_await waitSeconds(wait);
        on = !on;
    }
    show(tvScreen, true);
    show(tvCameraObject, true);
}

// The hints rotate while the round is open; a decided round hides them (decideRound) and
// ends the rotation, so no hint covers the knock-out.
Routine MatchController::textsRoutine() {
    if (texts.empty() || roundDecided) co_return;
    GameObject* text =
        texts[static_cast<size_t>(random().range(0, static_cast<int>(texts.size())))];
    show(text, true);
    co_await waitSeconds(5.0);
    show(text, false);
    startRoutine(textsRoutine());
}

void MatchController::findBodyObjects() {
    if (playMode == 2) {
        player1Body = scene().find("Bruko_BodyP1");
        player2Body = scene().find("Bruko_BodyP2");
    }
    if (playMode == 1) {
        player1Body = scene().find("Bruko_BodyP1");
        botBody = scene().find("Bruko_BodyBot");
    }
}

void MatchController::setScores() {
    if (inMainMenu) return;
    roundNumber = settings_keys::roundNumber(prefs());
    if (roundText) roundText->text = std::to_string(roundNumber);
    sides[Side::Red].stars = settings_keys::stars(prefs(), settings_keys::score1);
    sides[Side::Blue].stars = settings_keys::stars(prefs(), settings_keys::score2);
    // Scores outside 1..5 light no star.
    auto light = [](const std::vector<GameObject*>& stars, int32_t score) {
        if (score < 1 || score > 5) return;
        for (size_t i = 0; i < static_cast<size_t>(score) && i < stars.size(); ++i)
            show(stars[i], true);
    };
    light(sides[Side::Red].starMarks, sides[Side::Red].stars);
    light(sides[Side::Blue].starMarks, sides[Side::Blue].stars);
}

void MatchController::zoomTo(float target) {
    if (mainCam)
        mainCam->fieldOfView = Mathf::lerp(mainCam->fieldOfView, target, time().deltaTime * 5.0f);
}

// At exactly 5 or 15 no band applies and the view keeps its angle.
void MatchController::zoomBands(float d, float nearTarget, float midTarget) {
    if (d < 5.0f && nearTarget > 0) zoomTo(nearTarget);
    if (d > 15.0f) zoomTo(34.0f);
    if (d > 5.0f && d < 15.0f) zoomTo(midTarget);
}

void MatchController::update() {
    // Escape pauses and resumes the fight (MatchControllerPause.cpp).
    escapeKey();
    holdHitStop();
    if (playMode == 2) {
        if (player1Body && player2Body) {
            float d = Vector3::distance(player1Body->transform().position(),
                                        player2Body->transform().position());
            zoomBands(d, 20.0f, 26.0f);
        } else {
            findBodyObjects();
        }
    }
    if (playMode == 1 && !inMainMenu) {
        if (!player1Body) {
            findBodyObjects();
        } else if (botBody) {
            float d = Vector3::distance(player1Body->transform().position(),
                                        botBody->transform().position());
            char line[32];
            std::snprintf(line, sizeof line, "%g", static_cast<double>(d));
            Log::debug(line);
            if (d < 5.0f) zoomTo(16.0f);
            updateReach(d);
            zoomBands(d, 0.0f, 24.0f);
        } else {
            findBodyObjects();
        }
    }
    if (!inMainMenu) energyBars();
    if (setRagdoll) {
        if (redFighter) redFighter->deactivateRagdoll();
        if (playMode == 2 && bluePlayer) bluePlayer->deactivateRagdoll();
        if (playMode == 1 && bot) bot->deactivateRagdoll();
        setRagdoll = false;
    }
}

void MatchController::updateReach(float bodyDistance) {
    if (bodyDistance < 4.0f)
        botInReach = true;
    else if (bodyDistance > 5.0f)
        botInReach = false;
}

void MatchController::restartGame() {
    engine().scenes().load("3_singlePlayer");
}

void MatchController::restartTwoPlayerGame() {
    engine().scenes().load("2_twoPlayer");
}

void MatchController::nextTwoPlayerRound() {
    ++roundNumber;
    prefs().setInt("roundint", roundNumber);
    if (playMode == 1) restartGame();
    if (playMode == 2) restartTwoPlayerGame();
}

void MatchController::nextOnePlayerRound() {
    nextTwoPlayerRound();
}

// Who won travels in "Whowin"; the match's round and stars start again from 0.
void MatchController::endMatch() {
    prefs().setInt("roundint", 0);
    prefs().setInt("score1int", 0);
    prefs().setInt("score2int", 0);
    engine().scenes().load("WinnerScene");
}

void MatchController::blueWinsMatch() {
    endMatch();
}

void MatchController::redWinsMatch() {
    endMatch();
}

}  // namespace rs
