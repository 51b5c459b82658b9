#include "services/ui/currency_purchase.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "services/purchases/purchase_world.h"
#include "support/require.h"
#include "support/temp_folder.h"

namespace altar::testing {
namespace {

constexpr float kPanelHeight = 350;
constexpr float kReducedHeight = 280;

IGCurrency money(std::string id, std::string name, std::vector<BuyPackage> packs,
                 bool iap = false) {
    IGCurrency c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.iap = iap;
    c.packages = std::move(packs);
    return c;
}

// Coins for gems or stars, gems for three store products.
std::vector<IGCurrency> panelCurrencies() {
    return {
        money("igc_coin", "Coins", {{100, "igc_gem", 1}, {20, "igc_star", 1}, {550, "igc_gem", 5}}),
        money("igc_gem", "Gems", {{5, "rm_small", 1}, {30, "rm_medium", 1}, {80, "rm_large", 1}}),
        money("igc_star", "Stars", {{1, "igc_coin", 50}}),
        money("rm_small", "Pouch", {}, true),
        money("rm_medium", "Sack", {}, true),
        money("rm_large", "Chest", {}, true),
    };
}

// The buy panel template: `rows` offer rows and `slots` header slots, each row a button with
// its four elements, each slot hidden.
struct PanelTemplate {
    Template buyPanel;

    PanelTemplate(World& prototypes, int rows, int slots) {
        SceneObject& root = prototypes.createObject("BuyPanel");
        auto& rect = root.addComponent<RectTransform>();
        rect.sizeDelta = {560, kPanelHeight};
        rect.anchoredPosition = {0, -10};
        auto& panel = root.addComponent<CurrencyPurchase>();
        panel.rect = &rect;
        panel.heightWithoutHeader = kReducedHeight;
        auto element = [&prototypes](SceneObject& parent, const std::string& name) -> SceneObject& {
            SceneObject& o = prototypes.createObject(name, &parent.transform());
            o.addComponent<RectTransform>();
            return o;
        };
        for (int k = 0; k < slots; ++k) {
            SceneObject& slot = element(root, "Slot" + std::to_string(k));
            slot.setActive(false);
            CurrencyPurchase::PendingQuanity q;
            q.qtPanel = &slot;
            q.currencyImage = &element(slot, "Image").addComponent<Image>();
            q.currencyQt = &element(slot, "Qty").addComponent<Text>();
            panel.pendingQuantities.push_back(q);
        }
        for (int i = 0; i < rows; ++i) {
            SceneObject& row = element(root, "Row" + std::to_string(i));
            CurrencyPurchase::SinglePanel p;
            p.buyButton = &row.addComponent<Button>();
            p.currencyBuyQuantityText = &element(row, "BuyQty").addComponent<Text>();
            p.currencyBuyImage = &element(row, "BuyImage").addComponent<Image>();
            p.currencySpendQuantityText = &element(row, "SpendQty").addComponent<Text>();
            p.currencySpendImage = &element(row, "SpendImage").addComponent<Image>();
            panel.optionPanels.push_back(p);
        }
        buyPanel.setRoot(&root);
    }
};

struct PanelWorld {
    TempFolder dir;
    PurchaseRun run;
    PanelTemplate panelTemplate;

    explicit PanelWorld(SimulatedStore::Settings settings = {}, int rows = 3, int slots = 2,
                        std::vector<IGCurrency> currencies = panelCurrencies())
        : run(dir.path(), std::move(settings), std::move(currencies)),
          panelTemplate(run.prototypes, rows, slots) {
        CurrencyManager::instance->buyPanelPrefab = &panelTemplate.buyPanel;
    }

    CurrencyPurchase* open(const std::string& currencyId) {
        CurrencyManager::ShowBuyCurrencyUI(run.world, currencyId);
        return panel();
    }
    // The newest open panel, or nullptr.
    CurrencyPurchase* panel() {
        CurrencyPurchase* found = nullptr;
        for (const auto& child : run.canvas->children()) {
            if (auto* p = child->getComponent<CurrencyPurchase>()) {
                found = p;
            }
        }
        return found;
    }
    static std::string text(const Handle<Text>& t) {
        return require(t.get(), "a text of the panel").text;
    }
    static bool shown(const Handle<Image>& i) {
        return require(i.get(), "an image of the panel").object().activeSelf();
    }
    void press(CurrencyPurchase& panel, std::size_t row) {
        require(panel.optionPanels[row].buyButton.get(), "the row's button").invoke();
    }
};

TEST(CurrencyPurchase, EveryOfferPaidWithRealMoneyShowsStorePricesAndNoHeader) {
    SimulatedStore::Settings s;
    s.latencyFrames = 20;
    s.products["rm_medium"].price = "$4.99";
    PanelWorld w(s);
    w.run.run(1);  // started; the store is not ready yet

    CurrencyPurchase* early = w.open("igc_gem");
    ASSERT_NE(early, nullptr);
    for (const auto& row : early->optionPanels) {
        EXPECT_EQ(PanelWorld::text(row.currencySpendQuantityText), "0");
        EXPECT_FALSE(PanelWorld::shown(row.currencySpendImage));
    }
    EXPECT_EQ(PanelWorld::text(early->optionPanels[1].currencyBuyQuantityText), "30");
    for (const auto& slot : early->pendingQuantities) {
        EXPECT_FALSE(slot.qtPanel->activeSelf());
    }
    const RectTransform& rect = require(early->rect.get(), "the panel's rectangle");
    EXPECT_FLOAT_EQ(rect.height(), kReducedHeight);
    EXPECT_FLOAT_EQ(rect.width(), 560);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, -10}));

    w.run.run(25);
    CurrencyPurchase* ready = w.open("igc_gem");
    EXPECT_EQ(PanelWorld::text(ready->optionPanels[0].currencySpendQuantityText), "$0.99");
    EXPECT_EQ(PanelWorld::text(ready->optionPanels[1].currencySpendQuantityText), "$4.99");
}

TEST(CurrencyPurchase, TheHeaderShowsEachInGameCurrencyOnceInOrderOfFirstUse) {
    struct Case {
        int slots;
        std::vector<std::string> shown;  // quantity per slot, "" for a hidden slot
        bool warned;
    };
    const Case cases[] = {
        {2, {"7", "3"}, false},
        {3, {"7", "3", ""}, false},
        {1, {"7"}, true},  // the stars have no slot left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slots);
        PanelWorld w({}, 3, c.slots);
        w.run.start();
        CurrencyManager::AddQuantity(w.run.world, "igc_gem", 7);
        CurrencyManager::AddQuantity(w.run.world, "igc_star", 3);
        CurrencyPurchase& panel = require(w.open("igc_coin"), "the panel");
        for (std::size_t k = 0; k < c.shown.size(); ++k) {
            const auto& slot = panel.pendingQuantities[k];
            EXPECT_EQ(slot.qtPanel->activeSelf(), !c.shown[k].empty());
            if (!c.shown[k].empty()) {
                EXPECT_EQ(PanelWorld::text(slot.currencyQt), c.shown[k]);
            }
        }
        EXPECT_EQ(logHas(w.run.log(), "the rest are not shown"), c.warned);
        EXPECT_TRUE(PanelWorld::shown(panel.optionPanels[0].currencySpendImage));
        EXPECT_EQ(PanelWorld::text(panel.optionPanels[2].currencySpendQuantityText), "5");
        EXPECT_FLOAT_EQ(require(panel.rect.get(), "the rectangle").height(), kPanelHeight);
    }
}

TEST(CurrencyPurchase, RowsWithoutAnOfferAreHidden) {
    auto currencies = panelCurrencies();
    currencies[2].packages.push_back({2, "igc_coin", 90});  // the stars: two offers, three rows
    PanelWorld w({}, 3, 2, currencies);
    w.run.start();
    CurrencyPurchase& panel = require(w.open("igc_star"), "the panel");
    EXPECT_TRUE(panel.optionPanels[0].buyButton->object().activeSelf());
    EXPECT_TRUE(panel.optionPanels[1].buyButton->object().activeSelf());
    EXPECT_FALSE(panel.optionPanels[2].buyButton->object().activeSelf());
    EXPECT_TRUE(logHas(w.run.log(), "The buy panel has 3 rows for 2 offers of igc_star"));
}

TEST(CurrencyPurchase, ThePanelGrowsInAndAnExchangeClosesItWithItsToast) {
    struct Case {
        std::int32_t gems;
        std::string toast;
        std::int32_t coinsAfter;
        std::int32_t gemsAfter;
    };
    const Case cases[] = {
        {10, "Coins Bought", 100, 9},
        {0, "Not Enough", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast);
        PanelWorld w;
        w.run.start();
        CurrencyManager::AddQuantity(w.run.world, "igc_gem", c.gems);
        CurrencyPurchase& panel = require(w.open("igc_coin"), "the panel");
        Handle<SceneObject> object(panel.object());
        EXPECT_EQ(panel.transform().localScale(), (Vec3{0, 0, 0}));
        w.run.run(26);  // the start step, then 0.5 s
        EXPECT_EQ(panel.transform().localScale(), (Vec3{1, 1, 1}));

        w.press(panel, 0);
        EXPECT_TRUE(w.run.log().contains("Bought : 100 for: 1"));
        EXPECT_EQ(w.run.quantity("igc_coin"), c.coinsAfter);
        EXPECT_EQ(w.run.quantity("igc_gem"), c.gemsAfter);
        EXPECT_EQ(PanelWorld::text(panel.pendingQuantities[0].currencyQt),
                  std::to_string(c.gemsAfter));
        EXPECT_EQ(w.run.toasts(), std::vector<std::string>{c.toast});
        w.run.run(20);  // 0.4 s into the shrink (back-in: past its first overshoot)
        ASSERT_TRUE(object);
        EXPECT_LT(panel.transform().localScale().x, 1.0f);
        w.run.run(10);
        EXPECT_FALSE(object);
    }
}

TEST(CurrencyPurchase, AStoreRefusalKeepsThePanelOpen) {
    SimulatedStore::Settings s;
    s.products["rm_small"].outcome = SimulatedStore::Outcome::Cancel;
    s.products["rm_medium"].outcome = SimulatedStore::Outcome::Unavailable;
    PanelWorld w(s);
    w.run.start();
    CurrencyPurchase& panel = require(w.open("igc_gem"), "the panel");
    Handle<SceneObject> object(panel.object());
    w.press(panel, 1);  // unavailable: only logged
    w.run.run(10);
    EXPECT_TRUE(w.run.toasts().empty());
    w.press(panel, 0);
    w.run.run(50);
    EXPECT_EQ(w.run.toasts(), std::vector<std::string>{"Purchase Failed"});
    ASSERT_TRUE(object);
    EXPECT_EQ(panel.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(w.run.quantity("igc_gem"), 0);
}

TEST(CurrencyPurchase, AStoreAnswerAfterThePanelIsGoneStillGrantsThePack) {
    SimulatedStore::Settings s;
    s.latencyFrames = 40;
    PanelWorld w(s);
    w.run.run(45);
    CurrencyPurchase& panel = require(w.open("igc_gem"), "the panel");
    Handle<SceneObject> object(panel.object());
    w.press(panel, 1);
    panel.Close();
    w.run.run(30);
    ASSERT_FALSE(object);
    EXPECT_EQ(w.run.quantity("igc_gem"), 0);
    w.run.run(15);
    EXPECT_EQ(w.run.quantity("igc_gem"), 30);
    EXPECT_TRUE(w.run.toasts().empty());  // the toast was the panel's part
}

}  // namespace
}  // namespace altar::testing
