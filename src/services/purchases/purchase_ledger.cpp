/*
 * Keeps the set of granted transactions and the single grant under way in memory, and mirrors both
 * to one JSON file. The constructor loads the file; Begin and Finish change the memory first, save
 * everything, and put the old state back if the save fails, so a refused step leaves no trace in
 * memory. A file that cannot be understood makes the ledger unusable, and both steps then refuse
 * without writing.
 */
#include "services/purchases/purchase_ledger.h"

#include <limits>

#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/storage/data_folder.h"

namespace altar {

namespace {

constexpr std::size_t kMaxText = 256;

// Refuses a missing member as well as one longer than 256 bytes; an empty string passes, as the
// currency of a grant without a pack is empty.
bool plainText(const std::optional<std::string>& s) {
    return s.has_value() && s->size() <= kMaxText;
}

// Reads the stored ledger into `granted` and `underWay`; false with the reason in `why`.
bool readLedger(const std::string& text, std::set<std::string>& granted,
                std::optional<PurchaseLedger::Grant>& underWay, std::string& why) {
    const std::optional<Json> parsed = parseJson(text, &why);
    if (!parsed) {
        return false;
    }
    const Json& root = *parsed;
    if (!root.is_object()) {
        why = "not an object";
        return false;
    }
    const auto list = root.find("granted");
    if (list == root.end() || !list->is_array()) {
        why = "member \"granted\" is not an array";
        return false;
    }
    // Ids go into the set as they are read, so a bad entry late in the list leaves the earlier
    // ones behind; the constructor clears them.
    for (const Json& id : *list) {
        if (!id.is_string() || id.get<std::string>().size() > kMaxText) {
            why = "member \"granted\" holds something other than a transaction id";
            return false;
        }
        granted.insert(id.get<std::string>());
    }
    const auto g = root.find("granting");
    // A missing member counts like null: no grant was under way.
    if (g == root.end() || g->is_null()) {
        return true;
    }
    auto transaction = stringMember(*g, "transaction", &why);
    auto product = stringMember(*g, "product", &why);
    auto currency = stringMember(*g, "currency", &why);
    auto before = intMember(*g, "before", &why);
    // The bounds make the cast to 32 bits below lossless.
    if (!plainText(transaction) || !plainText(product) || !plainText(currency) || !before ||
        *before < 0 || *before > std::numeric_limits<std::int32_t>::max()) {
        // The reason is still empty when the members were all read but one is too long or outside
        // the bounds.
        why = "member \"granting\": " + (why.empty() ? std::string("out of range") : why);
        return false;
    }
    underWay = PurchaseLedger::Grant{*transaction, *product, *currency,
                                     static_cast<std::int32_t>(*before)};
    return true;
}

}  // namespace

PurchaseLedger::PurchaseLedger(DataFolder* folder, Log& log) : folder_(folder), log_(log) {
    // Without a folder the ledger stays usable and starts empty.
    if (folder_ == nullptr) {
        return;
    }
    const auto text = folder_->readText(kFile);
    if (!text) {
        return;  // nothing granted yet (an unreadable file is logged by the folder)
    }
    std::string why;
    if (!readLedger(*text, granted_, underWay_, why)) {
        usable_ = false;
        granted_.clear();
        underWay_.reset();
        std::string line = kFile;
        line += " cannot be read (";
        line += why;
        line += "); no purchase is granted until it is mended";
        log_.error(line);
    }
}

bool PurchaseLedger::Granted(const std::string& transaction) const {
    return granted_.count(transaction) > 0;
}

bool PurchaseLedger::Begin(Grant grant) {
    if (!usable_) {
        return false;
    }
    // Kept for the way back: after a failed save, UnderWay must again show what it showed before
    // the call.
    const std::optional<Grant> was = underWay_;
    underWay_ = std::move(grant);
    if (!save()) {
        underWay_ = was;
        return false;
    }
    return true;
}

bool PurchaseLedger::Finish(const std::string& transaction) {
    if (!usable_) {
        return false;
    }
    const std::optional<Grant> was = underWay_;
    // Remembers whether the id is new, so that a failed save removes only what this call inserted
    // and not an id granted earlier.
    const bool added = granted_.insert(transaction).second;
    // Finishing another transaction leaves the grant under way in place.
    if (underWay_ && underWay_->transaction == transaction) {
        underWay_.reset();
    }
    if (!save()) {
        if (added) {
            granted_.erase(transaction);
        }
        underWay_ = was;
        return false;
    }
    return true;
}

bool PurchaseLedger::save() {
    // Counts as saved, so Begin and Finish succeed in memory alone.
    if (folder_ == nullptr) {
        return true;
    }
    Json granted = Json::array();
    for (const std::string& id : granted_) {
        granted.push_back(id);
    }
    Json root{{"granted", granted}};
    if (underWay_) {
        root["granting"] = Json{{"transaction", underWay_->transaction},
                                {"product", underWay_->product},
                                {"currency", underWay_->currency},
                                {"before", underWay_->before}};
    } else {
        root["granting"] = nullptr;
    }
    if (!folder_->writeText(kFile, dumpJson(root, 1) + "\n")) {
        std::string line = "Cannot record the granted purchases in ";
        line += kFile;
        log_.error(line);
        return false;
    }
    return true;
}

}  // namespace altar
