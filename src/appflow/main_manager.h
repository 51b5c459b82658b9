#pragma once

#include <functional>
#include <string>

#include "map/main_loaded_notifier.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"

namespace altar {

class SceneObject;

// The manager of the map screen: one per main scene. It tells the savers that the screen has
// loaded (its start step, only when someone listens) and offers small operations for the
// screen's controls. A second live manager removes its own object.
class MainManager : public Component, public MainLoadedNotifier {
  public:
    static Handle<MainManager> instance;

    float volume = 1;  // volume of the sounds it plays
    Event<EmptyEventArgs, MainManager> OnMainLoaded;

    template <class F>
    static void describe(F& f) {
        f.field("volume", &MainManager::volume);
        f.action("AddCurrency", &MainManager::AddCurrency);
        f.action("ShowCurrencyPanel", &MainManager::ShowCurrencyPanel);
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
    // Opens the buy panel of the currency.
    void ShowCurrencyPanel(std::string currencyId);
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
