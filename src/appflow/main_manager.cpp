/*
 * Registers one manager for the main screen and passes the actions of its controls on to other
 * services. Creation claims the static handle, the start step raises the loaded event, and the
 * late update watches for the screenshot key. Currency requests go to CurrencyManager, the reward
 * button also uses AdControl, and stored values go to the preference store. A service that is
 * looked up and not found ends the operation, in most cases with a log entry.
 */
#include "appflow/main_manager.h"

#include "appflow/ad_control.h"
#include "platform/capture/screen_capture.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/constants.h"
#include "services/currency/currency_manager.h"

namespace altar {

Handle<MainManager> MainManager::instance;

namespace {
constexpr std::int32_t kCurrencyGift = 500;
constexpr std::int32_t kRewardButtonCoins = 100;
}  // namespace

void MainManager::onCreate() {
    // Finding this same manager in the handle is not a conflict, so only a different one leads to
    // removal.
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = this;
}

void MainManager::onStart() {
    if (!OnMainLoaded.empty()) {
        OnMainLoaded.raise(this);
    }
}

// After the updates, so the screenshot shows what this frame's logic changed.
void MainManager::onLateUpdate() {
    const Input* input = world().service<Input>();
    if (input == nullptr || !input->keyWentDown(Key::P)) {
        return;
    }
    if (ScreenCapture* capture = world().service<ScreenCapture>()) {
        capture->captureName("SomeMain.png");
    } else {
        log().warning("MainManager: no renderer, no screenshot");
    }
}

void MainManager::AddOnMainLoadedListener(const Object& owner, std::function<void()> handler) {
    // The event passes a sender and arguments; the wrapper drops both, so listeners can be plain
    // functions without parameters.
    OnMainLoaded.add(
        owner, [handler = std::move(handler)](MainManager*, const EmptyEventArgs&) { handler(); });
}

void MainManager::AddCurrency(std::string currencyId) {
    CurrencyManager::AddQuantity(world(), currencyId, kCurrencyGift);
}

void MainManager::ShowCurrencyPanel(std::string currencyId) {
    CurrencyManager::ShowBuyCurrencyUI(world(), currencyId);
}

void MainManager::OnRewardButtonClicked() {
    AdControl* control = AdControl::instance.get();
    if (control == nullptr) {
        log().error("MainManager: no ad control; the reward button does nothing");
        return;
    }
    // The flag lives on the ad control, not here. The first click adds 100 coins and sets it; a
    // second click returns at this point and adds nothing.
    if (control->adsRewardFinished) {
        return;
    }
    control->ShowRewarded();
    CurrencyManager::AddQuantity(world(), "igc_coin", kRewardButtonCoins);
    control->adsRewardFinished = true;
}

void MainManager::ShowPanel(SceneObject* panel) {
    if (panel != nullptr) {
        panel->setActive(true);
    }
}

void MainManager::HidePanel(SceneObject* panel) {
    if (panel != nullptr) {
        panel->setActive(false);
    }
}

void MainManager::ShowPanelAt(std::string path) {
    SceneObject* panel = world().findObject(path);
    if (panel == nullptr) {
        log().error("MainManager: no panel at '" + path + "'");
    }
    // A null panel may be passed on, because ShowPanel ignores it; a wrong path therefore only
    // logs.
    ShowPanel(panel);
}

void MainManager::HidePanelAt(std::string path) {
    SceneObject* panel = world().findObject(path);
    if (panel == nullptr) {
        log().error("MainManager: no panel at '" + path + "'");
    }
    HidePanel(panel);
}

void MainManager::CompleteOneDay() {
    if (PreferenceStore* prefs = world().service<PreferenceStore>()) {
        // The key is kept and given the text "0", unlike DeleteKey, which removes an entry.
        prefs->setString(std::string(Constants::DAILY_REWARD_TIME), "0");
    } else {
        log().error("MainManager: no preference store");
    }
}

void MainManager::DeleteKey(std::string keyName) {
    if (PreferenceStore* prefs = world().service<PreferenceStore>()) {
        prefs->deleteKey(keyName);
    } else {
        log().error("MainManager: no preference store");
    }
}

void MainManager::InitUDP() {
    log().info("service started");
}

}  // namespace altar
