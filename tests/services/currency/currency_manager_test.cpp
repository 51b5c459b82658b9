/*
 * Drives the currency service through its static calls: adding quantities, exchanging one currency
 * for another, paying with real money, listening for changes and opening the buy panel. The tests
 * build worlds from the same three settings, make a call, then compare the quantity in memory, the
 * stored value, the captured log and what small recorders heard. Recorders supply the callbacks,
 * while the fake store and fake panel are components placed in the world for the manager to find
 * or copy. Stored quantities must be written before the manager is built, and setup noise is
 * cleared before a test acts.
 */
#include "services/currency/currency_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/preference_store.h"
#include "platform/ui/text.h"
#include "services/currency/buy_currency_panel.h"
#include "services/currency/real_money_store.h"
#include "services/service_world.h"
#include "support/require.h"

namespace altar::testing {
namespace {

constexpr std::int32_t kMaxQuantity = std::numeric_limits<std::int32_t>::max();
// Used as the most negative amount to add: 5 plus this still fits in 32 bits, whereas negating it
// would overflow.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Coins buy gems and can be bought with gems or with a real-money pack; some offers are
// broken on purpose (paid with themselves, paid with a currency that does not exist).
std::vector<IGCurrency> settings() {
    // An offer reads as amount received, id of the paying currency, price. Offer 1 gives 500 coins
    // for one pack_small; offer 2 is paid with coins themselves and has to be refused.
    IGCurrency coin =
        currency("igc_coin", {{100, "gem", 10}, {500, "pack_small", 1}, {1000, "igc_coin", 5}});
    coin.quantity = 999;  // not a start value
    // Offer 0 turns 100 coins into 10 gems, the exchange most purchase tests use. Offer 1 names a
    // paying currency that is missing from the returned list.
    IGCurrency gem = currency("gem", {{10, "igc_coin", 100}, {5, "nothing", 1}});
    // The last argument makes this a real-money currency: offers priced in it go to the store
    // instead of being taken from a held quantity.
    IGCurrency pack = currency("pack_small", {{1, "igc_coin", 1}}, true);
    // This order is the one in which a registration reports the currencies, so changing it breaks
    // the listener test.
    return {coin, gem, pack};
}

// What the change listeners were called with: the ids and quantities of each call.
struct Heard {
    // One inner list per call, kept in the order received, so a test can check how often the
    // listener ran as well as what it was given.
    std::vector<std::vector<std::pair<std::string, std::int32_t>>> calls;
    // The returned function captures this object's address, so the recorder must stay where it is
    // for as long as the listener can be called.
    CurrencyManager::Listener listener() {
        return [this](const CurrencyManager::Currencies& changed) {
            // The entry is added before the loop, so even a call with no currencies would be
            // counted.
            auto& call = calls.emplace_back();
            for (const auto& c : changed) {
                call.emplace_back(c.id, c.quantity);
            }
        };
    }
};

// Separates two kinds of failure: too little money calls back with success false, while a refused
// purchase leaves called false.
struct Bought {
    bool called = false;
    bool success = false;
    IGCurrency bought, spent;
    CurrencyManager::OnCurrencyBought callback() {
        return [this](bool ok, const IGCurrency& b, const IGCurrency& s) {
            called = true;
            success = ok;
            // The arguments are references, so they are copied to be readable after the purchase
            // has returned.
            bought = b;
            spent = s;
        };
    }
};

// A currency world whose stored quantities are set before the manager is created, with one
// change listener registered (and its registration call forgotten).
struct CurrencyWorld : ServiceWorld {
    // The registration is tied to this object; destroying it ends the calls to heard.
    SceneObject* listenerOwner = nullptr;
    Heard heard;

    explicit CurrencyWorld(std::vector<std::pair<std::string, std::int32_t>> stored = {}) {
        for (const auto& [id, q] : stored) {
            // The currency id itself is the preference key, with no prefix.
            g.prefs.setInt(id, q);
        }
        // Has to come after the preferences are written, because the quantities are taken from the
        // store when the manager is created.
        buildWith(settings());
        listenerOwner = &world.createObject("Listener");
        CurrencyManager::AddOnCurrenciesChangeListener(world, *listenerOwner, heard.listener());
        // Registering reports all three currencies at once. Left in place, that call would make
        // the tests that expect exactly one change see two.
        heard.calls.clear();
        log().clearCapture();
    }
};

TEST(CurrencyManager, QuantitiesStartFromTheStoreNotFromTheSettings) {
    {
        // The inner block ends the first world before the second is made, since the manager is
        // reached through a static instance.
        CurrencyWorld s;
        // The settings say 999 for this currency; with nothing stored the quantity is 0 all the
        // same.
        EXPECT_EQ(s.quantity("igc_coin"), 0);
        EXPECT_EQ(s.quantity("gem"), 0);
    }
    CurrencyWorld s({{"gem", 42}, {"igc_coin", 7}});
    EXPECT_EQ(s.quantity("igc_coin"), 7);
    EXPECT_EQ(s.quantity("gem"), 42);
    EXPECT_EQ(CurrencyManager::GetCurrencyDetails(s.world, "gem").name, "gem name");
}

TEST(CurrencyManager, AddQuantityClampsAtZeroAndSaturatesAtTheMaximum) {
    struct Case {
        std::int32_t held, add, expected;
        bool warns;
    };
    // 30 - 50 would be -20, so it is cut to 0 with a warning, while 30 - 30 reaches 0 exactly and
    // stays silent. At the top, maximum - 1 + 5 stops at the maximum without a warning.
    const Case cases[] = {
        {30, -50, 0, true},
        {30, 20, 50, false},
        {30, -30, 0, false},
        {0, 0, 0, false},
        {kMaxQuantity - 1, 5, kMaxQuantity, false},
        {kMaxQuantity, kMaxQuantity, kMaxQuantity, false},
        {5, kMin, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.held) + " + " + std::to_string(c.add));
        CurrencyWorld s({{"igc_coin", c.held}});
        CurrencyManager::AddQuantity(s.world, "igc_coin", c.add);
        EXPECT_EQ(s.quantity("igc_coin"), c.expected);
        // The fallback of -1 keeps a missing key from passing as a stored 0.
        EXPECT_EQ(s.g.prefs.getInt("igc_coin", -1), c.expected);
        EXPECT_EQ(s.log().contains(LogLevel::Warning, "Currency can't go below 0."), c.warns);
        // One notification is expected even when the quantity stays the same, as with 0 + 0 or an
        // addition to a full balance.
        ASSERT_EQ(s.heard.calls.size(), 1u);
        EXPECT_EQ(s.heard.calls[0],
                  (std::vector<std::pair<std::string, std::int32_t>>{{"igc_coin", c.expected}}));
    }
}

TEST(CurrencyManager, UnknownIdsAreRefusedAndChangeNothing) {
    CurrencyWorld s({{"igc_coin", 5}});
    CurrencyManager::AddQuantity(s.world, "nope", 10);
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "No currency id found"));
    // A mistyped id must not leave a new key behind in the preferences.
    EXPECT_FALSE(s.g.prefs.hasKey("nope"));
    EXPECT_TRUE(s.heard.calls.empty());

    // The same message was just logged by AddQuantity; without clearing it, the check after
    // GetCurrencyDetails would pass whatever that call did.
    s.log().clearCapture();
    const IGCurrency none = CurrencyManager::GetCurrencyDetails(s.world, "nope");
    // An unknown id yields an empty currency, which converts to false, so callers can test the
    // result directly.
    EXPECT_FALSE(none);
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "No currency id found"));
    EXPECT_TRUE(CurrencyManager::GetCurrencyDetails(s.world, "igc_coin"));
}

TEST(CurrencyManager, ARealMoneyCurrencyIsReturnedWithAWarning) {
    CurrencyWorld s;
    const IGCurrency pack = CurrencyManager::GetCurrencyDetails(s.world, "pack_small");
    // The warning does not replace the result: the currency still comes back complete, with its
    // iap flag set.
    EXPECT_TRUE(pack);
    EXPECT_TRUE(pack.iap);
    EXPECT_TRUE(s.log().contains(LogLevel::Warning, "In App Purchase has no quantity: pack_small"));
}

TEST(CurrencyManager, WithoutAManagerEveryOperationReportsIt) {
    ServiceWorld s;  // no holder, no manager
    Bought bought;
    Heard heard;
    SceneObject& owner = s.world.createObject("Owner");
    // The operations run one after another in the same world, so the checks after the loop cover
    // what all five may have left behind.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"GetCurrencyDetails",
         [&] { EXPECT_FALSE(CurrencyManager::GetCurrencyDetails(s.world, "igc_coin")); }},
        {"AddQuantity", [&] { CurrencyManager::AddQuantity(s.world, "igc_coin", 5); }},
        {"BuyCurrency",
         [&] { CurrencyManager::BuyCurrency(s.world, "gem", 0, bought.callback()); }},
        {"AddOnCurrenciesChangeListener",
         [&] { CurrencyManager::AddOnCurrenciesChangeListener(s.world, owner, heard.listener()); }},
        {"ShowBuyCurrencyUI", [&] { CurrencyManager::ShowBuyCurrencyUI(s.world, "gem"); }},
    };
    for (const auto& [name, run] : operations) {
        SCOPED_TRACE(name);
        // Cleared before each operation, or the first error would satisfy the check for the rest.
        s.log().clearCapture();
        run();
        EXPECT_TRUE(s.log().contains(LogLevel::Error, "CurrencyManager not active"));
    }
    EXPECT_FALSE(bought.called);
    EXPECT_TRUE(heard.calls.empty());
    // The event is static and outlives any manager, so a failed registration must not leave a
    // subscriber in it.
    EXPECT_TRUE(CurrencyManager::OnCurrenciesChange.empty());
    EXPECT_FALSE(s.g.prefs.hasKey("igc_coin"));
}

TEST(IGCurrency, OnlyTheEmptyCurrencyIsFalse) {
    const Sprite icon;
    // Each change touches a single field, so a conversion to bool that overlooked one would fail
    // under that field's name. The quantity is set to -1 to show that any non-zero value counts,
    // not just a positive one.
    const std::pair<const char*, std::function<void(IGCurrency&)>> changes[] = {
        {"iap", [](IGCurrency& c) { c.iap = true; }},
        {"name", [](IGCurrency& c) { c.name = "x"; }},
        {"id", [](IGCurrency& c) { c.id = "x"; }},
        {"bundleImage", [&](IGCurrency& c) { c.bundleImage = &icon; }},
        {"singleImage", [&](IGCurrency& c) { c.singleImage = &icon; }},
        {"quantity", [](IGCurrency& c) { c.quantity = -1; }},
        {"packages", [](IGCurrency& c) { c.packages.push_back({}); }},
    };
    EXPECT_FALSE(IGCurrency{});
    for (const auto& [field, change] : changes) {
        SCOPED_TRACE(field);
        IGCurrency c;
        change(c);
        EXPECT_TRUE(c);
    }
}

TEST(CurrencyManager, BuyCurrencyExchangesOnePackageWhenAffordable) {
    struct Case {
        std::int32_t coins;
        bool success;
        std::int32_t gemsAfter, coinsAfter;
    };
    // With 250 coins, one package costs 100 and leaves 150, while gems go from 0 to 10. With 50
    // nothing moves, although the callback still runs.
    const Case cases[] = {
        {50, false, 0, 50},
        {100, true, 10, 0},  // exactly enough leaves nothing
        {250, true, 10, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        CurrencyWorld s({{"igc_coin", c.coins}});
        Bought bought;
        CurrencyManager::BuyCurrency(s.world, "gem", 0, bought.callback());
        // Checked straight after the call: an exchange between held currencies answers before
        // BuyCurrency returns, whether or not it succeeds.
        ASSERT_TRUE(bought.called);
        EXPECT_EQ(bought.success, c.success);
        EXPECT_EQ(bought.bought.id, "gem");
        // The currencies passed to the callback carry the quantities after the exchange, or the
        // unchanged ones when it failed.
        EXPECT_EQ(bought.bought.quantity, c.gemsAfter);
        EXPECT_EQ(bought.spent.id, "igc_coin");
        EXPECT_EQ(bought.spent.quantity, c.coinsAfter);
        EXPECT_EQ(s.quantity("gem"), c.gemsAfter);
        EXPECT_EQ(s.quantity("igc_coin"), c.coinsAfter);
        EXPECT_EQ(s.g.prefs.getInt("igc_coin", -1), c.coinsAfter);
        if (c.success) {
            EXPECT_EQ(s.g.prefs.getInt("gem", -1), c.gemsAfter);
            ASSERT_EQ(s.heard.calls.size(), 1u);
            // Both sides arrive in a single notification, bought currency first, so a listener
            // never sees the gems added with the coins not yet taken.
            EXPECT_EQ(s.heard.calls[0], (std::vector<std::pair<std::string, std::int32_t>>{
                                            {"gem", c.gemsAfter}, {"igc_coin", c.coinsAfter}}));
        } else {
            EXPECT_TRUE(s.log().contains(LogLevel::Info, "Not enough"));
            // Gems were never stored in this world, so a missing key shows that the failed
            // purchase wrote nothing.
            EXPECT_FALSE(s.g.prefs.hasKey("gem"));
            EXPECT_TRUE(s.heard.calls.empty());
        }
    }
}

TEST(CurrencyManager, BuyCurrencyRefusalsDoNotCallBack) {
    struct Case {
        const char* currencyId;
        std::int32_t packageIndex;
        LogLevel level;
        const char* line;
    };
    // Covers the reasons for refusal apart from shortage: paying a currency with itself, buying a
    // real-money item directly, an unknown id, and offer indexes below or beyond the list.
    const Case cases[] = {
        {"igc_coin", 2, LogLevel::Error, "Buy and Spend currency can't be same!"},
        {"pack_small", 0, LogLevel::Warning, "In App Purchase Item can't be bought"},
        {"nothing", 0, LogLevel::Error, "No currency id found"},
        {"gem", 1, LogLevel::Error, "No currency id found"},  // paid with a missing currency
        {"gem", 2, LogLevel::Error, "No currency id found"},  // no such offer
        {"gem", -1, LogLevel::Error, "No currency id found"},
        {"gem", kMaxQuantity, LogLevel::Error, "No currency id found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currencyId) + " #" + std::to_string(c.packageIndex));
        // Both balances are far above any price here, so a refusal cannot be put down to a lack of
        // money.
        CurrencyWorld s({{"igc_coin", 10000}, {"gem", 10000}});
        Bought bought;
        CurrencyManager::BuyCurrency(s.world, c.currencyId, c.packageIndex, bought.callback());
        EXPECT_TRUE(s.log().contains(c.level, c.line));
        EXPECT_FALSE(bought.called);
        EXPECT_EQ(s.quantity("igc_coin"), 10000);
        EXPECT_EQ(s.quantity("gem"), 10000);
        EXPECT_TRUE(s.heard.calls.empty());
    }
}

TEST(CurrencyManager, AnExchangeSaturatesTheBoughtCurrency) {
    // Only 3 gems fit below the maximum, yet the offer gives 10. The balance stops at the maximum
    // and the full 100 coins are still taken.
    CurrencyWorld s({{"igc_coin", 100}, {"gem", kMaxQuantity - 3}});
    Bought bought;
    CurrencyManager::BuyCurrency(s.world, "gem", 0, bought.callback());
    EXPECT_TRUE(bought.success);
    EXPECT_EQ(s.quantity("gem"), kMaxQuantity);
    EXPECT_EQ(s.quantity("igc_coin"), 0);
}

// The platform store as the purchases service will provide it; answers when told to.
class FakeStore : public Component, public RealMoneyStore {
  public:
    std::vector<std::string> asked;
    // Holds the answer open until the test calls it. Only the latest purchase is kept, as the next
    // one overwrites it.
    std::function<void(bool)> pending;
    void BuyProduct(const std::string& productId, std::function<void(bool)> onPurchase) override {
        asked.push_back(productId);
        pending = std::move(onPurchase);
    }
    std::string LocalizedPrice(const std::string& productId) override {
        // Including the product id lets a test see which product was asked about.
        return "$0.99 " + productId;
    }
};

// Collects the text of each canvas child that has a child named "Text" and passes over the others.
// A "Text" child without the component is treated as a failure.
std::vector<std::string> toastTexts(ServiceWorld& s) {
    std::vector<std::string> out;
    for (const auto& child : s.canvas->children()) {
        if (SceneObject* label = child->childByName("Text")) {
            out.push_back(testing::require(label->getComponent<Text>(), "the toast's text").text);
        }
    }
    return out;
}

TEST(CurrencyManager, AnOfferPaidWithRealMoneyWaitsForTheStore) {
    for (bool storeSays : {true, false}) {
        SCOPED_TRACE(storeSays);
        CurrencyWorld s({{"igc_coin", 30}});
        // The store is an ordinary component on its own object, added after the manager was built,
        // so the manager has to look it up when a purchase is made.
        auto& store = s.world.createObject("Store").addComponent<FakeStore>();
        Bought bought;
        CurrencyManager::BuyCurrency(s.world, "igc_coin", 1, bought.callback());
        ASSERT_EQ(store.asked, std::vector<std::string>{"pack_small"});
        // Until the store answers, neither the callback nor the balance may move.
        EXPECT_FALSE(bought.called);
        EXPECT_EQ(s.quantity("igc_coin"), 30);

        // Lets a few frames pass first, so the answer arrives well after BuyCurrency has returned.
        s.g.run(3);
        store.pending(storeSays);
        s.g.run(1);
        if (storeSays) {
            ASSERT_TRUE(bought.called);
            EXPECT_TRUE(bought.success);
            EXPECT_EQ(bought.bought.quantity, 530);
            EXPECT_EQ(bought.spent.id, "pack_small");
            EXPECT_EQ(s.quantity("igc_coin"), 530);
            EXPECT_EQ(s.g.prefs.getInt("igc_coin"), 530);
            // 30 + 500 coins. Only the coins are reported, since a real-money pack has no quantity
            // that could change.
            EXPECT_EQ(s.heard.calls, (decltype(s.heard.calls){{{"igc_coin", 530}}}));
            EXPECT_TRUE(toastTexts(s).empty());
        } else {
            // A purchase the store turns down is not reported through the callback; the player
            // gets a toast instead.
            EXPECT_FALSE(bought.called);
            EXPECT_EQ(s.quantity("igc_coin"), 30);
            EXPECT_TRUE(s.heard.calls.empty());
            EXPECT_EQ(toastTexts(s), std::vector<std::string>{"Purchase Failed"});
        }
    }
}

TEST(CurrencyManager, WithoutAStoreRealMoneyOffersAreRefused) {
    CurrencyWorld s({{"igc_coin", 30}});
    Bought bought;
    CurrencyManager::BuyCurrency(s.world, "igc_coin", 1, bought.callback());
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "IAPManager not active"));
    EXPECT_FALSE(bought.called);
    EXPECT_EQ(CurrencyManager::LocalizedPrice(s.world, "pack_small"), "");

    // Adding a store later is enough: the same manager finds it on the next request.
    s.world.createObject("Store").addComponent<FakeStore>();
    EXPECT_EQ(CurrencyManager::LocalizedPrice(s.world, "pack_small"), "$0.99 pack_small");
}

TEST(CurrencyManager, RegisteringCallsEveryListenerWithEveryCurrency) {
    CurrencyWorld s({{"gem", 3}});
    Heard second;
    SceneObject& other = s.world.createObject("Other");
    CurrencyManager::AddOnCurrenciesChangeListener(s.world, other, second.listener());
    const std::vector<std::pair<std::string, std::int32_t>> all{
        {"igc_coin", 0}, {"gem", 3}, {"pack_small", 0}};
    // The earlier listener is called again, with the currencies in settings order.
    EXPECT_EQ(s.heard.calls, (decltype(s.heard.calls){all}));
    // The new listener hears the full list once, as a result of its own registration.
    EXPECT_EQ(second.calls, (decltype(second.calls){all}));
}

TEST(CurrencyManager, AListenerIsDroppedWithTheObjectThatRegisteredIt) {
    CurrencyWorld s;
    s.world.destroyNow(*s.listenerOwner);
    CurrencyManager::AddQuantity(s.world, "igc_coin", 5);
    EXPECT_TRUE(s.heard.calls.empty());
    // The event itself is checked too, because an empty recorder alone would not show that the
    // subscription is gone.
    EXPECT_TRUE(CurrencyManager::OnCurrenciesChange.empty());
}

// The buy panel as the purchases service will provide it: remembers whose offers it shows.
class FakeBuyPanel : public Component, public BuyCurrencyPanel {
  public:
    std::string shown;
    void ShowOffersOf(const std::string& currencyId) override { shown = currencyId; }
};

TEST(CurrencyManager, TheBuyPanelIsCopiedUnderTheCanvasAndToldItsCurrency) {
    CurrencyWorld s;
    // The component type is registered before the template is used, and the copy made from it is
    // expected to carry the component.
    s.g.types.addComponent<FakeBuyPanel>("FakeBuyPanel");
    SceneObject& root = s.prototypes.createObject("BuyPanel");
    // A position other than the default, so the final check can tell whether the copy kept the
    // template's placement.
    root.addComponent<RectTransform>().anchoredPosition = {5, -40};
    root.addComponent<FakeBuyPanel>();
    Template buyPanel;
    buyPanel.setRoot(&root);
    // The manager holds a plain pointer to this local template, so the template has to live
    // through both calls below.
    CurrencyManager::instance->buyPanelPrefab = &buyPanel;

    CurrencyManager::ShowBuyCurrencyUI(s.world, "nothing");
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "No currency id found"));
    // The id is checked before anything is copied; a refused request leaves no empty panel on the
    // canvas.
    EXPECT_EQ(s.canvas->childCount(), 0);

    CurrencyManager::ShowBuyCurrencyUI(s.world, "gem");
    ASSERT_EQ(s.canvas->childCount(), 1);
    SceneObject* panel = s.canvas->child(0);
    EXPECT_EQ(panel->getComponent<FakeBuyPanel>()->shown, "gem");
    EXPECT_EQ(panel->getComponent<RectTransform>()->anchoredPosition, (Vec2{5, -40}));
}

}  // namespace
}  // namespace altar::testing
