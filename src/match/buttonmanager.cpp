/*
 * Routes on-screen fight buttons to the two fighters. A name looked up in a fixed table gives a
 * pair of member functions, and bind() hangs them on the button's press and release events. Each
 * operation then forwards to its fighter if that link is set. A punch release goes on to swap(),
 * which acts on the mode that start() read from the store.
 */
#include "match/buttonmanager.hpp"

#include <cstring>
#include "ads/AdManager.hpp"
#include "fighter/BrukoController.hpp"

#include "match/PressHandler.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Button.hpp"

namespace rs {

// The table is built on the first call and shared by all instances: it holds member-function
// pointers, so an object is needed only when one is called.
const std::array<buttonmanager::FightButton, 8>& buttonmanager::fightButtons() {
    static const std::array<FightButton, 8> table{{
        {"attackL1Button", &buttonmanager::attackL1PressDown, &buttonmanager::attackL1PressUp},
        {"attackR1Button", &buttonmanager::attackR1PressDown, &buttonmanager::attackR1PressUp},
        {"left1Button", &buttonmanager::left1PressDown, &buttonmanager::left1PressUp},
        {"right1Button", &buttonmanager::right1PressDown, &buttonmanager::right1PressUp},
        {"attackL2Button", &buttonmanager::attackL2PressDown, &buttonmanager::attackL2PressUp},
        {"attackR2Button", &buttonmanager::attackR2PressDown, &buttonmanager::attackR2PressUp},
        {"left2Button", &buttonmanager::left2PressDown, &buttonmanager::left2PressUp},
        {"right2Button", &buttonmanager::right2PressDown, &buttonmanager::right2PressUp},
    }};
    return table;
}

// The match is exact and case-sensitive. An unknown name gives null, so check the result before
// reading its operations.
const buttonmanager::FightButton* buttonmanager::fightButton(const char* name) {
    for (const FightButton& b : fightButtons())
        if (std::strcmp(b.name, name) == 0) return &b;
    return nullptr;
}

// Listeners add up: binding the same button twice would forward each press twice. They capture
// this, so the manager must outlive the button's events.
void buttonmanager::bind(GameObject& button, Operation down, Operation up) {
    auto* press = button.getComponent<PressHandler>();
    if (!press) press = &button.addComponent<PressHandler>();
    press->OnPress.addListener([this, down] { (this->*down)(); });
    if (auto* b = button.getComponent<Button>()) b->onUp.addListener([this, up] { (this->*up)(); });
}

void buttonmanager::start() {
    whatPlayer = prefs().getInt("whatplayer", 1);
    // A stored mode other than the two known ones plays as one player.
    if (whatPlayer != 1 && whatPlayer != 2) whatPlayer = 1;
}

void buttonmanager::update() {
    // The banner is the service's state: keep it hidden for the whole fight.
    AdManager::HideBannerAds();
}

// In mode 1 nothing is swapped and both punch buttons stay as they are. Either link may be null
// without stopping the other half.
void buttonmanager::swap(GameObject* hide, GameObject* show) {
    if (whatPlayer != 2) return;
    if (hide) hide->setActive(false);
    if (show) show->setActive(true);
}

void buttonmanager::attackL1PressDown() {
    if (brukoPlayer1) brukoPlayer1->attackL1PressDown();
}
void buttonmanager::attackL1PressUp() {
    if (brukoPlayer1) brukoPlayer1->attackL1PressUp();
    // In mode 2, releasing the left punch leaves only the right one showing, and releasing that
    // brings the left back. The swap happens even when no fighter is linked.
    swap(l1attack, r1attack);
}
void buttonmanager::attackR1PressDown() {
    if (brukoPlayer1) brukoPlayer1->attackR1PressDown();
}
void buttonmanager::attackR1PressUp() {
    if (brukoPlayer1) brukoPlayer1->attackR1PressUp();
    swap(r1attack, l1attack);
}
void buttonmanager::attackL2PressDown() {
    if (brukoPlayer2) brukoPlayer2->attackL2PressDown();
}
void buttonmanager::attackL2PressUp() {
    if (brukoPlayer2) brukoPlayer2->attackL2PressUp();
    swap(l2attack, r2attack);
}
void buttonmanager::attackR2PressDown() {
    if (brukoPlayer2) brukoPlayer2->attackR2PressDown();
}
void buttonmanager::attackR2PressUp() {
    if (brukoPlayer2) brukoPlayer2->attackR2PressUp();
    swap(r2attack, l2attack);
}
void buttonmanager::left1PressDown() {
    if (brukoPlayer1) brukoPlayer1->left1PressDown();
}
void buttonmanager::left1PressUp() {
    if (brukoPlayer1) brukoPlayer1->left1PressUp();
}
void buttonmanager::right1PressDown() {
    if (brukoPlayer1) brukoPlayer1->right1PressDown();
}
void buttonmanager::right1PressUp() {
    if (brukoPlayer1) brukoPlayer1->right1PressUp();
}
void buttonmanager::left2PressDown() {
    if (brukoPlayer2) brukoPlayer2->left2PressDown();
}
void buttonmanager::left2PressUp() {
    if (brukoPlayer2) brukoPlayer2->left2PressUp();
}
void buttonmanager::right2PressDown() {
    if (brukoPlayer2) brukoPlayer2->right2PressDown();
}
void buttonmanager::right2PressUp() {
    if (brukoPlayer2) brukoPlayer2->right2PressUp();
}

}  // namespace rs
