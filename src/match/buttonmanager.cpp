#include "match/buttonmanager.hpp"

#include "ads/AdManager.hpp"
#include "fighter/BrukoController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/prefs/SettingsStore.hpp"

namespace rs {

void buttonmanager::start() {
    whatPlayer = prefs().getInt("whatplayer", 1);
    // A stored mode other than the two known ones plays as one player.
    if (whatPlayer != 1 && whatPlayer != 2) whatPlayer = 1;
}

void buttonmanager::update() {
    // The banner is the service's state: keep it hidden for the whole fight.
    AdManager::HideBannerAds();
}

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
