/*
 * Drives the static ad calls and checks what they do to the ad service registered with the engine.
 * The fixture registers the house service first and then two scenes, of which only "menu" creates
 * a manager; loading that scene initialises the service. Results are read from the service's state
 * and from the advert objects in the current scene. The tests outside the fixture build a bare
 * engine to cover an absent, an uninitialised and a never-ready service.
 */
#include <gtest/gtest.h>

#include "ads/AdManager.hpp"
#include "platform/ads/AdService.hpp"
#include "platform/ads/HouseAdService.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiFactory.hpp"
#include "platform/ui/UiTestSupport.hpp"
#include "support/EngineFixture.hpp"

using namespace rs;
using namespace rs::testing;

namespace {

class AdPlacement : public test::EngineFixture {
protected:
    InputFeed& fingers = input;
    EventSystem& events = engine.addSystem<EventSystem>();
    HouseAdService& ads = engine.addSystem<HouseAdService>();

    void SetUp() override {
        engine.scenes().add("menu",
                            [](Scene& s) { s.createObject("Ads").addComponent<AdManager>(); });
        engine.scenes().add("other", [](Scene& s) { s.createObject("Nothing"); });
    }
    // A failed ASSERT leaves only this helper, not the calling test, so the test's later checks
    // still run after a failed load.
    void open(const char* scene) {
        ASSERT_TRUE(engine.scenes().loadNow(scene));
        engine.runFrames(1);
    }
    void tap(const char* name) {
        auto at = locateUiObject(engine, name);
        ASSERT_TRUE(at) << name;
        // Press and release are both fed before the frame runs, so one frame has to handle the
        // whole tap.
        fingers.down(0, *at);
        fingers.up(0, *at);
        engine.runFrames(1);
    }
};

}  // namespace

TEST_F(AdPlacement, ManagerInitialisesTheServiceAndSetsTheFrameRate) {
    // Starts from a rate other than 60, so the 60 read after loading shows that it was set and not
    // left over.
    engine.time().targetFrameRate = 30;
    EXPECT_FALSE(ads.isInitialised());
    open("menu");
    EXPECT_TRUE(ads.isInitialised());
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    EXPECT_EQ(ads.adverts.size(), AdManager::houseAdverts().size()) << "the game's own modes";
    // A second manager (the scene again) leaves the running service as it is.
    AdManager::ShowBannerAds();
    open("menu");
    EXPECT_TRUE(ads.isBannerShown());
}

TEST_F(AdPlacement, BannerAtTheBottomIsTheServicesStateAcrossScenes) {
    open("menu");
    AdManager::ShowBannerAds();
    engine.runFrames(1);
    GameObject* banner = engine.scene().find("HouseBanner");
    ASSERT_NE(banner, nullptr);
    UiRect r = rectOf(*banner).screenRect();
    // Screen y grows downwards: on a screen 720 pixels high the banner's top must lie below 540
    // and its bottom no lower than 720.
    const Screen& s = engine.screen();
    EXPECT_NEAR(r.center().x, s.width * 0.5f, 1);
    EXPECT_LE(r.bottom(), static_cast<float>(s.height));
    EXPECT_GT(r.y, s.height * 0.75f) << "at the bottom";

    // No manager exists in this scene, so a banner here comes from the service itself.
    open("other");
    EXPECT_TRUE(ads.isBannerShown());
    EXPECT_NE(engine.scene().find("HouseBanner"), nullptr);
    AdManager::HideBannerAds();
    AdManager::HideBannerAds();
    engine.runFrames(1);
    EXPECT_FALSE(ads.isBannerShown());
    EXPECT_EQ(engine.scene().find("HouseBanner"), nullptr);
}

TEST_F(AdPlacement, InterstitialShowsOnlyWhenReadyAndNeverRetries) {
    // Set before the scene opens, because opening initialises the service; one frame later the
    // interstitial is still loading.
    ads.loadSeconds = 2;
    open("menu");
    ASSERT_FALSE(ads.isInterstitialReady());
    AdManager::ShowInterstitialAds();
    // Three seconds outlast the two of loading, so a request that had been kept would show by now.
    engine.runGameSeconds(3);
    EXPECT_FALSE(ads.isInterstitialShowing()) << "a request while loading is dropped";
    EXPECT_EQ(ads.interstitialsShown(), 0);

    ASSERT_TRUE(ads.isInterstitialReady());
    AdManager::ShowInterstitialAds();
    EXPECT_TRUE(ads.isInterstitialShowing());
    AdManager::ShowInterstitialAds();
    EXPECT_EQ(ads.interstitialsShown(), 1) << "one at a time";
    engine.runFrames(1);
    // The close control is there and closes it.
    tap("HouseInterstitialClose");
    EXPECT_FALSE(ads.isInterstitialShowing());
    EXPECT_EQ(engine.scene().find("HouseInterstitial"), nullptr);
}

TEST_F(AdPlacement, InterstitialClosesItselfInRealTimeEvenWhenPaused) {
    open("menu");
    engine.time().timeScale = 0;
    AdManager::ShowInterstitialAds();
    ASSERT_TRUE(ads.isInterstitialShowing());
    // A full-screen advert swallows taps meant for the game beneath.
    EXPECT_NE(events.raycast({5, 5}), nullptr);
    // Each frame counts as 1/60 s, so 300 frames would be 5 s and the tolerance of 0.05 is three
    // frames. The cap of 1000 frames, about 16.7 s, ends the loop if the advert stays open.
    int frames = 0;
    while (ads.isInterstitialShowing() && frames < 1000) {
        engine.runFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0, ads.interstitialSeconds, 0.05);
    EXPECT_EQ(events.raycast({5, 5}), nullptr);
}

TEST(AdPlacementWithoutService, RequestsDoNothing) {
    Engine engine;
    engine.scenes().add("menu", [](Scene& s) { s.createObject("Ads").addComponent<AdManager>(); });
    ASSERT_TRUE(engine.scenes().loadNow("menu"));
    AdManager::ShowBannerAds();
    AdManager::ShowInterstitialAds();
    AdManager::HideBannerAds();
    engine.runFrames(2);
    EXPECT_EQ(engine.time().targetFrameRate, 60);
    EXPECT_EQ(engine.scene().find("HouseAds"), nullptr);
}

TEST(AdPlacementUninitialised, InterstitialIsNotReadyBeforeInitialise) {
    Engine engine;
    // No scene is loaded and no manager exists here: the static call still reaches the service,
    // and is dropped until initialise has run.
    auto& ads = engine.addSystem<HouseAdService>();
    AdManager::ShowInterstitialAds();
    engine.runFrames(1);
    EXPECT_FALSE(ads.isInterstitialShowing());
    ads.initialise();
    AdManager::ShowInterstitialAds();
    EXPECT_TRUE(ads.isInterstitialShowing());
}

namespace {

// A service that never has an interstitial ready, and counts what it is asked: the facade
// must ask before it shows, whatever the service would do with a request it cannot serve.
class NeverReadyService : public System, public AdService {
public:
    using System::System;
    void initialise() override { initialised = true; }
    bool isInitialised() const override { return initialised; }
    void showBanner() override {}
    void hideBanner() override {}
    bool isBannerShown() const override { return false; }
    bool isInterstitialReady() const override {
        ++readyAsked;
        return false;
    }
    void showInterstitial() override { ++shown; }
    bool isInterstitialShowing() const override { return false; }
    bool initialised = false;
    mutable int readyAsked = 0;
    int shown = 0;
};

}  // namespace

TEST(AdPlacementNotReady, TheFacadeAsksBeforeItShows) {
    Engine engine;
    auto& service = engine.addSystem<NeverReadyService>();
    engine.scenes().add("loading",
                        [](Scene& s) { s.createObject("Ads").addComponent<AdManager>(); });
    ASSERT_TRUE(engine.scenes().loadNow("loading"));
    engine.runFrames(1);
    EXPECT_TRUE(service.isInitialised());
    // Three requests must give exactly three questions: one each, none skipped after the first
    // refusal and none added by loading the scene.
    for (int i = 0; i < 3; ++i) AdManager::ShowInterstitialAds();
    EXPECT_EQ(service.readyAsked, 3);
    EXPECT_EQ(service.shown, 0);
}
