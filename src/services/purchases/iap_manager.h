#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/store/store.h"
#include "services/currency/real_money_store.h"
#include "services/retention.h"

namespace altar {

class PurchaseLedger;
class World;

// The thin layer over the platform's store: configures the settings' products, buys one unit
// of a product for the currency manager and answers the store.
//
// Beyond the purchase in progress, every purchase the store delivers grants its pack (the
// currency offer paid with that product) exactly once: the transaction ids already granted
// are kept in the data folder (PurchaseLedger), so an approval after a restart, a second
// product or a charge whose grant a crash cut short is granted, and a delivery repeated is not.
class IAPManager : public Component, public RealMoneyStore, public StoreListener {
  public:
    using OnPurchaseCallback = std::function<void(bool success)>;

    static Handle<IAPManager> instance;
    // The store's handles while it is initialised; cleared when their manager goes (and so
    // when its world ends).
    static StoreController* m_StoreController;
    static StoreExtensionProvider* m_StoreExtensionProvider;
    static void ResetStaticData();

    bool isActive = false;
    Handle<Retention> retention;
    OnPurchaseCallback OnPurchase;  // the last one given to BuyProduct; kept after use
    std::string currentBuyProductId;

    template <class F>
    static void describe(F& f) {
        f.field("retention", &IAPManager::retention);
    }

    IAPManager();
    ~IAPManager() override;

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

    static void BuyProduct(World& world, const std::string& productId, OnPurchaseCallback callback);
    static std::string LocalizedPrice(World& world, const std::string& productId);
    static bool IsInitialized();

    // The currency manager's way in.
    void BuyProduct(const std::string& productId, std::function<void(bool)> onPurchase) override;
    std::string LocalizedPrice(const std::string& productId) override;

    void OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    void OnInitializeFailed(InitializationFailureReason reason,
                            const std::string& message) override;
    PurchaseProcessingResult ProcessPurchase(const Product& purchased) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

  private:
    struct Pack {
        std::string currency;
        std::int32_t quantity = 0;
    };
    // The offer paid with this product: the first package, in settings order, whose spend
    // currency is the product.
    std::optional<Pack> packOf(const std::string& productId) const;
    void warnIfSharedByOffers(const Retention& settings, const std::string& productId);
    // Grants a delivered purchase that is not the one in progress.
    PurchaseProcessingResult grantDelivered(const Product& purchased);
    // A grant a crash cut short, finished at start.
    void finishGrantUnderWay();
    // The ledger step before a grant; false (logged) when it cannot be recorded.
    bool beginGrant(const Product& purchased, const std::optional<Pack>& pack);

    std::unique_ptr<PurchaseLedger> ledger_;
    Store* store_ = nullptr;  // the world's store, for Forget
};

}  // namespace altar
