#pragma once

#include <string>
#include <string_view>

#include "platform/store/product.h"

namespace altar {

// What the game holds once the store is initialised: product look-ups and purchases.
class StoreController {
  public:
    virtual ~StoreController() = default;

    // The configured product of that id, or nullptr.
    virtual const Product* WithID(std::string_view productId) const = 0;
    // Starts buying one unit; the listener hears the outcome in a later frame.
    virtual void InitiatePurchase(const Product& product) = 0;
};

// The store's platform-specific extras the game uses: restoring owned products.
class StoreExtensionProvider {
  public:
    virtual ~StoreExtensionProvider() = default;

    // Delivers every owned non-consumable again through ProcessPurchase.
    virtual void RestoreTransactions() = 0;
};

// What the store tells the game, always on the main thread.
class StoreListener {
  public:
    virtual ~StoreListener() = default;

    virtual void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::string& message) = 0;
    // A purchase the store has charged: the one just bought, one approved later, or one the
    // game never answered Complete for (delivered again at the next initialisation).
    virtual PurchaseProcessingResult ProcessPurchase(const Product& purchased) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The platform's store. A listener is held until Forget: one whose owner dies calls it first.
class Store {
  public:
    virtual ~Store() = default;

    virtual void Initialize(StoreListener& listener, const StoreConfiguration& configuration) = 0;
    virtual void Forget(StoreListener& listener) = 0;
};

}  // namespace altar
