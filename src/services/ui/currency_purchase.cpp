/*
 * Fills a panel with the offers of one currency and carries a purchase from the button press to
 * the toast. ShowOffersOf writes the rows, collects the currencies they cost into
 * balanceCurrencies_ and has RefreshHeader draw their balances. A press hands the row's index to
 * the currency manager, whose answer arrives in OnBought, which redraws the balances and closes
 * the panel. closing_ marks a panel on its way out: it blocks further presses, a second close and
 * a late growing in.
 */
#include "services/ui/currency_purchase.h"

#include <algorithm>

#include "platform/world/world.h"
#include "services/currency/currency_manager.h"
#include "services/toast/toast.h"

namespace altar {

namespace {

// Elements left unset in the layout are skipped, so a row may lack some of its texts or images.
void setText(const Handle<Text>& text, const std::string& value) {
    if (Text* t = text.get()) {
        t->text = value;
    }
}

void setSprite(const Handle<Image>& image, const Sprite* sprite) {
    if (Image* i = image.get()) {
        i->sprite = sprite;
    }
}

}  // namespace

void CurrencyPurchase::onCreate() {
    object().transform().setLocalScale({0, 0, 0});
}

void CurrencyPurchase::onStart() {
    // A panel closed before it started is already shrinking; growing it now would work against
    // that tween.
    if (closing_) {
        return;
    }
    world().tweens().localScale(object(), {1, 1, 1}, kTweenSeconds, Ease::OutBack);
}

// Meant for one call per panel: each call adds a further listener to the buttons, and rows hidden
// by an earlier call are not shown again. An unknown currency leaves the panel as it was.
void CurrencyPurchase::ShowOffersOf(const std::string& currencyId) {
    const IGCurrency currency = CurrencyManager::GetCurrencyDetails(world(), currencyId);
    if (!currency) {
        return;
    }
    currencyId_ = currencyId;
    balanceCurrencies_.clear();
    const std::size_t rows = optionPanels.size();
    // Offers beyond the rows are left out without a warning: 4 rows and 6 offers show the first 4,
    // while 4 rows and 3 offers hide the last button.
    const std::size_t offers = std::min(rows, currency.packages.size());
    if (offers < rows) {
        log().warning("The buy panel has " + std::to_string(rows) + " rows for " +
                      std::to_string(currency.packages.size()) + " offers of " + currencyId +
                      "; the spare rows are hidden");
    }
    Handle<CurrencyPurchase> self(this);
    for (std::size_t i = 0; i < rows; ++i) {
        const SinglePanel& row = optionPanels[i];
        Button* button = row.buyButton.get();
        if (i >= offers) {
            if (button != nullptr) {
                button->object().setActive(false);
            }
            continue;
        }
        const BuyPackage& package = currency.packages[i];
        const std::string buyText = std::to_string(package.currencyBuyQuantity);
        std::string spendText = std::to_string(package.currencySpendQuantity);
        setText(row.currencyBuyQuantityText, buyText);
        setSprite(row.currencyBuyImage, currency.bundleImage);
        setText(row.currencySpendQuantityText, spendText);
        // A price is a currency record too; the iap ones warn that they have no quantity.
        const IGCurrency spend =
            CurrencyManager::GetCurrencyDetails(world(), package.currencySpendId);
        if (spend.iap) {
            if (Image* image = row.currencySpendImage.get()) {
                image->object().setActive(false);
            }
            // spendText is replaced here, before the listener below copies it, so the log line
            // names the store price as well.
            spendText = CurrencyManager::LocalizedPrice(world(), spend.id);
            setText(row.currencySpendQuantityText, spendText);
        } else {
            setSprite(row.currencySpendImage, spend.singleImage);
            // Each currency gets one header slot however many offers cost it: prices in A, B, A
            // give the slots A, B.
            if (spend && std::find(balanceCurrencies_.begin(), balanceCurrencies_.end(),
                                   spend.id) == balanceCurrencies_.end()) {
                balanceCurrencies_.push_back(spend.id);
            }
        }
        if (button == nullptr) {
            continue;
        }
        const auto index = static_cast<std::int32_t>(i);
        button->addListener(*this, [self, buyText, spendText, index] {
            CurrencyPurchase* panel = self.get();
            if (panel == nullptr || panel->closing_) {
                return;
            }
            panel->log().info("Bought : " + buyText + " for: " + spendText);
            CurrencyManager::BuyCurrency(
                panel->world(), panel->currencyId_, index,
                [self](bool success, const IGCurrency& bought, const IGCurrency&) {
                    // Gone or going: the purchase stands, the panel has nothing more to show.
                    if (CurrencyPurchase* p = self.get()) {
                        p->OnBought(success, bought);
                    }
                });
        });
    }
    if (balanceCurrencies_.size() > pendingQuantities.size()) {
        log().warning("The buy panel has " + std::to_string(pendingQuantities.size()) +
                      " header slots for " + std::to_string(balanceCurrencies_.size()) +
                      " currencies; the rest are not shown");
        balanceCurrencies_.resize(pendingQuantities.size());
    }
    RefreshHeader();
    // No balance to show, as when each offer has a store price or the layout has no header slots:
    // the panel takes its lower height. Its anchored position is read before the change and
    // written back, so it stays the same.
    if (balanceCurrencies_.empty()) {
        if (RectTransform* r = rect.get()) {
            const Vec2 at = r->anchoredPosition;
            r->setHeight(heightWithoutHeader);
            r->setAnchoredPosition(at);
        }
    }
}

void CurrencyPurchase::RefreshHeader() {
    for (std::size_t k = 0; k < balanceCurrencies_.size() && k < pendingQuantities.size(); ++k) {
        const PendingQuanity& slot = pendingQuantities[k];
        const IGCurrency c = CurrencyManager::GetCurrencyDetails(world(), balanceCurrencies_[k]);
        setSprite(slot.currencyImage, c.singleImage);
        setText(slot.currencyQt, std::to_string(c.quantity));
        if (SceneObject* panel = slot.qtPanel.get()) {
            panel->setActive(true);
        }
    }
}

// The balances are redrawn before closing so that the shrinking panel shows them after the
// purchase. Close only starts the tween, so the panel still exists for the toast.
void CurrencyPurchase::OnBought(bool success, const IGCurrency& bought) {
    RefreshHeader();
    Close();
    Toast::Show(world(), success ? bought.name + " Bought" : std::string("Not Enough"),
                kToastSeconds);
}

void CurrencyPurchase::Close() {
    if (closing_) {
        return;
    }
    closing_ = true;
    SceneObject& panel = object();
    // Ends the growing in, which would otherwise write the scale along with the shrinking.
    world().tweens().stopAllOf(panel);
    Handle<SceneObject> h(panel);
    // The object is destroyed only when the tween ends, and the handle covers its removal by other
    // means before then.
    world().tweens().localScale(panel, {0, 0, 0}, kTweenSeconds, Ease::InBack, [h] {
        if (h) {
            h->world().destroy(*h);
        }
    });
}

}  // namespace altar
