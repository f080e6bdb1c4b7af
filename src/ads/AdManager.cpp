/*
 * Passes the game's advert requests to the service held by the current engine, looked up afresh on
 * every call, and readies that service when a component instance awakes.
 */
#include "ads/AdManager.hpp"

#include "platform/ads/AdService.hpp"
#include "platform/core/Engine.hpp"

namespace rs {

AdService* AdManager::service() {
    // Null both without a current engine and without an installed service, so callers test the
    // result.
    Engine* e = Engine::current();
    return e ? e->system<AdService>() : nullptr;
}

void AdManager::ShowBannerAds() {
    if (auto* s = service()) s->showBanner();
}

void AdManager::HideBannerAds() {
    if (auto* s = service()) s->hideBanner();
}

void AdManager::ShowInterstitialAds() {
    auto* s = service();
    if (s && s->isInterstitialReady()) s->showInterstitial();
}

std::vector<HouseAd> AdManager::houseAdverts() {
    return {
        {"Two players, one screen",
         "Challenge a friend in two-player mode",
         {0.72f, 0.12f, 0.12f, 1}},
        {"Beat the bot", "Take on the computer in single-player", {0.13f, 0.27f, 0.72f, 1}},
        {"First to five stars", "Win five rounds to take the match", {0.42f, 0.16f, 0.56f, 1}},
    };
}

void AdManager::awake() {
    AdService* s = service();
    // An initialised service is left alone, so a second instance neither refills its adverts nor
    // initialises it again.
    if (!s || s->isInitialised()) return;
    // The built-in service advertises the game's own modes.
    if (auto* house = dynamic_cast<HouseAdService*>(s); house && house->adverts.empty())
        house->adverts = houseAdverts();
    s->initialise();
}

void AdManager::start() {
    time().targetFrameRate = 60;
}

}  // namespace rs
