/*
 * Turns touches on named button objects into calls on the two fighters. A table pairs each name
 * with a press and a release operation, and bind hangs such a pair on the object's events. The
 * operations pass the call on, and a punch release then also exchanges that player's punch
 * buttons, depending on the mode that start has read.
 */
#include "match/FightButtons.hpp"

#include <cstring>
#include "ads/AdManager.hpp"
#include "fighter/PlayerFighter.hpp"

#include "match/PressHandler.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/prefs/SettingsStore.hpp"
#include "platform/ui/Button.hpp"

namespace rs {

const std::array<FightButtons::FightButton, 8>& FightButtons::fightButtons() {
    // Built once, on the first call, and kept until the program ends, so the pointers fightButton
    // hands out into it stay valid.
    static const std::array<FightButton, 8> table{{
        {"attackL1Button", &FightButtons::attackL1PressDown, &FightButtons::attackL1PressUp},
        {"attackR1Button", &FightButtons::attackR1PressDown, &FightButtons::attackR1PressUp},
        {"left1Button", &FightButtons::left1PressDown, &FightButtons::left1PressUp},
        {"right1Button", &FightButtons::right1PressDown, &FightButtons::right1PressUp},
        {"attackL2Button", &FightButtons::attackL2PressDown, &FightButtons::attackL2PressUp},
        {"attackR2Button", &FightButtons::attackR2PressDown, &FightButtons::attackR2PressUp},
        {"left2Button", &FightButtons::left2PressDown, &FightButtons::left2PressUp},
        {"right2Button", &FightButtons::right2PressDown, &FightButtons::right2PressUp},
    }};
    return table;
}

const FightButtons::FightButton* FightButtons::fightButton(const char* name) {
    for (const FightButton& b : fightButtons())
        if (std::strcmp(b.name, name) == 0) return &b;
    return nullptr;
}

void FightButtons::bind(GameObject& button, Operation down, Operation up) {
    // A handler already on the object is reused. The listeners capture this router by plain
    // pointer, so it must still exist whenever the button fires.
    auto* press = button.getComponent<PressHandler>();
    if (!press) press = &button.addComponent<PressHandler>();
    press->OnPress.addListener([this, down] { (this->*down)(); });
    // An object without a Button still gets its press wired, but no release.
    if (auto* b = button.getComponent<Button>()) b->onUp.addListener([this, up] { (this->*up)(); });
}

void FightButtons::start() {
    playMode = prefs().getInt("whatplayer", 1);
    // A stored mode other than the two known ones plays as one player.
    if (playMode != 1 && playMode != 2) playMode = 1;
}

void FightButtons::update() {
    // The banner is the service's state: keep it hidden for the whole fight.
    AdManager::HideBannerAds();
}

void FightButtons::swap(GameObject* hide, GameObject* show) {
    // With one player both punch buttons stay as they are. With two, releasing l1attack hides it
    // and shows r1attack, and releasing that one brings l1attack back.
    if (playMode != 2) return;
    hide->setActive(false);
    show->setActive(true);
}

void FightButtons::attackL1PressDown() {
    redFighter->attackL1PressDown();
}
void FightButtons::attackL1PressUp() {
    // The fighter hears of the release before its button is hidden.
    redFighter->attackL1PressUp();
    swap(l1attack, r1attack);
}
void FightButtons::attackR1PressDown() {
    redFighter->attackR1PressDown();
}
void FightButtons::attackR1PressUp() {
    redFighter->attackR1PressUp();
    swap(r1attack, l1attack);
}
void FightButtons::attackL2PressDown() {
    if (bluePlayer) bluePlayer->attackL2PressDown();
}
void FightButtons::attackL2PressUp() {
    if (bluePlayer) bluePlayer->attackL2PressUp();
    // Outside the null check, since the exchange depends on the mode alone and not on a Blue
    // fighter being set.
    swap(l2attack, r2attack);
}
void FightButtons::attackR2PressDown() {
    if (bluePlayer) bluePlayer->attackR2PressDown();
}
void FightButtons::attackR2PressUp() {
    if (bluePlayer) bluePlayer->attackR2PressUp();
    swap(r2attack, l2attack);
}
// Steps never call swap, so both step buttons stay available after a release.
void FightButtons::left1PressDown() {
    redFighter->left1PressDown();
}
void FightButtons::left1PressUp() {
    redFighter->left1PressUp();
}
void FightButtons::right1PressDown() {
    redFighter->right1PressDown();
}
void FightButtons::right1PressUp() {
    redFighter->right1PressUp();
}
void FightButtons::left2PressDown() {
    if (bluePlayer) bluePlayer->left2PressDown();
}
void FightButtons::left2PressUp() {
    if (bluePlayer) bluePlayer->left2PressUp();
}
void FightButtons::right2PressDown() {
    if (bluePlayer) bluePlayer->right2PressDown();
}
void FightButtons::right2PressUp() {
    if (bluePlayer) bluePlayer->right2PressUp();
}

}  // namespace rs
