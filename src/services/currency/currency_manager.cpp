/*
 * Holds the quantity of each in-game currency, changes it, exchanges one currency for another and
 * tells listeners about the result. onCreate fills the currency table from the settings and the
 * preference store, and the static calls then reach it through active and find. Quantity changes
 * go through store, which limits and saves the value, and are followed by notify. When an offer is
 * paid with an in-app purchase, BuyCurrency hands over to the real money store and the amount is
 * credited in its answer. Opening the buy panel and reading a localized price sit beside this and
 * change no quantity.
 */
#include "services/currency/currency_manager.h"

#include <limits>

#include "platform/content/copy.h"
#include "platform/math/saturating.h"
#include "platform/storage/preference_store.h"
#include "platform/world/world.h"
#include "services/currency/buy_currency_panel.h"
#include "services/currency/real_money_store.h"
#include "services/toast/toast.h"

namespace altar {

Handle<CurrencyManager> CurrencyManager::instance;
Event<CurrencyManager::Currencies> CurrencyManager::OnCurrenciesChange;

namespace {
constexpr const char* kNotActive = "CurrencyManager not active";
constexpr const char* kNoId = "No currency id found";
}  // namespace

void CurrencyManager::onCreate() {
    // A manager already registered for this world stays the instance; one that is gone or belongs
    // to another world is replaced.
    CurrencyManager* registered = instance.get();
    if (registered == nullptr || &registered->world() != &world()) {
        instance = this;
    }
    Retention* settings = Retention::of(*this, retention);
    if (settings == nullptr) {
        log().error("CurrencyManager has no settings holder: no currencies");
        return;
    }
    retention = settings;
    auto* prefs = world().service<PreferenceStore>();
    if (prefs == nullptr) {
        log().error("CurrencyManager has no preference store: quantities are not kept");
    }
    for (const IGCurrency& configured : settings->currency.currencies) {
        // The settings' quantity is not a start value: nothing stored means 0.
        IGCurrency held = configured;
        held.quantity = prefs != nullptr ? prefs->getInt(configured.id, 0) : 0;
        // A repeated id is ignored, and `order_` gains an id only when the table does, so each id
        // in it can be looked up later.
        if (currencies.emplace(held.id, held).second) {
            order_.push_back(held.id);
        }
    }
}

CurrencyManager* CurrencyManager::active(World& world) {
    CurrencyManager* m = instance.get();
    if (m == nullptr || &m->world() != &world) {
        world.log().error(kNotActive);
        return nullptr;
    }
    return m;
}

// Gives the held entry itself, so callers can pass it to store; null means an unknown id.
IGCurrency* CurrencyManager::find(std::string_view currencyId) {
    auto it = currencies.find(std::string(currencyId));
    return it == currencies.end() ? nullptr : &it->second;
}

// Takes 64 bits so that callers can add two 32-bit numbers without overflow before the range is
// applied here. With 30 held, adding -50 arrives as -20, logs the warning and stores 0. A sum
// above the 32-bit range is clamped. It does not notify, so callers do that once their whole
// change is done.
void CurrencyManager::store(IGCurrency& currency, std::int64_t quantity) {
    if (quantity < 0) {
        log().warning("Currency can't go below 0.");
        quantity = 0;
    }
    currency.quantity = clampToInt32(quantity);
    // Without a preference store the new quantity still applies, but only in memory.
    if (auto* prefs = world().service<PreferenceStore>()) {
        prefs->setInt(currency.id, currency.quantity);
    }
}

void CurrencyManager::notify(const Currencies& changed) {
    OnCurrenciesChange.raise(nullptr, changed);
}

// An unknown id and a missing manager both return a default record, so the result alone does not
// tell them apart from a real currency. For an in-app purchase entry the record is returned
// despite the warning, which lets callers read its `iap` flag.
IGCurrency CurrencyManager::GetCurrencyDetails(World& world, std::string_view currencyId) {
    CurrencyManager* m = active(world);
    if (m == nullptr) {
        return {};
    }
    const IGCurrency* held = m->find(currencyId);
    if (held == nullptr) {
        world.log().error(kNoId);
        return {};
    }
    if (held->iap) {
        world.log().warning("In App Purchase has no quantity: " + held->id);
    }
    return *held;
}

// A negative quantity spends. There is no check that enough is held, since store stops at 0, so
// callers that need the full amount must compare first, as BuyCharacter does.
void CurrencyManager::AddQuantity(World& world, std::string_view currencyId,
                                  std::int32_t quantity) {
    CurrencyManager* m = active(world);
    if (m == nullptr) {
        return;
    }
    IGCurrency* held = m->find(currencyId);
    if (held == nullptr) {
        world.log().error(kNoId);
        return;
    }
    m->store(*held, static_cast<std::int64_t>(held->quantity) + quantity);
    notify({*held});
}

// Refusals for a bad id, a bad offer, the same currency on both sides or an in-app purchase as the
// target are only logged. Of the refusals made here, only too little money calls onCurrencyBought,
// with false and the unchanged records.
void CurrencyManager::BuyCurrency(World& world, std::string_view currencyId,
                                  std::int32_t packageIndex, OnCurrencyBought onCurrencyBought) {
    CurrencyManager* m = active(world);
    if (m == nullptr) {
        return;
    }
    IGCurrency* bought = m->find(currencyId);
    // An offer that does not exist, or one paid with a currency that does not exist, is
    // refused like an unknown currency.
    if (bought == nullptr || packageIndex < 0 ||
        static_cast<std::size_t>(packageIndex) >= bought->packages.size()) {
        world.log().error(kNoId);
        return;
    }
    const BuyPackage package = bought->packages[static_cast<std::size_t>(packageIndex)];
    IGCurrency* spent = m->find(package.currencySpendId);
    if (spent == nullptr) {
        world.log().error(kNoId);
        return;
    }
    if (bought->id == spent->id) {
        world.log().error("Buy and Spend currency can't be same!");
        return;
    }
    if (bought->iap) {
        world.log().warning("In App Purchase Item can't be bought");
        return;
    }
    // An in-app purchase has no quantity to compare, so this branch must come before the balance
    // check.
    if (spent->iap) {
        m->buyWithRealMoney(*bought, package, *spent, std::move(onCurrencyBought));
        return;
    }
    // An exact match is enough. For an offer of 5 for 20, with 10 and 20 held, the purchase goes
    // through and leaves 15 and 0.
    if (spent->quantity < package.currencySpendQuantity) {
        world.log().info("Not enough");
        if (onCurrencyBought) {
            onCurrencyBought(false, *bought, *spent);
        }
        return;
    }
    // Both quantities are stored before any callback or listener runs, so neither can see a
    // half-finished exchange.
    m->store(*bought, static_cast<std::int64_t>(bought->quantity) + package.currencyBuyQuantity);
    m->store(*spent, static_cast<std::int64_t>(spent->quantity) - package.currencySpendQuantity);
    // Copies: a callback may change quantities again before the listeners run.
    const IGCurrency boughtNow = *bought;
    const IGCurrency spentNow = *spent;
    if (onCurrencyBought) {
        onCurrencyBought(true, boughtNow, spentNow);
    }
    // One notification carries both records, so listeners receive the exchange as a single change.
    notify({boughtNow, spentNow});
}

void CurrencyManager::buyWithRealMoney(const IGCurrency& bought, const BuyPackage& package,
                                       const IGCurrency& spent, OnCurrencyBought onCurrencyBought) {
    auto* store = world().findFirst<RealMoneyStore>();
    if (store == nullptr) {
        log().error("IAPManager not active");
        return;
    }
    World* w = &world();
    // The answer works from ids and copies instead of references into the currency table, and
    // finds the manager and the currency again when it runs. The price is not deducted from any
    // quantity here.
    store->BuyProduct(spent.id, [w, boughtId = bought.id, package, spentThen = spent,
                                 onCurrencyBought = std::move(onCurrencyBought)](bool success) {
        // A failed purchase shows a toast and leaves onCurrencyBought uncalled.
        if (!success) {
            Toast::Show(*w, "Purchase Failed", 2);
            return;
        }
        CurrencyManager* m = active(*w);
        if (m == nullptr) {
            return;
        }
        IGCurrency* held = m->find(boughtId);
        if (held == nullptr) {
            w->log().error(kNoId);
            return;
        }
        m->store(*held, static_cast<std::int64_t>(held->quantity) + package.currencyBuyQuantity);
        const IGCurrency boughtNow = *held;
        // If the spent entry can no longer be found, the copy taken at the time of the request is
        // reported instead.
        const IGCurrency* spentNow = m->find(spentThen.id);
        if (onCurrencyBought) {
            onCurrencyBought(true, boughtNow, spentNow != nullptr ? *spentNow : spentThen);
        }
        // Only the bought currency is listed, because the in-app purchase entry did not change.
        notify({boughtNow});
    });
}

void CurrencyManager::AddOnCurrenciesChangeListener(World& world, const Object& owner,
                                                    Listener listener) {
    CurrencyManager* m = active(world);
    if (m == nullptr) {
        return;
    }
    OnCurrenciesChange.add(
        owner, [listener = std::move(listener)](void*, const Currencies& c) { listener(c); });
    // The new listener gets the present state at once and need not ask for it. The raise goes
    // through the shared event, so listeners added earlier receive the full list too, in the order
    // the currencies were first added.
    Currencies all;
    for (const auto& id : m->order_) {
        all.push_back(m->currencies.at(id));
    }
    notify(all);
}

void CurrencyManager::ShowBuyCurrencyUI(World& world, std::string_view currencyId) {
    CurrencyManager* m = active(world);
    if (m == nullptr) {
        return;
    }
    // The id is checked before anything is copied, so an unknown currency never opens an empty
    // panel.
    if (m->find(currencyId) == nullptr) {
        world.log().error(kNoId);
        return;
    }
    Retention* settings = m->retention.get();
    SceneObject* canvas = settings != nullptr ? settings->canvas.get() : nullptr;
    if (m->buyPanelPrefab == nullptr || canvas == nullptr) {
        world.log().error("CurrencyManager needs a buy panel template and a canvas to open it on");
        return;
    }
    // Copied at the template's own anchored position; the panel component fills the rows.
    SceneObject* panel =
        copyTemplate(world, *m->buyPanelPrefab, CopyPlacement::under(canvas->transform()));
    if (panel == nullptr) {
        return;
    }
    if (auto* offers = panel->getComponentInChildren<BuyCurrencyPanel>(true)) {
        offers->ShowOffersOf(std::string(currencyId));
    }
}

// Needs only the real money store, not an active manager; without the store the result is an empty
// text.
std::string CurrencyManager::LocalizedPrice(World& world, std::string_view iapId) {
    auto* store = world.findFirst<RealMoneyStore>();
    if (store == nullptr) {
        world.log().error("IAPManager not active");
        return {};
    }
    return store->LocalizedPrice(std::string(iapId));
}

}  // namespace altar
