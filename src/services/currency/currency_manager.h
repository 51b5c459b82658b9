#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/content/template.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/events/event.h"
#include "services/currency/ig_currency.h"
#include "services/retention.h"

namespace altar {

class PreferenceStore;
class World;

// Holds the quantity of every currency for the run, keeps each one in the preference store
// under the currency's id, changes and exchanges them and tells listeners about changes.
//
// The operations are class-wide and take the world they work in; without a manager in it
// each logs "CurrencyManager not active" and returns the empty result. Quantities never go
// below 0 and stop at the 32-bit maximum instead of overflowing.
class CurrencyManager : public Component {
  public:
    using Currencies = std::vector<IGCurrency>;
    using Listener = std::function<void(const Currencies& changed)>;
    using OnCurrencyBought =
        std::function<void(bool success, const IGCurrency& bought, const IGCurrency& spent)>;

    static Handle<CurrencyManager> instance;  // the first one created
    // Listeners get the currencies that changed. Each belongs to the object that registered
    // it and is dropped when that object is destroyed.
    static Event<Currencies> OnCurrenciesChange;
    static void ResetStaticData() { OnCurrenciesChange.clear(); }

    Handle<Retention> retention;
    std::unordered_map<std::string, IGCurrency> currencies;  // by id; the live quantities
    const Template* buyPanelPrefab = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("retention", &CurrencyManager::retention);
        f.field("buyPanelPrefab", &CurrencyManager::buyPanelPrefab);
    }

    void onCreate() override;

    // A copy of the currency as held now; the empty currency (false) when there is none.
    static IGCurrency GetCurrencyDetails(World& world, std::string_view currencyId);
    // Adds a signed amount (negative to spend), stores it and tells the listeners.
    static void AddQuantity(World& world, std::string_view currencyId, std::int32_t quantity);
    // Exchanges package `packageIndex` of the currency: pays its spend amount of the spend
    // currency and receives its buy amount. Offers paid with a real-money currency go to the
    // store and answer later. Refusals do not call back.
    static void BuyCurrency(World& world, std::string_view currencyId, std::int32_t packageIndex,
                            OnCurrencyBought onCurrencyBought);
    // Registers a change listener owned by `owner`, then calls every listener at once with
    // every configured currency so each refreshes.
    static void AddOnCurrenciesChangeListener(World& world, const Object& owner, Listener listener);
    // Opens the buy panel of a currency under the settings holder's canvas.
    static void ShowBuyCurrencyUI(World& world, std::string_view currencyId);
    // The store's price text of a product.
    static std::string LocalizedPrice(World& world, std::string_view iapId);

  private:
    // The manager of `world`, or nullptr after logging "CurrencyManager not active".
    static CurrencyManager* active(World& world);
    IGCurrency* find(std::string_view currencyId);
    // Sets a quantity (clamped to 0 and the 32-bit maximum) in the map and the store.
    void store(IGCurrency& currency, std::int64_t quantity);
    void buyWithRealMoney(const IGCurrency& bought, const BuyPackage& package,
                          const IGCurrency& spent, OnCurrencyBought onCurrencyBought);
    static void notify(const Currencies& changed);

    std::vector<std::string> order_;  // ids in the order of the settings list
};

}  // namespace altar
