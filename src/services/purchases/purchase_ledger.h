#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace altar {

class DataFolder;
class Log;

// The transactions whose packs the game has granted, kept in the data folder so that a
// purchase the store delivers again grants nothing, and the one grant under way, so that a
// crash in the middle of it neither loses nor doubles it.
//
// A grant is recorded in two steps around the change of the currency: Begin (the transaction,
// its pack's currency and that currency's quantity before) is on the disk before the quantity
// changes, Finish (the transaction granted, nothing under way) before the store is answered.
// A start that finds a grant under way compares the quantity with the one noted: unchanged,
// the grant never landed and is made again; changed, it landed and is only finished.
// Each step rewrites the whole file atomically. Without a data folder it is kept in memory.
class PurchaseLedger {
  public:
    static constexpr const char* kFile = "GrantedPurchases.txt";

    struct Grant {
        std::string transaction;
        std::string product;
        std::string currency;     // the currency the product's pack adds to
        std::int32_t before = 0;  // its quantity before the grant
    };

    PurchaseLedger(DataFolder* folder, Log& log);

    // False when the stored file cannot be read: it is left as it is and nothing more is
    // written, so every step refuses (the store then delivers again at the next start).
    bool usable() const { return usable_; }
    bool Granted(const std::string& transaction) const;
    const std::optional<Grant>& UnderWay() const { return underWay_; }

    // Each is true once the file on the disk says so.
    bool Begin(Grant grant);
    bool Finish(const std::string& transaction);

  private:
    bool save();

    DataFolder* folder_;
    Log& log_;
    bool usable_ = true;
    std::set<std::string> granted_;
    std::optional<Grant> underWay_;
};

}  // namespace altar
