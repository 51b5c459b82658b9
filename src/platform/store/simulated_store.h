#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store.h"
#include "platform/world/frame_system.h"

namespace altar {

class DataFolder;
class World;

// A store that testers steer, standing in for the platform's real one. Every answer comes on
// the main thread, in the main-thread-work phase `latencyFrames` frames after its request.
//
// Each product has an outcome:
//   success      the purchase is charged and delivered through ProcessPurchase
//   cancel       the player cancels: OnPurchaseFailed with UserCancelled
//   failure      the payment is declined: OnPurchaseFailed with PaymentDeclined
//   pending      charged once approved: nothing is answered until Approve (a script's
//                "sim store approve ID") or the next start, which delivers it
//   unavailable  the product is not available for purchase
// and initialisation may fail ("ok", "unavailable", "no-products", "app-not-known").
//
// Its ledger is a data-folder file, rewritten whole and atomically at every change, so a
// restart finds what a real store would: every purchase has its own transaction id, a charge
// the game has not answered Complete is delivered again at the next initialisation, owned
// non-consumables come back on RestoreTransactions.
class SimulatedStore final : public FrameSystem,
                             public Store,
                             public StoreController,
                             public StoreExtensionProvider {
  public:
    static constexpr const char* kLedgerFile = "SimulatedStore.txt";

    enum class Outcome { Success, Cancel, Failure, Pending, Unavailable };
    enum class InitMode { Ok, Unavailable, NoProducts, AppNotKnown };

    struct ProductSettings {
        std::string price = "$0.99";
        Outcome outcome = Outcome::Success;
    };
    struct Settings {
        std::int32_t latencyFrames = 2;
        InitMode init = InitMode::Ok;
        std::map<std::string, ProductSettings> products;  // products not named: the defaults
    };

    // Settings from JSON text: {"latencyFrames": 2, "init": "ok", "products": {"id":
    // {"price": "$0.99", "outcome": "success"}}}, every member optional. Nullopt with the
    // member at fault in `why`.
    static std::optional<Settings> ReadSettings(std::string_view json, std::string* why);
    static std::optional<Outcome> OutcomeNamed(std::string_view name);
    static std::optional<InitMode> InitModeNamed(std::string_view name);

    // `folder` keeps the ledger; without one nothing outlives the run.
    SimulatedStore(World& world, DataFolder* folder, Settings settings);

    // A script's steering, "KEY VALUE": "latency FRAMES", "init MODE", "outcome:ID OUTCOME",
    // "price:ID TEXT", "approve ID" (delivers the product's pending purchases), "restore now"
    // (RestoreTransactions), "redeliver last" (the last completed purchase delivered again,
    // as stores sometimes do). False with the reason in `why` for anything else.
    bool Steer(std::string_view key, std::string_view value, std::string* why);
    void Approve(std::string_view productId);
    void RedeliverLast();

    void Initialize(StoreListener& listener, const StoreConfiguration& configuration) override;
    void Forget(StoreListener& listener) override;
    const Product* WithID(std::string_view productId) const override;
    void InitiatePurchase(const Product& product) override;
    void RestoreTransactions() override;

    void onMainThreadWork(World& world) override;

    struct Purchase {
        std::string product;
        std::string transaction;
    };
    // The ledger as it stands: charged but not answered Complete, waiting for approval,
    // owned non-consumables, and every purchase answered Complete.
    const std::vector<Purchase>& unfinished() const { return unfinished_; }
    const std::vector<Purchase>& pending() const { return pending_; }
    const std::vector<Purchase>& owned() const { return owned_; }
    const std::vector<Purchase>& completed() const { return completed_; }
    bool initialized() const { return initialized_; }

  private:
    struct Due {
        std::int64_t frame;
        std::function<void()> run;
    };

    const ProductSettings& settingsOf(const std::string& productId) const;
    void refreshProducts();
    void later(std::function<void()> run);
    void deliver(const Purchase& purchase);
    void loadLedger();
    void saveLedger();

    World& world_;
    DataFolder* folder_;
    Settings settings_;
    StoreListener* listener_ = nullptr;
    bool initialized_ = false;
    bool ledgerWritable_ = true;  // false once the stored ledger could not be read
    std::vector<Product> products_;
    std::vector<Due> due_;
    std::int64_t nextTransaction_ = 1;
    std::vector<Purchase> unfinished_;
    std::vector<Purchase> pending_;
    std::vector<Purchase> owned_;
    std::vector<Purchase> completed_;
};

}  // namespace altar
