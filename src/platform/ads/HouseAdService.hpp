#pragma once
#include <string>
#include <vector>

#include "platform/ads/AdService.hpp"
#include "platform/core/System.hpp"
#include "platform/render/Color.hpp"

namespace rs {

class GameObject;
class Panel;
class Text;

// One house advert: a headline, a line under it and the card colour.
struct HouseAd {
    std::string title;
    std::string line;
    Color color{0.16f, 0.2f, 0.32f, 1};
};

// The built-in advertising service: no network, its own adverts. On initialise it builds a
// canvas that survives scene loads ("HouseAds", drawn above every other canvas) with a
// bottom banner ("HouseBanner") and a full-screen interstitial ("HouseInterstitial") with
// a close control ("HouseInterstitialClose") and a countdown; the interstitial closes by
// itself after interstitialSeconds of real time. Adverts take turns. Add it with
// engine.addSystem<HouseAdService>(); the game finds it as engine.system<AdService>().
class HouseAdService : public System, public AdService {
public:
    explicit HouseAdService(Engine& engine);
    ~HouseAdService() override;

    // The adverts to show; set before initialise (a neutral one is used when empty).
    std::vector<HouseAd> adverts;
    float interstitialSeconds = 2.5f;
    // Real seconds from initialise (and from each close) until an interstitial is ready.
    float loadSeconds = 0;
    float bannerSeconds = 8;

    void initialise() override;
    bool isInitialised() const override { return initialised_; }
    void showBanner() override;
    void hideBanner() override;
    bool isBannerShown() const override { return bannerWanted_ && initialised_; }
    bool isInterstitialReady() const override;
    void showInterstitial() override;
    bool isInterstitialShowing() const override { return showing_; }
    void closeInterstitial();
    int interstitialsShown() const { return shownCount_; }

    void afterUpdate() override;
    // The view's objects are gone (engine teardown or a stray destroy).
    void viewDestroyed();

private:
    struct View {
        GameObject* root = nullptr;
        GameObject* banner = nullptr;
        GameObject* interstitial = nullptr;
        GameObject* backdrop = nullptr;
        Panel* bannerPanel = nullptr;
        Text* bannerTitle = nullptr;
        Text* bannerLine = nullptr;
        Panel* card = nullptr;
        Text* cardTitle = nullptr;
        Text* cardLine = nullptr;
        Text* timer = nullptr;
    };
    void buildView();
    void buildBanner();
    void buildInterstitial();
    void refresh();
    const HouseAd& advert(int index) const;

    View view_;
    bool initialised_ = false;
    bool bannerWanted_ = false;
    bool showing_ = false;
    float showingFor_ = 0;
    float untilReady_ = 0;
    float bannerFor_ = 0;
    int bannerAd_ = 0;
    int nextInterstitialAd_ = 0;
    int shownCount_ = 0;
};

}  // namespace rs
