#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/ui/image.h"
#include "platform/world/scene_manager.h"

namespace altar {

class AdManager;
class MainManager;
class InGameManager;
class BaseManager;

// The ad policy: lives for the whole run (a second one removes its own object), listens to
// the main-scene and level-scene managers of every scene loaded and turns their events into
// calls of the ad manager. Its lamps show, every second, which kinds of ad are ready.
class AdControl : public Component {
  public:
    static Handle<AdControl> instance;

    Handle<AdManager> adManager;
    Handle<Image> StatusInterstitial;
    Handle<Image> StatusRewarded;
    Handle<Image> StatusBanner;
    // A rewarded ad has paid out in this run, or the main scene's reward button was used.
    bool adsRewardFinished = false;

    template <class F>
    static void describe(F& f) {
        f.field("StatusInterstitial", &AdControl::StatusInterstitial);
        f.field("StatusRewarded", &AdControl::StatusRewarded);
        f.field("StatusBanner", &AdControl::StatusBanner);
        f.field("adsRewardFinished", &AdControl::adsRewardFinished);
        f.action("ShowBanner", &AdControl::ShowBanner);
        f.action("ShowInterstitial", &AdControl::ShowInterstitial);
        f.action("ShowRewarded", &AdControl::ShowRewarded);
        f.action("UpdateStatus", &AdControl::UpdateStatus);
    }

    void onCreate() override;
    void onDestroy() override;

    void ShowBanner();
    void ShowInterstitial();
    void ShowRewarded();
    bool GetRewardedStatus() const;
    void UpdateStatus();

    void OnSceneLoaded(SceneManager* sender, const SceneLoadedEventArgs& args);
    void MainManagerAdControl_OnMainLoaded(MainManager* sender, const EmptyEventArgs& args);
    void GameManagerAdControl_OnWaitForLevelComplete(InGameManager* sender,
                                                     const EmptyEventArgs& args);
    void GameManagerAdControl_OnWaitForLevelFail(InGameManager* sender, const EmptyEventArgs& args);
};

}  // namespace altar
