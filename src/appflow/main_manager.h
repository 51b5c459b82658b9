#pragma once

#include <functional>
#include <string>

#include "appflow/base_manager.h"
#include "map/main_loaded_notifier.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace altar {

class SceneObject;

// The manager of the map screen: one per main scene. It tells the savers that the screen has
// loaded (its start step, only when someone listens) and offers small operations for the
// screen's controls, among them the once-a-run reward button. A second live manager removes
// its own object.
class MainManager : public BaseManager, public MainLoadedNotifier {
  public:
    static Handle<MainManager> instance;

    Event<EmptyEventArgs, MainManager> OnMainLoaded;
    // The screen's panels and controls; the manager itself reads none of them.
    Handle<SceneObject> collectiblesPanel;
    Handle<SceneObject> dailyRewardPanel;
    Handle<SceneObject> playerXpPanel;
    Handle<SceneObject> Holder;
    Handle<Button> charSelMenuBtn;
    Handle<Button> rewardButton;
    Handle<RectTransform> tutorialScreenRect;
    Handle<Button> tutorialSkipBtn;
    Handle<Image> checkOP;

    template <class F>
    static void describe(F& f) {
        BaseManager::describe(f);
        f.field("collectiblesPanel", &MainManager::collectiblesPanel);
        f.field("dailyRewardPanel", &MainManager::dailyRewardPanel);
        f.field("playerXpPanel", &MainManager::playerXpPanel);
        f.field("Holder", &MainManager::Holder);
        f.field("charSelMenuBtn", &MainManager::charSelMenuBtn);
        f.field("rewardButton", &MainManager::rewardButton);
        f.field("tutorialScreenRect", &MainManager::tutorialScreenRect);
        f.field("tutorialSkipBtn", &MainManager::tutorialSkipBtn);
        f.field("checkOP", &MainManager::checkOP);
        f.action("AddCurrency", &MainManager::AddCurrency);
        f.action("ShowCurrencyPanel", &MainManager::ShowCurrencyPanel);
        f.action("OnRewardButtonClicked", &MainManager::OnRewardButtonClicked);
        f.action("ShowPanel", &MainManager::ShowPanelAt);
        f.action("HidePanel", &MainManager::HidePanelAt);
        f.action("CompleteOneDay", &MainManager::CompleteOneDay);
        f.action("DeleteKey", &MainManager::DeleteKey);
        f.action("InitUDP", &MainManager::InitUDP);
        f.action("UpdateStatus", &MainManager::UpdateStatus);
    }

    void onCreate() override;
    void onStart() override;
    void onLateUpdate() override;

    void AddOnMainLoadedListener(const Object& owner, std::function<void()> handler) override;

    void AddCurrency(std::string currencyId);
    // Opens the currency manager's buy panel for that currency.
    void ShowCurrencyPanel(std::string currencyId);
    // Once a run: shows a rewarded ad if one is ready and grants 100 coins at once, whether or
    // not an ad was shown or watched.
    void OnRewardButtonClicked();
    void ShowPanel(SceneObject* panel);
    void HidePanel(SceneObject* panel);
    // Authored controls cannot carry object references, so they name the panel by its path.
    void ShowPanelAt(std::string path);
    void HidePanelAt(std::string path);
    void CompleteOneDay();
    void DeleteKey(std::string keyName);
    void InitUDP();
    void UpdateStatus() {}
};

}  // namespace altar
