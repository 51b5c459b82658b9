#pragma once

#include <string>

namespace altar {

// The buy panel copied from the currency manager's `buyPanelPrefab`: the purchases service
// supplies the component that lists one currency's offers; the manager hands it the currency
// right after the copy is placed, before the panel's first frame.
class BuyCurrencyPanel {
  public:
    virtual ~BuyCurrencyPanel() = default;

    virtual void ShowOffersOf(const std::string& currencyId) = 0;
};

}  // namespace altar
