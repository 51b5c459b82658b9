#pragma once

#include <functional>
#include <string>

namespace altar {

// The platform store as the currency manager reaches it: the purchases service (a scene
// component) implements this, and the manager finds it in the world when an offer is paid
// with real money. Without one, such offers report "IAPManager not active".
class RealMoneyStore {
  public:
    virtual ~RealMoneyStore() = default;

    // Buys one unit of a product; `onPurchase` gets the store's answer, possibly frames later.
    virtual void BuyProduct(const std::string& productId, std::function<void(bool)> onPurchase) = 0;
    // The store's price text of a product.
    virtual std::string LocalizedPrice(const std::string& productId) = 0;
};

}  // namespace altar
