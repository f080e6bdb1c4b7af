#include "match/MatchController.hpp"

#include <cstdio>
#include <string>

#include "cameras/FightCamera.hpp"
#include "fighter/BotFighter.hpp"
#include "fighter/PlayerFighter.hpp"
#include "match/FightButtons.hpp"
#include "opponents/BotDriver.hpp"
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

bool MatchController::isGamePaused = false;

namespace {

void show(GameObject* obj, bool on) {
    if (obj) obj->setActive(on);
}

Transform* rootOf(GameObject* root) {
    return root ? &root->transform() : nullptr;
}

// A clip's length as a wait (no clip: no wait beyond the next frame).
double lengthOf(const AudioClipPtr& clip) {
    return clip ? clip->length() : 0.0;
}

}  // namespace

void MatchController::start() {
    startRoutine(startSequence());
}

// Reads the mode, wires the fighters and plays the countdown. The fighters are released by
// waitForStart at 2 s, whatever the clips' lengths.
Routine MatchController::startSequence() {
    isGamePaused = false;
    if (!menubool) {
        prefs().setInt("Whowin", 1);
        if (Rountext) Rountext->text = std::to_string(Roundint);
        whatPlayer = prefs().getInt("whatplayer", 1);
        // Anything but the two modes plays as one player, so a decided round always has
        // a next step.
        if (whatPlayer != 1 && whatPlayer != 2) whatPlayer = 1;
        wireMode();
        startRoutine(waitForStart());
        startRoutine(textsRoutine());
    }
    findnewTransform();
    setScores();

    const std::string& sceneName = engine().scenes().activeSceneName();
    if (sceneName == "1_mainMenu" || sceneName == "LoadingScene") co_return;

    auto step = [this](GameObject* hide, GameObject* showObj, const AudioClipPtr& clip) {
        show(hide, false);
        show(showObj, true);
        if (audioOne && clip) audioOne->playOneShot(clip);
        return lengthOf(clip);
    };
    co_await waitSeconds(step(nullptr, threeGO, threeSound));
    co_await waitSeconds(step(threeGO, twoGO, twoSounde));
    co_await waitSeconds(step(twoGO, oneGO, oneSound));
    co_await waitSeconds(step(oneGO, fightGO, fightSound));
    show(fightGO, false);
}

// Shows the button sets of the mode and gives the camera and the router their fighters.
void MatchController::wireMode() {
    Transform* red = brukoPlayer1 ? rootOf(brukoPlayer1->parts[Part::Root]) : nullptr;
    if (whatPlayer == 2) {
        show(twoPlayer1Buttons, true);
        show(twoPlayer2Buttons, true);
        show(singlePlayerbuttons, false);
        if (camerafollow) {
            camerafollow->whatplayer = 2;
            camerafollow->playerRoot1 = red;
            camerafollow->playerRoot2 =
                brukoPlayer2 ? rootOf(brukoPlayer2->parts[Part::Root]) : nullptr;
        }
        if (fightButtons) {
            fightButtons->brukoPlayer1 = brukoPlayer1;
            fightButtons->brukoPlayer2 = brukoPlayer2;
        }
    }
    if (whatPlayer == 1) {
        show(twoPlayer1Buttons, false);
        show(twoPlayer2Buttons, false);
        show(singlePlayerbuttons, true);
        if (camerafollow) {
            camerafollow->whatplayer = 1;
            camerafollow->playerRoot1 = red;
            camerafollow->botRoot = bot ? rootOf(bot->parts[Part::Root]) : nullptr;
        }
        if (fightButtons) {
            fightButtons->brukoPlayer1 = brukoPlayer1;
            fightButtons->bot = bot;
        }
    }
}

Routine MatchController::waitForStart() {
    if (isWebGL) show(buttonPanel, false);
    co_await waitSeconds(2.0);
    show(healthPanel, true);
    startBool = true;
    if (brukoPlayer1) brukoPlayer1->startBool = true;
    if (whatPlayer == 2 && brukoPlayer2) brukoPlayer2->startBool = true;
    if (whatPlayer == 1) {
        if (bot) bot->startBool = true;
        if (botcontroller) botcontroller->startFight();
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
    show(tvmain, true);
    show(tvcam, true);
}

Routine MatchController::textsRoutine() {
    if (texts.empty()) co_return;
    GameObject* text =
        texts[static_cast<size_t>(random().range(0, static_cast<int>(texts.size())))];
    show(text, true);
    co_await waitSeconds(5.0);
    show(text, false);
    startRoutine(textsRoutine());
}

void MatchController::findnewTransform() {
    if (whatPlayer == 2) {
        player1Body = scene().find("Bruko_BodyP1");
        player2Body = scene().find("Bruko_BodyP2");
    }
    if (whatPlayer == 1) {
        player1Body = scene().find("Bruko_BodyP1");
        botBody = scene().find("Bruko_BodyBot");
    }
}

void MatchController::setScores() {
    if (menubool) return;
    Roundint = prefs().getInt("roundint", 0);
    if (Rountext) Rountext->text = std::to_string(Roundint);
    sides[Side::Red].stars = prefs().getInt("score1int", 0);
    sides[Side::Blue].stars = prefs().getInt("score2int", 0);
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
    // Escape pauses and resumes the fight (gamecontrolPause.cpp).
    escapeKey();
    if (whatPlayer == 2) {
        if (player1Body && player2Body) {
            float d = Vector3::distance(player1Body->transform().position(),
                                        player2Body->transform().position());
            zoomBands(d, 20.0f, 26.0f);
        } else {
            findnewTransform();
        }
    }
    if (whatPlayer == 1 && !menubool) {
        if (!player1Body) {
            findnewTransform();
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
            findnewTransform();
        }
    }
    if (!menubool) energyBars();
    if (setRagdoll) {
        if (brukoPlayer1) brukoPlayer1->DeactivateRagdoll();
        if (whatPlayer == 2 && brukoPlayer2) brukoPlayer2->DeactivateRagdoll();
        if (whatPlayer == 1 && bot) bot->DeactivateRagdoll();
        setRagdoll = false;
    }
}

void MatchController::updateReach(float bodyDistance) {
    if (bodyDistance < 4.0f)
        botyakin = true;
    else if (bodyDistance > 5.0f)
        botyakin = false;
}

void MatchController::RestartGame() {
    engine().scenes().load("3_singlePlayer");
}

void MatchController::RestartGame2P() {
    engine().scenes().load("2_twoPlayer");
}

void MatchController::nextFight1() {
    ++Roundint;
    prefs().setInt("roundint", Roundint);
    if (whatPlayer == 1) RestartGame();
    if (whatPlayer == 2) RestartGame2P();
}

void MatchController::nextFight2() {
    nextFight1();
}

// Who won travels in "Whowin"; the match's round and stars start again from 0.
void MatchController::endMatch() {
    prefs().setInt("roundint", 0);
    prefs().setInt("score1int", 0);
    prefs().setInt("score2int", 0);
    engine().scenes().load("WinnerScene");
}

void MatchController::Bluewinner() {
    endMatch();
}

void MatchController::Redwinner() {
    endMatch();
}

}  // namespace rs
