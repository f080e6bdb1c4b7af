#pragma once
#include <vector>

#include "platform/ads/HouseAdService.hpp"
#include "platform/core/Component.hpp"

namespace rs {

class AdService;

// The game's front to the installed advertising service (the engine's AdService system).
// The static requests return at once and do nothing when no service is installed; the
// game never waits for an advert. One instance in a scene initialises the service and
// sets the target frame rate.
class AdManager : public Component {
public:
    static void ShowBannerAds();
    static void HideBannerAds();
    // Shows an interstitial only if one is ready; otherwise nothing, and no retry.
    static void ShowInterstitialAds();

    // The house adverts for the built-in service: the game's own modes.
    static std::vector<HouseAd> houseAdverts();

    void awake() override;
    void start() override;

private:
    static AdService* service();
};

}  // namespace rs
