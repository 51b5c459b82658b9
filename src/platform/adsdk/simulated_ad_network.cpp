/*
 * Plays an ad network from settings alone: a request works out its outcome at once and passes the
 * caller's callback to `answer`, which queues it in `due_` or posts it to the callback threads.
 * `onMainThreadWork` advances the timers of the ad on screen and then hands over the queued
 * answers that have fallen due. Full-screen ads and banner views share the `ads_` table and its
 * ids. `shown_` describes the one full-screen ad that can be up; the show methods refuse while it
 * names an ad, and `closeShownAd` frees it again.
 */
#include "platform/adsdk/simulated_ad_network.h"

#include <algorithm>
#include <chrono>

#include "platform/core/scene_object.h"
#include "platform/math/color.h"
#include "platform/text/number_format.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// With two threads a receiver cannot count on one fixed callback thread, and in the free-running
// pace two answers can overlap.
constexpr std::size_t kCallbackThreads = 2;
// The free-running network answers after about as long as the paced one takes at 60 frames a
// second.
constexpr auto kFrameTime = std::chrono::microseconds(16667);
// The banner strip uses one less, 199, so a full-screen ad covers it.
constexpr int kOverlaySortingOrder = 200;
constexpr std::int64_t kPaidValue = 1000;  // micros of the currency an impression earns
constexpr float kBannerHeightShare = 0.15f;
constexpr std::int32_t kBannerMinHeight = 50;
constexpr std::int32_t kBannerMaxHeight = 90;

const char* overlayTitle(bool rewarded, bool appOpen) {
    return rewarded ? "Rewarded ad" : appOpen ? "App-open ad" : "Interstitial ad";
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(World& world, AdNetworkSettings settings, Pace pace)
    : world_(world),
      settings_(std::move(settings)),
      pace_(pace),
      threads_(world.log(), kCallbackThreads) {}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // Stops the threads while the members still exist: `ads_`, `shown_` and `due_` are declared
    // after `threads_`, so they would otherwise be destroyed while a callback could still be
    // running.
    stop();
}

void SimulatedAdNetwork::stop() {
    // Threads first, so that no running callback can add to `due_` while it is cleared. A second
    // call finds nothing left to do, which lets the destructor follow an explicit stop.
    threads_.stop();
    due_.clear();
}

bool SimulatedAdNetwork::set(std::string_view key, std::string_view value, std::string* why) {
    return settings_.set(key, value, why);
}

// Either way the caller gets control back before its callback is handed over, even with a latency
// of 0. The latency is read here, so a later change of the setting leaves answers already given
// alone.
void SimulatedAdNetwork::answer(std::function<void()> call) {
    if (pace_ == Pace::FreeRunning) {
        // A latency of 3 frames gives 3 x 16667 = 50001 microseconds, about 50 ms.
        threads_.post(std::move(call), kFrameTime * settings_.latencyFrames);
        return;
    }
    // Asked for in frame 100 with a latency of 3, the answer falls due in frame 103.
    due_.push_back({world_.time().frameCount + settings_.latencyFrames, std::move(call)});
}

void SimulatedAdNetwork::onMainThreadWork(World& world) {
    if (shown_.ad != 0) {
        const float dt = world.time().unscaledDeltaTime;
        // `earned` keeps the reward from being given again on later frames. An ad without an
        // `onEarned` callback skips this timer altogether.
        if (shown_.onEarned && !shown_.earned) {
            shown_.watchLeft -= dt;
            if (shown_.watchLeft <= 0) {
                shown_.earned = true;
                // The callback, type and amount are copied, because closing the ad resets `shown_`
                // and the settings may change before the answer runs.
                answer([earned = shown_.onEarned, type = settings_.rewardType,
                        amount = settings_.rewardAmount] { earned(type, amount); });
            }
        }
        // Runs after the reward timer, so when both run out in the same frame the reward is queued
        // ahead of the close. A close time that starts at 0 never enters this branch, and the ad
        // then stays up until something else closes it.
        if (shown_.closeLeft > 0) {
            shown_.closeLeft -= dt;
            if (shown_.closeLeft <= 0) {
                closeShownAd();
            }
        }
    }
    // Due answers in the order they were given; one handed over at a time, each waited for.
    const std::int64_t frame = world.time().frameCount;
    // The calls are moved out of `due_` before any of them runs, since a callback may make a new
    // request and so push to `due_`, which would invalidate iterators into it. Such a new answer
    // waits for the next pass, even with a latency of 0.
    std::vector<std::function<void()>> now;
    // Answers still to come move to the front and due ones to the tail, each group keeping its
    // order. `due_` need not be sorted by frame: with the latency lowered from 5 to 1, a request
    // of frame 10 falls due in 15 but one of frame 11 in 12.
    auto keep = std::stable_partition(due_.begin(), due_.end(),
                                      [frame](const Due& d) { return d.frame > frame; });
    for (auto it = keep; it != due_.end(); ++it) {
        now.push_back(std::move(it->call));
    }
    due_.erase(keep, due_.end());
    for (auto& call : now) {
        threads_.runAndWait(std::move(call));
    }
}

// ---- consent and initialisation ---------------------------------------------------------

void SimulatedAdNetwork::RequestConsentInfoUpdate(ErrorDone done) {
    std::optional<AdError> error;
    // An empty setting means success, reported as no error. The outcome is fixed at the time of
    // the request, not when the answer runs.
    if (!settings_.consentError.empty()) {
        error = AdError{settings_.consentError};
    }
    answer([done = std::move(done), error] {
        if (done)
            done(error);
    });
}

void SimulatedAdNetwork::LoadAndShowConsentFormIfRequired(ErrorDone done) {
    std::optional<AdError> error;
    if (!settings_.formError.empty()) {
        error = AdError{settings_.formError};
    }
    answer([done = std::move(done), error] {
        if (done)
            done(error);
    });
}

// Reads the setting directly; it does not depend on a consent update having been requested or
// answered.
bool SimulatedAdNetwork::CanRequestAds() const {
    return settings_.adsAllowed;
}

void SimulatedAdNetwork::InitializeSdk(std::function<void(const AdapterStatusMap&)> done) {
    // The adapter statuses are copied now, so the callback thread does not read `settings_`.
    answer([done = std::move(done), status = settings_.mediation] {
        if (done)
            done(status);
    });
}

// ---- full-screen ads --------------------------------------------------------------------

void SimulatedAdNetwork::LoadAd(AdFormat format, const std::string& unitId,
                                const AdRequest& request, LoadDone done) {
    // Recorded before the outcome is known, so failed loads are listed too.
    loads_.push_back({format == AdFormat::Interstitial ? "interstitial"
                      : format == AdFormat::Rewarded   ? "rewarded"
                                                       : "app-open",
                      unitId, request.keywords});
    const std::string& error = settings_.loadError(format);
    AdId id = 0;
    // Only a successful load takes an id. Ids start at 1, which leaves 0 to mean "no ad" both in a
    // failed answer and in `shown_`. The ad enters the table here, so `liveAds` counts it before
    // `done` has run.
    if (error.empty()) {
        id = nextId_++;
        const Kind kind = format == AdFormat::Interstitial ? Kind::Interstitial
                          : format == AdFormat::Rewarded   ? Kind::Rewarded
                                                           : Kind::AppOpen;
        ads_[id] = Ad{kind, unitId, false, false, {}, {}};
    }
    std::optional<AdError> failure;
    if (!error.empty()) {
        failure = AdError{error};
    }
    answer([done = std::move(done), id, failure] {
        if (done)
            done(id, failure);
    });
}

const SimulatedAdNetwork::Ad* SimulatedAdNetwork::find(AdId ad) const {
    auto it = ads_.find(ad);
    return it == ads_.end() ? nullptr : &it->second;
}

SimulatedAdNetwork::Ad* SimulatedAdNetwork::find(AdId ad) {
    auto it = ads_.find(ad);
    return it == ads_.end() ? nullptr : &it->second;
}

// Also true for a rewarded ad, which `ShowAd` refuses and only `ShowRewardedAd` puts on screen.
bool SimulatedAdNetwork::CanShowAd(AdId ad) const {
    const Ad* a = find(ad);
    return a != nullptr && a->kind != Kind::Banner && !a->used && shown_.ad == 0;
}

void SimulatedAdNetwork::ShowAd(AdId ad) {
    Ad* a = find(ad);
    if (a == nullptr || a->kind == Kind::Banner || a->kind == Kind::Rewarded || a->used ||
        shown_.ad != 0) {
        world_.log().warning("Ad network: that ad cannot be shown");
        return;
    }
    // Set before the app-open error is looked at, so a show that fails by setting uses up the ad
    // as well. In that case no overlay opens and `shown_` stays free.
    a->used = true;
    if (a->kind == Kind::AppOpen) {
        if (!settings_.appOpenShowError.empty()) {
            answer([failed = a->appOpen.failed, error = AdError{settings_.appOpenShowError}] {
                if (failed)
                    failed(error);
            });
            return;
        }
        // One answer carries all three events, so they run in this order on a single thread. The
        // handlers are copied at the show: those set later miss it, and destroying the ad does not
        // cancel it.
        answer([h = a->appOpen] {
            if (h.opened)
                h.opened();
            if (h.impression)
                h.impression();
            if (h.paid)
                h.paid(kPaidValue);
        });
    }
    // No reward callback is stored, so only the close timer counts for this ad.
    shown_ = Shown{ad, 0, settings_.autoCloseSeconds, false, {}};
    openOverlay(a->kind);
}

void SimulatedAdNetwork::ShowRewardedAd(AdId ad,
                                        std::function<void(const std::string&, double)> earned) {
    Ad* a = find(ad);
    if (a == nullptr || a->kind != Kind::Rewarded || a->used || shown_.ad != 0) {
        world_.log().warning("Ad network: that ad cannot be shown");
        return;
    }
    a->used = true;
    shown_ =
        Shown{ad, settings_.watchSeconds, settings_.autoCloseSeconds, false, std::move(earned)};
    openOverlay(Kind::Rewarded);
}

// Builds the overlay for the ad already entered in `shown_`. The root is kept across scenes, so
// that a scene change does not remove the overlay while `shown_` still blocks other ads.
void SimulatedAdNetwork::openOverlay(Kind kind) {
    SceneObject& root = world_.createObject("AdOverlay");
    world_.keepAcrossScenes(root);
    root.addComponent<Canvas>().sortingOrder = kOverlaySortingOrder;
    root.addComponent<RectTransform>();
    SceneObject& panel = world_.createObject("Panel", &root.transform());
    panel.addComponent<RectTransform>().stretchToParent();
    panel.addComponent<Image>().color = Color(0.05f, 0.05f, 0.08f, 0.95f);
    auto label = [&](const char* name, Vec2 at, std::string value) {
        SceneObject& o = world_.createObject(name, &root.transform());
        auto& r = o.addComponent<RectTransform>();
        r.sizeDelta = {600, 40};
        r.anchoredPosition = at;
        auto& t = o.addComponent<Text>();
        t.color = Color::white();
        t.fontSize = 24;
        t.alignment = TextAlign::MiddleCenter;
        t.text = std::move(value);
    };
    label("Title", {0, 60}, overlayTitle(kind == Kind::Rewarded, kind == Kind::AppOpen));
    if (kind == Kind::Rewarded) {
        label("Hint", {0, 10},
              "Watch for " + formatShortest(settings_.watchSeconds) + " s to earn the reward");
    }
    SceneObject& close = world_.createObject("Close", &root.transform());
    auto& r = close.addComponent<RectTransform>();
    // Anchored to the top right corner; with a centred pivot, the 120 x 48 control at (-80, -44)
    // leaves 20 units to each edge.
    r.anchorMin = r.anchorMax = {1, 1};
    r.sizeDelta = {120, 48};
    r.anchoredPosition = {-80, -44};
    close.addComponent<Image>().color = Color(0.8f, 0.8f, 0.8f, 1);
    close.addComponent<Button>().addListener(close, [this] { closeShownAd(); });
    SceneObject& text = world_.createObject("Text", &close.transform());
    text.addComponent<RectTransform>().stretchToParent();
    auto& t = text.addComponent<Text>();
    t.text = "Close";
    t.fontSize = 20;
    t.alignment = TextAlign::MiddleCenter;
    overlay_ = &root;
}

// The close control, the close timer and testers all end an ad here. Resetting `shown_` drops a
// reward not yet earned, while one already passed to `answer` still arrives.
void SimulatedAdNetwork::closeShownAd() {
    if (shown_.ad == 0) {
        return;
    }
    const AdId ad = shown_.ad;
    shown_ = Shown{};
    if (SceneObject* o = overlay_.get()) {
        world_.destroy(*o);
    }
    overlay_ = {};
    // The handler is looked up at closing time, so it may be set after the show. If the ad was
    // destroyed while on screen, the overlay goes but no closed callback is given.
    if (const Ad* a = find(ad); a != nullptr && a->closed) {
        answer(a->closed);
    }
}

void SimulatedAdNetwork::OnAdClosed(AdId ad, std::function<void()> closed) {
    if (Ad* a = find(ad)) {
        a->closed = std::move(closed);
    }
}

void SimulatedAdNetwork::SetAppOpenHandlers(AdId ad, AppOpenHandlers handlers) {
    if (Ad* a = find(ad); a != nullptr && a->kind == Kind::AppOpen) {
        a->appOpen = std::move(handlers);
    }
}

std::string SimulatedAdNetwork::MediationAdapterClassName(AdId ad) const {
    return find(ad) != nullptr ? settings_.servingAdapter : std::string();
}

// Answers already given for the ad still run, and a full-screen ad on screen keeps its overlay
// until it is closed.
void SimulatedAdNetwork::DestroyAd(AdId ad) {
    auto it = ads_.find(ad);
    if (it == ads_.end()) {
        return;
    }
    if (it->second.kind == Kind::Banner && it->second.visible) {
        // Cleared before the update, because `updateBanner` scans `ads_`, where this banner is
        // still listed.
        it->second.visible = false;
        updateBanner(it->second);
    }
    ads_.erase(it);
}

std::size_t SimulatedAdNetwork::liveAds() const {
    return ads_.size();
}

// ---- banner -----------------------------------------------------------------------------

AdSize SimulatedAdNetwork::AnchoredAdaptivePortraitSize(std::int32_t width) const {
    // 15% of the width, held between 50 and 90: a width of 400 gives 60, 320 gives 48 and so 50,
    // 720 gives 108 and so 90.
    const auto height = static_cast<std::int32_t>(static_cast<float>(width) * kBannerHeightShare);
    return {width, std::clamp(height, kBannerMinHeight, kBannerMaxHeight)};
}

AdId SimulatedAdNetwork::CreateBannerView(const std::string& unitId, AdSize, AdPosition) {
    const AdId id = nextId_++;
    ads_[id] = Ad{Kind::Banner, unitId, false, false, {}, {}};
    return id;
}

void SimulatedAdNetwork::LoadBanner(AdId view, const AdRequest& request,
                                    std::function<void()> loaded,
                                    std::function<void(const AdError&)> failed) {
    const Ad* a = find(view);
    if (a == nullptr) {
        return;
    }
    loads_.push_back({"banner", a->unitId, request.keywords});
    // Neither outcome changes the view itself; `ShowBanner` does not ask whether a load succeeded.
    if (!settings_.bannerLoadError.empty()) {
        answer([failed = std::move(failed), error = AdError{settings_.bannerLoadError}] {
            if (failed)
                failed(error);
        });
        return;
    }
    answer([loaded = std::move(loaded)] {
        if (loaded)
            loaded();
    });
}

void SimulatedAdNetwork::ShowBanner(AdId view) {
    if (Ad* a = find(view); a != nullptr && a->kind == Kind::Banner) {
        a->visible = true;
        updateBanner(*a);
    }
}

void SimulatedAdNetwork::HideBanner(AdId view) {
    if (Ad* a = find(view); a != nullptr && a->kind == Kind::Banner) {
        a->visible = false;
        updateBanner(*a);
    }
}

bool SimulatedAdNetwork::bannerVisible() const {
    return std::any_of(ads_.begin(), ads_.end(), [](const auto& entry) {
        return entry.second.kind == Kind::Banner && entry.second.visible;
    });
}

// All banner views share one strip, built when a banner is first shown and afterwards only
// switched on or off. Callers set `visible` first, since the strip follows the whole table: with
// two banners showing, hiding one leaves it active.
void SimulatedAdNetwork::updateBanner(const Ad& banner) {
    SceneObject* strip = bannerStrip_.get();
    if (strip == nullptr && banner.visible) {
        SceneObject& root = world_.createObject("AdBanner");
        world_.keepAcrossScenes(root);
        root.addComponent<Canvas>().sortingOrder = kOverlaySortingOrder - 1;
        root.addComponent<RectTransform>();
        SceneObject& bar = world_.createObject("Strip", &root.transform());
        auto& r = bar.addComponent<RectTransform>();
        // Anchored along the full bottom edge, with a width delta of 0 to match the parent; the
        // pivot at the bottom makes the 60 units of height extend upwards.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.pivot = {0.5f, 0};
        r.sizeDelta = {0, 60};
        bar.addComponent<Image>().color = Color(0.95f, 0.85f, 0.3f, 1);
        SceneObject& text = world_.createObject("Text", &bar.transform());
        text.addComponent<RectTransform>().stretchToParent();
        auto& t = text.addComponent<Text>();
        t.text = "Banner ad";
        t.fontSize = 20;
        t.alignment = TextAlign::MiddleCenter;
        bannerStrip_ = &root;
        strip = &root;
    }
    if (strip != nullptr) {
        strip->setActive(bannerVisible());
    }
}

}  // namespace altar
