#pragma once

namespace rs {

// An advertising service: a banner at the bottom of the screen and full-screen
// interstitials. Every call returns at once; the service owns loading, showing and
// closing its adverts. A service is an engine system that also derives from AdService,
// so the game finds the installed one with engine.system<AdService>().
class AdService {
public:
    virtual ~AdService() = default;

    virtual void initialise() = 0;
    virtual bool isInitialised() const = 0;
    // Shows the banner at the bottom of the screen until hideBanner.
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual bool isBannerShown() const = 0;
    // An interstitial can be shown now.
    virtual bool isInterstitialReady() const = 0;
    // Shows an interstitial; the service closes it (or the player does).
    virtual void showInterstitial() = 0;
    virtual bool isInterstitialShowing() const = 0;
};

}  // namespace rs
