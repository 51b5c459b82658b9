#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace altar {

// Consumables can be bought again and again (currency packs); a non-consumable is owned once
// bought and comes back when purchases are restored.
enum class ProductType { Consumable, NonConsumable };

// A product as the store knows it. `transactionID` is set on a delivered purchase: every
// purchase has its own, and a re-delivery of the same purchase carries the same one.
struct Product {
    std::string id;               // the game's product id
    std::string storeSpecificID;  // the store's own id for it
    ProductType type = ProductType::Consumable;
    std::string localizedPriceString;
    bool availableToPurchase = false;
    std::string transactionID;
};

// The products the game asks the store to sell, configured before it is initialised.
struct StoreConfiguration {
    struct Definition {
        std::string id;
        ProductType type = ProductType::Consumable;
    };
    std::vector<Definition> products;

    StoreConfiguration& AddProduct(std::string id, ProductType type) {
        products.push_back({std::move(id), type});
        return *this;
    }
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

// The listener's answer to a delivered purchase: Complete tells the store the game has granted
// it (the store forgets it); Pending asks the store to deliver it again later.
enum class PurchaseProcessingResult { Complete, Pending };

// The reasons' names as the log shows them ("PurchasingUnavailable", "UserCancelled").
std::string_view reasonName(InitializationFailureReason reason);
std::string_view reasonName(PurchaseFailureReason reason);

}  // namespace altar
