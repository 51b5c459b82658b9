/*
 * Shows ads in answer to game events. One instance claims the static handle, survives scene
 * changes and, after each scene load, subscribes to whichever of the main and level managers
 * exists then. Their events lead to a banner for the main scene and an interstitial for a level
 * end, while a repeating timer colours the status lamps. Each show call first asks the ad manager
 * whether that kind is ready and otherwise just logs a warning.
 */
#include "appflow/ad_control.h"

#include "ads/ad_manager.h"
#include "appflow/in_game_manager.h"
#include "appflow/main_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/color.h"
#include "platform/world/world.h"

namespace altar {

Handle<AdControl> AdControl::instance;

namespace {
constexpr float kStatusSeconds = 1;
const Color kReady(0, 1, 0, 1);
const Color kNotReady(1, 0, 0, 1);
}  // namespace

void AdControl::onCreate() {
    // A duplicate leaves before it subscribes or starts a timer, so the surviving control alone
    // answers scene loads.
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
    world().keepAcrossScenes(object());
    AdManager* manager = getComponent<AdManager>();
    // The ad manager on this object wins; the children are searched when it has none.
    adManager = manager != nullptr ? manager : getComponentInChildren<AdManager>(true);
    world().scheduler().every(*this, "AdControl.UpdateStatus", kStatusSeconds,
                              [this] { UpdateStatus(); });
    // Subscribed exactly once, whatever subscribed before.
    auto& loaded = world().scenes().onSceneLoaded;
    loaded.removeOwnedBy(*this);
    loaded.add(*this, [this](SceneManager* sender, const SceneLoadedEventArgs& args) {
        OnSceneLoaded(sender, args);
    });
}

void AdControl::onDestroy() {
    // Takes the scene-load handler off, since its lambda holds a raw `this`.
    world().scenes().onSceneLoaded.removeOwnedBy(*this);
}

void AdControl::UpdateStatus() {
    AdManager* manager = adManager.get();
    auto lamp = [](const Handle<Image>& image, bool ready) {
        // An unset lamp is skipped, and a missing ad manager turns the lamps red rather than
        // leaving their last colour.
        if (Image* i = image.get()) {
            i->color = ready ? kReady : kNotReady;
        }
    };
    lamp(StatusInterstitial, manager != nullptr && manager->IsReadyInterstitial());
    lamp(StatusRewarded, manager != nullptr && manager->IsReadyRewarded());
    lamp(StatusBanner, manager != nullptr && manager->IsReadyBanner());
}

// Lets callers test for a rewarded ad without showing one; false too when there is no ad manager.
bool AdControl::GetRewardedStatus() const {
    const AdManager* manager = adManager.get();
    return manager != nullptr && manager->IsReadyRewarded();
}

void AdControl::OnSceneLoaded(SceneManager*, const SceneLoadedEventArgs& args) {
    log().info("Re-Initializing..." + (args.scene != nullptr ? args.scene->name() : std::string()));
    // This control outlives scenes, so the managers are looked up again on each load; when one of
    // them does not exist, its subscription is skipped.
    if (MainManager* main = MainManager::instance.get()) {
        main->OnMainLoaded.add(*this, [this](MainManager* sender, const EmptyEventArgs& a) {
            MainManagerAdControl_OnMainLoaded(sender, a);
        });
    }
    if (InGameManager* level = InGameManager::instance.get()) {
        level->OnWaitForLevelComplete.add(
            *this, [this](InGameManager* sender, const EmptyEventArgs& a) {
                GameManagerAdControl_OnWaitForLevelComplete(sender, a);
            });
        level->OnWaitForLevelFail.add(*this,
                                      [this](InGameManager* sender, const EmptyEventArgs& a) {
                                          GameManagerAdControl_OnWaitForLevelFail(sender, a);
                                      });
        log().info("ads subbed");
    }
}

void AdControl::MainManagerAdControl_OnMainLoaded(MainManager*, const EmptyEventArgs&) {
    log().info("Loaded main");
    ShowBanner();
}

void AdControl::GameManagerAdControl_OnWaitForLevelComplete(InGameManager*, const EmptyEventArgs&) {
    ShowInterstitial();
}

void AdControl::GameManagerAdControl_OnWaitForLevelFail(InGameManager*, const EmptyEventArgs&) {
    ShowInterstitial();
}

void AdControl::ShowBanner() {
    AdManager* manager = adManager.get();
    if (manager == nullptr || !manager->IsReadyBanner()) {
        log().warning("Not ready.");
        return;
    }
    manager->ShowBanner();
}

void AdControl::ShowInterstitial() {
    AdManager* manager = adManager.get();
    if (manager == nullptr || !manager->IsReadyInterstitial()) {
        log().warning("Not ready.");
        return;
    }
    manager->ShowInterstitial();
}

void AdControl::ShowRewarded() {
    AdManager* manager = adManager.get();
    if (manager == nullptr || !manager->IsReadyRewarded()) {
        log().warning("Not ready.");
        return;
    }
    // The reward arrives through the executor, perhaps after this control is gone.
    manager->ShowRewarded(AdAdapter::RewardCallback(
        [self = Handle<AdControl>(this)](const std::string&, const std::string&, float) {
            if (AdControl* control = self.get()) {
                control->log().info("Reward callback!");
                // Set when the reward callback runs, not when the ad is shown, and nothing in this
                // class sets it back to false.
                control->adsRewardFinished = true;
            }
        }));
}

}  // namespace altar
