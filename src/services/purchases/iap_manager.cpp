/*
 * Turns store purchases into currency grants, each delivery that carries a transaction id being
 * recorded in the ledger. At start the settings' products go to the store, whose handles arrive
 * through OnInitialized; BuyProduct then notes the product id and callback and starts the
 * purchase, and the store answers through ProcessPurchase or OnPurchaseFailed. ProcessPurchase
 * lets the callback grant the purchase in progress and passes others to grantDelivered, which adds
 * the pack itself. The store handles are static and shared, while the ledger belongs to one
 * manager and must exist before any purchase is processed.
 */
#include "services/purchases/iap_manager.h"

#include "platform/storage/data_folder.h"
#include "platform/world/world.h"
#include "services/currency/currency_manager.h"
#include "services/purchases/purchase_ledger.h"
#include "services/toast/toast.h"

namespace altar {

Handle<IAPManager> IAPManager::instance;
StoreController* IAPManager::m_StoreController = nullptr;
StoreExtensionProvider* IAPManager::m_StoreExtensionProvider = nullptr;

namespace {
constexpr const char* kNotActive = "IAPManager not active";
constexpr float kToastSeconds = 2;

// Gate for the static calls: the instance must be alive, belong to the caller's world and have
// isActive set. The instance is set in onStart, so a call made before that logs the error and gets
// nullptr.
IAPManager* activeManager(World& world) {
    IAPManager* m = IAPManager::instance.get();
    if (m == nullptr || &m->world() != &world || !m->isActive) {
        world.log().error(kNotActive);
        return nullptr;
    }
    return m;
}
}  // namespace

// Defined here because the header only declares PurchaseLedger, and deleting it through the
// unique_ptr needs the complete type.
IAPManager::IAPManager() = default;
IAPManager::~IAPManager() = default;

void IAPManager::ResetStaticData() {
    m_StoreController = nullptr;
    m_StoreExtensionProvider = nullptr;
}

void IAPManager::onCreate() {
    isActive = true;
    ledger_ = std::make_unique<PurchaseLedger>(world().service<DataFolder>(), log());
    // Before any start step, so nothing else has changed a currency since the crash.
    if (CurrencyManager::instance.get() != nullptr) {
        // Needs the currency manager for both the comparison and the grant; without one the entry
        // stays in the ledger for onStart.
        finishGrantUnderWay();
    }
}

void IAPManager::onStart() {
    instance = this;
    // Usually empty after onCreate has finished the grant. If that Finish could not be saved, the
    // entry is still here, but the quantity has moved on from the noted one, so the second pass
    // adds nothing.
    if (ledger_->UnderWay()) {
        finishGrantUnderWay();  // no currency manager was there at creation
    }
    Retention* settings = Retention::of(*this, retention);
    if (settings == nullptr) {
        log().error("IAPManager has no settings holder: no products");
        return;
    }
    // Kept so that packOf finds the holder without searching again.
    retention = settings;
    // With the shared handles already set, the store is not configured again and store_ stays
    // null, so this manager's onDestroy leaves those handles alone.
    if (settings->IAP_Ids.empty() || IsInitialized()) {
        return;
    }
    store_ = world().service<Store>();
    if (store_ == nullptr) {
        log().error("IAPManager finds no store on this platform");
        return;
    }
    StoreConfiguration configuration;
    for (const IAP_Info& info : settings->IAP_Ids) {
        warnIfSharedByOffers(*settings, info.productId);
        configuration.AddProduct(
            info.productId, info.consumable ? ProductType::Consumable : ProductType::NonConsumable);
    }
    store_->Initialize(*this, configuration);
}

void IAPManager::onDestroy() {
    // Only the manager that took the store for itself detaches from it and clears the shared
    // handles.
    if (store_ != nullptr) {
        store_->Forget(*this);
        store_ = nullptr;
        // The handles are the store's answer to this manager; nobody may use them after it.
        ResetStaticData();
    }
}

bool IAPManager::IsInitialized() {
    return m_StoreController != nullptr && m_StoreExtensionProvider != nullptr;
}

void IAPManager::BuyProduct(World& world, const std::string& productId,
                            OnPurchaseCallback callback) {
    IAPManager* m = activeManager(world);
    if (m == nullptr) {
        return;
    }
    // Both are set before InitiatePurchase because ProcessPurchase compares the id and calls the
    // callback, and the store might answer from within that call. They also replace the previous
    // pair when the checks below end the call early.
    m->currentBuyProductId = productId;
    m->OnPurchase = std::move(callback);
    if (!IsInitialized()) {
        world.log().info("BuyProductID FAIL. Not initialized.");
        return;
    }
    const Product* product = m_StoreController->WithID(productId);
    if (product == nullptr || !product->availableToPurchase) {
        world.log().info(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available "
            "for purchase");
        return;
    }
    world.log().info("Purchasing product asychronously: '" + product->id + "'");
    m_StoreController->InitiatePurchase(*product);
}

void IAPManager::BuyProduct(const std::string& productId, std::function<void(bool)> onPurchase) {
    BuyProduct(world(), productId, std::move(onPurchase));
}

// Gives an empty string without an active manager or for an unknown product, and "0" while the
// store is not initialised.
std::string IAPManager::LocalizedPrice(World& world, const std::string& productId) {
    if (activeManager(world) == nullptr) {
        return {};
    }
    if (!IsInitialized()) {
        return "0";
    }
    const Product* product = m_StoreController->WithID(productId);
    if (product == nullptr) {
        world.log().warning("The store has no product " + productId);
        return {};
    }
    world.log().info(product->localizedPriceString);
    return product->localizedPriceString;
}

std::string IAPManager::LocalizedPrice(const std::string& productId) {
    return LocalizedPrice(world(), productId);
}

void IAPManager::OnInitialized(StoreController& controller, StoreExtensionProvider& extensions) {
    m_StoreController = &controller;
    m_StoreExtensionProvider = &extensions;
}

void IAPManager::OnInitializeFailed(InitializationFailureReason reason) {
    log().info("OnInitializeFailed InitializationFailureReason:" + std::string(reasonName(reason)));
    // Runs a copy, since the callback may call BuyProduct and so assign OnPurchase while it is
    // still running. An empty callback tests false and is skipped.
    if (OnPurchaseCallback call = OnPurchase) {
        call(false);
    }
}

void IAPManager::OnInitializeFailed(InitializationFailureReason, const std::string&) {
    if (OnPurchaseCallback call = OnPurchase) {
        call(false);
    }
}

void IAPManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    log().info("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificID +
               "', PurchaseFailureReason: " + std::string(reasonName(reason)));
    if (OnPurchaseCallback call = OnPurchase) {
        call(false);
    }
}

// Gives no pack when there is no settings holder or no offer matches. The holder is looked up here
// when the handle is still empty, as it can be when onCreate finishes an interrupted grant before
// onStart has filled it.
std::optional<IAPManager::Pack> IAPManager::packOf(const std::string& productId) const {
    const Retention* settings = retention.get();
    if (settings == nullptr) {
        settings = Retention::of(*this, retention);
    }
    if (settings == nullptr) {
        return std::nullopt;
    }
    for (const IGCurrency& c : settings->currency.currencies) {
        // Currencies flagged iap are passed over, here and in warnIfSharedByOffers, so both look
        // at the same offers.
        if (c.iap) {
            continue;
        }
        for (const BuyPackage& p : c.packages) {
            if (p.currencySpendId == productId) {
                return Pack{c.id, p.currencyBuyQuantity};
            }
        }
    }
    return std::nullopt;
}

// A delivery outside a purchase grants the first offer paid with its product; a product that
// pays for more than one offer would grant the wrong one for the others.
void IAPManager::warnIfSharedByOffers(const Retention& settings, const std::string& productId) {
    int offers = 0;
    for (const IGCurrency& c : settings.currency.currencies) {
        for (const BuyPackage& p : c.packages) {
            // The conditional takes the whole && expression as its test: a matching package of a
            // currency not flagged iap adds 1, any other adds 0. Two matches give 2 and a warning,
            // one match stays silent.
            offers += !c.iap && p.currencySpendId == productId ? 1 : 0;
        }
    }
    if (offers > 1) {
        log().warning("The product " + productId + " pays for " + std::to_string(offers) +
                      " offers; a purchase delivered outside the buy panel grants the first");
    }
}

// Must run before the currency changes, because the quantity read here is what a later start
// compares against. Without a pack the currency stays empty, which tells finishGrantUnderWay to
// skip that comparison.
bool IAPManager::beginGrant(const Product& purchased, const std::optional<Pack>& pack) {
    PurchaseLedger::Grant grant{purchased.transactionID, purchased.id, {}, 0};
    if (pack) {
        grant.currency = pack->currency;
        grant.before = CurrencyManager::GetCurrencyDetails(world(), pack->currency).quantity;
    }
    if (!ledger_->Begin(grant)) {
        log().error("The purchase " + purchased.transactionID + " of " + purchased.id +
                    " cannot be recorded; the store keeps it for the next start");
        return false;
    }
    return true;
}

PurchaseProcessingResult IAPManager::ProcessPurchase(const Product& purchased) {
    if (!OnPurchase) {
        log().info("OnPurchase = null");
    }
    const std::string& transaction = purchased.transactionID;
    // Checked before anything else, so a repeated delivery is answered Complete without running
    // the callback or adding a pack. An empty id cannot tell two purchases apart and is never
    // looked up.
    if (!transaction.empty() && ledger_->Granted(transaction)) {
        log().info("Purchase " + transaction + " of " + purchased.id + " is already granted");
        return PurchaseProcessingResult::Complete;
    }
    if (purchased.id != currentBuyProductId || !OnPurchase) {
        return grantDelivered(purchased);
    }
    log().info("Purchase Successfull " + purchased.id);
    // Without an id there is nothing to record, so the callback runs outside the ledger steps.
    if (transaction.empty()) {
        OnPurchaseCallback call = OnPurchase;
        call(true);
        return PurchaseProcessingResult::Complete;
    }
    // When the record is refused the buyer is told false and the store gets Pending, so no
    // currency changes without a note of it on the disk.
    if (!beginGrant(purchased, packOf(purchased.id))) {
        OnPurchaseCallback call = OnPurchase;
        call(false);
        return PurchaseProcessingResult::Pending;
    }
    OnPurchaseCallback call = OnPurchase;  // the callback may start another purchase
    call(true);
    // Not recorded as granted: the store delivers it again, and the start before that
    // finds the grant landed.
    return ledger_->Finish(transaction) ? PurchaseProcessingResult::Complete
                                        : PurchaseProcessingResult::Pending;
}

PurchaseProcessingResult IAPManager::grantDelivered(const Product& purchased) {
    const std::optional<Pack> pack = packOf(purchased.id);
    const std::string& transaction = purchased.transactionID;
    if (!pack) {
        log().warning("No offer is paid with the product " + purchased.id + "; " + transaction +
                      " grants nothing");
        // Recorded although nothing is added, so that a further delivery stops at the check in
        // ProcessPurchase. The answer is Complete whether or not this write succeeds.
        if (!transaction.empty()) {
            ledger_->Finish(transaction);
        }
        return PurchaseProcessingResult::Complete;
    }
    if (!transaction.empty() && !beginGrant(purchased, pack)) {
        return PurchaseProcessingResult::Pending;
    }
    // Stands between Begin and Finish: moved before Begin, the noted quantity would already
    // include the pack, and a start after a crash would add it again.
    CurrencyManager::AddQuantity(world(), pack->currency, pack->quantity);
    log().info("Purchase " + transaction + " of " + purchased.id + " granted outside a purchase");
    const IGCurrency bought = CurrencyManager::GetCurrencyDetails(world(), pack->currency);
    if (bought && Toast::instance.get() != nullptr) {
        Toast::Show(world(), bought.name + " Bought", kToastSeconds);
    }
    if (transaction.empty()) {
        return PurchaseProcessingResult::Complete;
    }
    return ledger_->Finish(transaction) ? PurchaseProcessingResult::Complete
                                        : PurchaseProcessingResult::Pending;
}

void IAPManager::finishGrantUnderWay() {
    // A copy, not a reference: Finish clears the ledger's own entry and still reads the
    // transaction afterwards if its save fails.
    const std::optional<PurchaseLedger::Grant> grant = ledger_->UnderWay();
    if (!grant) {
        return;
    }
    if (!grant->currency.empty()) {
        const IGCurrency now = CurrencyManager::GetCurrencyDetails(world(), grant->currency);
        const std::optional<Pack> pack = packOf(grant->product);
        // With 100 noted and a pack of 50, a quantity of 100 means the pack is missing and is
        // added, giving 150; a quantity of 150 means it landed, and only Finish remains.
        if (now && now.quantity == grant->before && pack) {
            // The crash came before the quantity changed: the grant is made now.
            CurrencyManager::AddQuantity(world(), pack->currency, pack->quantity);
            log().info("Purchase " + grant->transaction + " of " + grant->product +
                       " granted after an interrupted run");
        }
    }
    ledger_->Finish(grant->transaction);
}

}  // namespace altar
