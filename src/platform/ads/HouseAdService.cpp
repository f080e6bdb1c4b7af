/*
 * Builds the advert canvas once in initialise() and from then on changes it through refresh(),
 * which copies the service's state into the objects view_ points at. Show, hide and close calls
 * alter flags and timers, then call refresh(); afterUpdate() advances the timers and does the
 * same. State is kept apart from the view, so once the canvas is destroyed and view_ is cleared,
 * the timers still run and a showing interstitial still ends.
 */
#include "platform/ads/HouseAdService.hpp"

#include <cmath>
#include <string>

#include "platform/ads/HouseAdView.hpp"
#include "platform/core/Engine.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Panel.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiFactory.hpp"

namespace rs {

namespace {
constexpr Color kBadge{0.98f, 0.78f, 0.2f, 1};
constexpr Color kInk{0.08f, 0.08f, 0.1f, 1};
constexpr Color kPale{0.9f, 0.92f, 0.96f, 1};

// A small "AD" tag, as every advert must show that it is one.
void badge(Scene& scene, GameObject& parent, std::string name, Vector2 anchor, Vector2 offset) {
    auto& p = createPanel(scene, name, parent, kBadge);
    rectOf(p.gameObject()).place(anchor, offset, {52, 28});
    auto& t = createText(scene, name + "Text", p.gameObject(), "AD", 18, kInk);
    t.bold = true;
    rectOf(t.gameObject()).stretch();
}
}  // namespace

HouseAdService::HouseAdService(Engine& engine) : System(engine) {}

HouseAdService::~HouseAdService() {
    // A non-null root means the canvas is still alive, since viewDestroyed() clears it. Cutting
    // the back pointer keeps the view's later onDestroy() from calling a service that no longer
    // exists.
    if (view_.root)
        if (auto* v = view_.root->getComponent<HouseAdView>()) v->service = nullptr;
}

// Wraps the index, so callers may keep counting upwards: with three adverts, index 4 gives the
// advert at 1. The empty case must return first, as a remainder by zero is undefined; the fallback
// is static, so the returned reference outlives the call.
const HouseAd& HouseAdService::advert(int index) const {
    static const HouseAd fallback{"Thanks for playing!", "More to play in the main menu", {}};
    if (adverts.empty()) return fallback;
    return adverts[static_cast<size_t>(index) % adverts.size()];
}

void HouseAdService::initialise() {
    if (initialised_) return;
    // Set before refresh(), because isBannerShown() reads it: a showBanner() made before
    // initialise() is remembered in bannerWanted_ and takes effect here.
    initialised_ = true;
    untilReady_ = loadSeconds;
    buildView();
    refresh();
}

void HouseAdService::buildView() {
    Scene& scene = engine().scene();
    view_.root = &createCanvas(scene, "HouseAds", {1280, 720}, 1000);
    view_.root->addComponent<HouseAdView>().service = this;
    scene.dontDestroyOnLoad(*view_.root);
    buildBanner();
    buildInterstitial();
}

void HouseAdService::buildBanner() {
    Scene& scene = engine().scene();
    auto& panel = createPanel(scene, "HouseBanner", *view_.root, advert(0).color);
    panel.borderWidth = 2;
    panel.borderColor = {1, 1, 1, 0.45f};
    panel.shadowOffset = 4;
    view_.banner = &panel.gameObject();
    view_.bannerPanel = &panel;
    rectOf(*view_.banner).place({0.5f, 1}, {0, -8}, {720, 88});
    badge(scene, *view_.banner, "HouseBannerBadge", {0, 0.5f}, {16, 0});

    auto& title = createText(scene, "HouseBannerTitle", *view_.banner, "", 30);
    title.bold = true;
    title.shadow = true;
    title.alignment = TextAlign::MiddleLeft;
    rectOf(title.gameObject()).stretch(88, 10, 170, 44);
    view_.bannerTitle = &title;
    auto& line = createText(scene, "HouseBannerLine", *view_.banner, "", 21, kPale);
    line.alignment = TextAlign::MiddleLeft;
    rectOf(line.gameObject()).stretch(88, 48, 170, 10);
    view_.bannerLine = &line;

    auto& cta = createPanel(scene, "HouseBannerPlay", *view_.banner, kBadge);
    rectOf(cta.gameObject()).place({1, 0.5f}, {-16, 0}, {136, 52});
    auto& ctaText = createText(scene, "HouseBannerPlayText", cta.gameObject(), "PLAY", 26, kInk);
    ctaText.bold = true;
    rectOf(ctaText.gameObject()).stretch();
}

void HouseAdService::buildInterstitial() {
    Scene& scene = engine().scene();
    view_.interstitial = &createUiObject(scene, "HouseInterstitial", *view_.root);
    rectOf(*view_.interstitial).stretch();
    // Gets no layout here: refresh() sizes the backdrop while an interstitial shows, because its
    // insets depend on the current screen and safe area.
    auto& backdrop = createPanel(scene, "HouseInterstitialBackdrop", *view_.interstitial,
                                 {0.02f, 0.03f, 0.06f, 0.94f});
    view_.backdrop = &backdrop.gameObject();

    auto& card = createPanel(scene, "HouseInterstitialCard", *view_.interstitial, {});
    card.borderWidth = 3;
    card.borderColor = {1, 1, 1, 0.5f};
    card.shadowOffset = 8;
    rectOf(card.gameObject()).place({0.5f, 0.5f}, {0, 10}, {840, 440});
    view_.card = &card;
    GameObject& c = card.gameObject();
    badge(scene, c, "HouseInterstitialBadge", {0, 0}, {20, 20});
    auto& title = createText(scene, "HouseInterstitialTitle", c, "", 58);
    title.bold = true;
    title.shadow = true;
    rectOf(title.gameObject()).stretchWidth(0, 80, 100, 40, 40);
    view_.cardTitle = &title;
    auto& line = createText(scene, "HouseInterstitialLine", c, "", 30, kPale);
    rectOf(line.gameObject()).stretchWidth(0, 200, 60, 40, 40);
    view_.cardLine = &line;
    auto& cta = createPanel(scene, "HouseInterstitialPlay", c, kBadge);
    rectOf(cta.gameObject()).place({0.5f, 1}, {0, -40}, {300, 80});
    auto& ctaText =
        createText(scene, "HouseInterstitialPlayText", cta.gameObject(), "PLAY NOW", 34, kInk);
    ctaText.bold = true;
    rectOf(ctaText.gameObject()).stretch();

    // The close control: a large, high-contrast target in the top-right corner.
    auto& close = createButton(scene, "HouseInterstitialClose", *view_.interstitial, "X",
                               {0.95f, 0.95f, 0.97f, 1}, 40);
    rectOf(close.gameObject()).place({1, 0}, {-20, 20}, {76, 76});
    if (auto* t = close.gameObject().transform().find("HouseInterstitialCloseText")) {
        auto* label = t->gameObject().getComponent<Text>();
        label->color = kInk;
        label->shadow = false;
    }
    close.onClick.addListener([this] { closeInterstitial(); });
    auto& timer = createText(scene, "HouseInterstitialTimer", *view_.interstitial, "", 24, kPale);
    timer.alignment = TextAlign::MiddleRight;
    rectOf(timer.gameObject()).place({1, 0}, {-112, 38}, {320, 40});
    view_.timer = &timer;
}

void HouseAdService::refresh() {
    if (!view_.root) return;
    view_.banner->setActive(isBannerShown());
    view_.interstitial->setActive(showing_);
    const HouseAd& b = advert(bannerAd_);
    view_.bannerPanel->color = b.color;
    view_.bannerTitle->text = b.title;
    view_.bannerLine->text = b.line;
    if (showing_) {
        // showInterstitial() has already moved the counter on, so the current advert is one behind
        // it: the first showing makes it 1 and uses advert 0.
        const HouseAd& a = advert(nextInterstitialAd_ - 1);
        view_.card->color = a.color;
        view_.cardTitle->text = a.title;
        view_.cardLine->text = a.line;
        // Rounding up gives the whole seconds still to go: with 2.5 seconds it reads 3 at first
        // and 2 once 0.5 has passed. The floor of 1 avoids showing 0 when interstitialSeconds is
        // 0.
        int left = static_cast<int>(std::ceil(interstitialSeconds - showingFor_));
        view_.timer->text = "Closes in " + std::to_string(left < 1 ? 1 : left);
        // The backdrop covers the whole screen, notches included, not just the safe area.
        auto* canvas = view_.root->getComponent<Canvas>();
        UiRect safe = canvas->rootRect();
        const Screen& s = engine().screen();
        float k = canvas->scaleFactor();
        // Negative insets push each edge out past the safe area, and dividing by the scale factor
        // turns pixels into canvas units: a safe area starting at x = 100 with a factor of 2 gives
        // a left inset of -50.
        rectOf(*view_.backdrop)
            .stretch(-safe.x / k, -safe.y / k, -(static_cast<float>(s.width) - safe.right()) / k,
                     -(static_cast<float>(s.height) - safe.bottom()) / k);
    }
}

void HouseAdService::showBanner() {
    bannerWanted_ = true;
    refresh();
}

void HouseAdService::hideBanner() {
    bannerWanted_ = false;
    refresh();
}

bool HouseAdService::isInterstitialReady() const {
    return initialised_ && !showing_ && untilReady_ <= 0;
}

void HouseAdService::showInterstitial() {
    if (!isInterstitialReady()) return;
    showing_ = true;
    showingFor_ = 0;
    ++nextInterstitialAd_;
    ++shownCount_;
    refresh();
}

void HouseAdService::closeInterstitial() {
    // Both the close button and the time-out end up here; a call with nothing showing must not
    // restart the loading wait.
    if (!showing_) return;
    showing_ = false;
    untilReady_ = loadSeconds;
    refresh();
}

void HouseAdService::afterUpdate() {
    if (!initialised_) return;
    // Unscaled time keeps the adverts moving while the game's time scale is 0.
    float dt = engine().time().unscaledDeltaTime;
    // Counted down before the close below, so a wait started in this update loses none of this
    // update's time.
    if (untilReady_ > 0) untilReady_ -= dt;
    if (showing_) {
        showingFor_ += dt;
        if (showingFor_ >= interstitialSeconds) closeInterstitial();
    }
    bannerFor_ += dt;
    if (bannerFor_ >= bannerSeconds && adverts.size() > 1) {
        bannerFor_ = 0;
        bannerAd_ = (bannerAd_ + 1) % static_cast<int>(adverts.size());
    }
    // Run on every update so that the countdown, a changed safe area and edits to adverts reach
    // the screen.
    refresh();
}

void HouseAdService::viewDestroyed() {
    view_ = View{};
}

}  // namespace rs
