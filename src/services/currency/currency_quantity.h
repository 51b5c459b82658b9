#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "services/currency/ig_currency.h"

namespace altar {

// An on-screen counter of one currency: its icon and quantity, refreshed on every currency
// change, with a short pop of the number when its own currency is among the changed ones.
class CurrencyQuantity : public Component {
  public:
    Handle<Image> currencyImage;
    Handle<Text> currencyQuantityText;
    Handle<RectTransform> currencyQuantityRect;  // the text's rectangle, which pops
    std::string currencyId;

    template <class F>
    static void describe(F& f) {
        f.field("currencyImage", &CurrencyQuantity::currencyImage);
        f.field("currencyQuantityText", &CurrencyQuantity::currencyQuantityText);
        f.field("currencyQuantityRect", &CurrencyQuantity::currencyQuantityRect);
        f.field("currencyId", &CurrencyQuantity::currencyId);
    }

    // First shown: finds its "Image" and "Quantity" children, shows its currency (popping
    // once) and listens to changes for as long as it lives.
    void onStart() override;

  private:
    void Refresh(const std::vector<IGCurrency>& changed);
    void Pop();
};

}  // namespace altar
