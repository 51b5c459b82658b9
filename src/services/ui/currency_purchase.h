#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/currency/buy_currency_panel.h"
#include "services/currency/ig_currency.h"

namespace altar {

// The buy panel: the offers of one currency, one row each, with the player's balance of the
// in-game currencies they cost in the header slots. It grows in when it starts and shrinks
// away when closed; every opening is a new panel.
//
// A store's answer may come after the panel is gone: the currency manager still grants the
// pack, only the panel's part (header, closing, toast) is skipped.
class CurrencyPurchase : public Component, public BuyCurrencyPanel {
  public:
    static constexpr float kTweenSeconds = 0.5f;
    static constexpr float kToastSeconds = 2;

    // One offer row.
    struct SinglePanel {
        Handle<Button> buyButton;
        Handle<Text> currencyBuyQuantityText;
        Handle<Image> currencyBuyImage;
        Handle<Text> currencySpendQuantityText;
        Handle<Image> currencySpendImage;

        template <class F>
        static void describe(F& f) {
            f.field("buyButton", &SinglePanel::buyButton);
            f.field("currencyBuyQuantityText", &SinglePanel::currencyBuyQuantityText);
            f.field("currencyBuyImage", &SinglePanel::currencyBuyImage);
            f.field("currencySpendQuantityText", &SinglePanel::currencySpendQuantityText);
            f.field("currencySpendImage", &SinglePanel::currencySpendImage);
        }
    };

    // One header slot: the balance of a currency the offers cost; hidden until used.
    struct PendingQuanity {
        Handle<SceneObject> qtPanel;
        Handle<Image> currencyImage;
        Handle<Text> currencyQt;

        template <class F>
        static void describe(F& f) {
            f.field("qtPanel", &PendingQuanity::qtPanel);
            f.field("currencyImage", &PendingQuanity::currencyImage);
            f.field("currencyQt", &PendingQuanity::currencyQt);
        }
    };

    std::vector<SinglePanel> optionPanels;
    std::vector<PendingQuanity> pendingQuantities;
    float heightWithoutHeader = 0;
    Handle<RectTransform> rect;

    template <class F>
    static void describe(F& f) {
        f.field("optionPanels", &CurrencyPurchase::optionPanels);
        f.field("pendingQuantities", &CurrencyPurchase::pendingQuantities);
        f.field("heightWithoutHeader", &CurrencyPurchase::heightWithoutHeader);
        f.field("rect", &CurrencyPurchase::rect);
        f.action("Close", &CurrencyPurchase::Close);
    }

    void onCreate() override;
    void onStart() override;

    // Fills the rows and the header with the offers of the currency.
    void ShowOffersOf(const std::string& currencyId) override;
    // Shrinks the panel away and removes it.
    void Close();

  private:
    void RefreshHeader();
    void OnBought(bool success, const IGCurrency& bought);

    std::string currencyId_;
    std::vector<std::string> balanceCurrencies_;  // in order of first appearance
    bool closing_ = false;
};

}  // namespace altar
