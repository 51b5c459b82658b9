/*
 * Plays the part of a shop: it answers a listener's requests some frames later, with outcomes
 * taken from settings that can be changed while running. Requests queue a callback through later,
 * and onMainThreadWork runs the callbacks that have fallen due. A purchase moves through the
 * ledger's lists, from pending_ if it needs approval to unfinished_ once charged, then to
 * completed_, and also owned_ for a non-consumable, when the listener answers Complete. The ledger
 * is loaded at construction and saved after each such move, so an unfinished purchase is delivered
 * again after the next successful initialisation.
 */
#include "platform/store/simulated_store.h"

#include <algorithm>

#include "platform/json/json.h"
#include "platform/storage/data_folder.h"
#include "platform/text/number_format.h"
#include "platform/world/world.h"

namespace altar {

namespace {

// Texts in the settings and the ledger beyond this are typing errors or damage.
constexpr std::size_t kMaxText = 256;
// ReadSettings and Steer share this limit; both accept 0 and the limit itself.
constexpr std::int32_t kMaxLatencyFrames = 100000;

// These spellings are also the ones OutcomeNamed accepts, so changing one changes what the
// settings and Steer understand.
const char* outcomeName(SimulatedStore::Outcome outcome) {
    switch (outcome) {
        case SimulatedStore::Outcome::Success:
            return "success";
        case SimulatedStore::Outcome::Cancel:
            return "cancel";
        case SimulatedStore::Outcome::Failure:
            return "failure";
        case SimulatedStore::Outcome::Pending:
            return "pending";
        case SimulatedStore::Outcome::Unavailable:
            return "unavailable";
    }
    return "success";
}

Json purchasesJson(const std::vector<SimulatedStore::Purchase>& list) {
    Json out = Json::array();
    for (const auto& p : list) {
        out.push_back(Json{{"product", p.product}, {"transaction", p.transaction}});
    }
    return out;
}

// A ledger list; nullopt with the member at fault in `why`.
std::optional<std::vector<SimulatedStore::Purchase>> readPurchases(const Json& ledger,
                                                                   const char* key,
                                                                   std::string* why) {
    std::vector<SimulatedStore::Purchase> out;
    // A missing list counts as empty, not as damage; only a member that is present and malformed
    // makes the ledger unreadable.
    if (!ledger.contains(key)) {
        return out;
    }
    const Json& list = ledger[key];
    if (!list.is_array()) {
        *why = std::string("member \"") + key + "\" is not an array";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::string error;
        auto product = stringMember(list[i], "product", &error);
        // The transaction is read only once the product was, so the error reported is that of the
        // first bad member.
        auto transaction = product ? stringMember(list[i], "transaction", &error) : std::nullopt;
        if (!product || !transaction || product->size() > kMaxText ||
            transaction->size() > kMaxText) {
            *why = std::string(key) + "[" + std::to_string(i) +
                   "]: " + (error.empty() ? std::string("text too long") : error);
            return std::nullopt;
        }
        out.push_back({*product, *transaction});
    }
    return out;
}

}  // namespace

std::optional<SimulatedStore::Outcome> SimulatedStore::OutcomeNamed(std::string_view name) {
    // A new outcome must be added to this list as well as to outcomeName, or its name will not be
    // recognised.
    for (Outcome o : {Outcome::Success, Outcome::Cancel, Outcome::Failure, Outcome::Pending,
                      Outcome::Unavailable}) {
        if (name == outcomeName(o)) {
            return o;
        }
    }
    return std::nullopt;
}

std::optional<SimulatedStore::InitMode> SimulatedStore::InitModeNamed(std::string_view name) {
    if (name == "ok") {
        return InitMode::Ok;
    }
    if (name == "unavailable") {
        return InitMode::Unavailable;
    }
    if (name == "no-products") {
        return InitMode::NoProducts;
    }
    if (name == "app-not-known") {
        return InitMode::AppNotKnown;
    }
    return std::nullopt;
}

std::optional<SimulatedStore::Settings> SimulatedStore::ReadSettings(std::string_view json,
                                                                     std::string* why) {
    std::string local;
    // Messages go through this reference, so the rest of the function need not care whether the
    // caller passed a null why.
    std::string& error = why != nullptr ? *why : local;
    auto root = parseJson(json, &error);
    if (!root) {
        return std::nullopt;
    }
    if (!root->is_object()) {
        error = "the settings are not an object";
        return std::nullopt;
    }
    // Members that are absent keep their defaults. The values gather in a local object and the
    // first fault returns nullopt, so a caller never gets half-read settings.
    Settings s;
    if (root->contains("latencyFrames")) {
        auto frames = intMember(*root, "latencyFrames", &error);
        if (!frames || *frames < 0 || *frames > kMaxLatencyFrames) {
            // A number that was read but lies outside the range gets its own message; otherwise
            // the text already in error is kept.
            error = frames ? "member \"latencyFrames\" is out of range" : error;
            return std::nullopt;
        }
        s.latencyFrames = static_cast<std::int32_t>(*frames);
    }
    if (root->contains("init")) {
        auto init = stringMember(*root, "init", &error);
        auto mode = init ? InitModeNamed(*init) : std::nullopt;
        if (!mode) {
            error = init ? "member \"init\" is not ok, unavailable, no-products or app-not-known"
                         : error;
            return std::nullopt;
        }
        s.init = *mode;
    }
    if (root->contains("products")) {
        const Json& products = (*root)["products"];
        if (!products.is_object()) {
            error = "member \"products\" is not an object";
            return std::nullopt;
        }
        for (const auto& [id, entry] : products.items()) {
            ProductSettings p;
            // Prefixes the messages with the entry at fault, as in "products.gems: price too long"
            // for an entry named gems.
            const std::string where = "products." + id;
            if (!entry.is_object() || id.size() > kMaxText) {
                error = where + " is not an object";
                return std::nullopt;
            }
            if (entry.contains("price")) {
                auto price = stringMember(entry, "price", &error);
                if (!price || price->size() > kMaxText) {
                    error = where + ": " + (price ? "price too long" : error);
                    return std::nullopt;
                }
                p.price = *price;
            }
            if (entry.contains("outcome")) {
                auto name = stringMember(entry, "outcome", &error);
                auto outcome = name ? OutcomeNamed(*name) : std::nullopt;
                if (!outcome) {
                    error = where + ": " +
                            (name ? "outcome is not success, cancel, failure, pending or "
                                    "unavailable"
                                  : error);
                    return std::nullopt;
                }
                p.outcome = *outcome;
            }
            s.products[id] = p;
        }
    }
    return s;
}

SimulatedStore::SimulatedStore(World& world, DataFolder* folder, Settings settings)
    : world_(world), folder_(folder), settings_(std::move(settings)) {
    loadLedger();
}

// Looks up without inserting: products without settings share one default object. Steer, by
// contrast, creates an entry when it changes a product.
const SimulatedStore::ProductSettings& SimulatedStore::settingsOf(
    const std::string& productId) const {
    static const ProductSettings defaults;
    auto it = settings_.products.find(productId);
    return it == settings_.products.end() ? defaults : it->second;
}

// A key is a name, or a name and a product split at the first colon: "outcome:gems" gives the name
// "outcome" and the product "gems", while "outcome:" is refused because nothing follows the colon.
// Each branch also checks whether a product may be present, so "latency:gems" falls through to the
// unknown-key error. A refused value leaves the settings as they were.
bool SimulatedStore::Steer(std::string_view key, std::string_view value, std::string* why) {
    std::string local;
    std::string& error = why != nullptr ? *why : local;
    const auto colon = key.find(':');
    const std::string_view name = key.substr(0, colon);
    const std::string product =
        colon == std::string_view::npos ? std::string() : std::string(key.substr(colon + 1));
    if (colon != std::string_view::npos && (product.empty() || product.size() > kMaxText)) {
        error = "store key '" + std::string(key) + "' names no product";
        return false;
    }
    if (name == "latency" && product.empty()) {
        auto frames = parseInt32(value);
        if (!frames || *frames < 0 || *frames > kMaxLatencyFrames) {
            error = "store latency must be a frame count";
            return false;
        }
        settings_.latencyFrames = *frames;
        return true;
    }
    if (name == "init" && product.empty()) {
        auto mode = InitModeNamed(value);
        if (!mode) {
            error = "store init must be ok, unavailable, no-products or app-not-known";
            return false;
        }
        settings_.init = *mode;
        return true;
    }
    if (name == "outcome" && !product.empty()) {
        auto outcome = OutcomeNamed(value);
        if (!outcome) {
            error = "store outcome must be success, cancel, failure, pending or unavailable";
            return false;
        }
        // The index operator creates a missing entry with default values, so setting the outcome
        // leaves the price alone. The refresh then carries the change into products_, which is
        // where InitiatePurchase checks availability.
        settings_.products[product].outcome = *outcome;
        refreshProducts();
        return true;
    }
    if (name == "price" && !product.empty() && value.size() <= kMaxText) {
        settings_.products[product].price = std::string(value);
        refreshProducts();
        return true;
    }
    if (name == "approve" && product.empty()) {
        // The answer is true even when no purchase was waiting; Approve only logs a warning in
        // that case.
        Approve(value);
        return true;
    }
    if (name == "restore" && product.empty() && value == "now") {
        RestoreTransactions();
        return true;
    }
    if (name == "redeliver" && product.empty() && value == "last") {
        RedeliverLast();
        return true;
    }
    error = "unknown store key '" + std::string(key) + "'";
    return false;
}

// Entries are changed in place, so pointers handed out by WithID stay valid and show the new price
// and availability.
void SimulatedStore::refreshProducts() {
    for (Product& p : products_) {
        const ProductSettings& s = settingsOf(p.id);
        p.localizedPriceString = s.price;
        p.availableToPurchase = s.outcome != Outcome::Unavailable;
    }
}

// The wait is at least one frame, so a request is never answered from inside the call that made
// it. At frame 120, a latency of 0 gives frame 121 and a latency of 30 gives frame 150. The frame
// is fixed here; a latency changed later does not move callbacks already queued.
void SimulatedStore::later(std::function<void()> run) {
    due_.push_back({world_.time().frameCount + std::max<std::int32_t>(1, settings_.latencyFrames),
                    std::move(run)});
}

// The mode is captured now, so steering it before the answer comes affects only the next call. The
// listener is kept as a plain pointer and must call Forget before it goes away. In the Ok case the
// product list is rebuilt at once, which ends any pointer WithID gave out earlier.
void SimulatedStore::Initialize(StoreListener& listener, const StoreConfiguration& configuration) {
    listener_ = &listener;
    const InitMode mode = settings_.init;
    if (mode == InitMode::Ok) {
        products_.clear();
        for (const auto& d : configuration.products) {
            Product p;
            p.id = d.id;
            p.storeSpecificID = "sim." + d.id;
            p.type = d.type;
            products_.push_back(p);
        }
        refreshProducts();
    }
    later([this, mode] {
        if (listener_ == nullptr) {
            return;
        }
        switch (mode) {
            case InitMode::Ok:
                break;
            case InitMode::Unavailable:
                listener_->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
                return;
            case InitMode::NoProducts:
                listener_->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
                return;
            case InitMode::AppNotKnown:
                listener_->OnInitializeFailed(InitializationFailureReason::AppNotKnown);
                return;
        }
        // Set before OnInitialized because the listener may buy from inside that call, and
        // InitiatePurchase turns purchases down until this is true.
        initialized_ = true;
        // Approvals that came while the game was away are charged now.
        for (const Purchase& p : pending_) {
            unfinished_.push_back(p);
        }
        pending_.clear();
        // Saved before the listener hears anything, so the ledger already lists these purchases as
        // charged if the process ends during the calls below.
        saveLedger();
        listener_->OnInitialized(*this, *this);
        // Charges the game never answered Complete for come again, in the order they were made.
        const std::vector<Purchase> again = unfinished_;
        // Walks a copy because deliver erases from unfinished_ each purchase answered Complete.
        for (const Purchase& p : again) {
            deliver(p);
        }
    });
}

// Only the current listener can be removed, so an old one leaving late does not disconnect its
// successor. Queued callbacks stay queued and test listener_ when they run.
void SimulatedStore::Forget(StoreListener& listener) {
    if (listener_ == &listener) {
        listener_ = nullptr;
    }
}

const Product* SimulatedStore::WithID(std::string_view productId) const {
    for (const Product& p : products_) {
        if (p.id == productId) {
            return &p;
        }
    }
    return nullptr;
}

// The product is looked up again by id, so the store's own availability counts and not that in the
// caller's copy. Callbacks capture copies of what they need, since both the argument and products_
// may have changed by the time they run. Cancelled, declined and unavailable purchases get no
// transaction and never enter the ledger.
void SimulatedStore::InitiatePurchase(const Product& product) {
    const Product* known = WithID(product.id);
    const std::string id = product.id;
    if (!initialized_ || known == nullptr || !known->availableToPurchase) {
        later([this, id] {
            if (listener_ != nullptr) {
                Product p;
                p.id = id;
                p.storeSpecificID = "sim." + id;
                listener_->OnPurchaseFailed(p, PurchaseFailureReason::ProductUnavailable);
            }
        });
        return;
    }
    const Outcome outcome = settingsOf(id).outcome;
    if (outcome == Outcome::Cancel || outcome == Outcome::Failure) {
        const Product failed = *known;
        later([this, failed, outcome] {
            if (listener_ != nullptr) {
                listener_->OnPurchaseFailed(failed, outcome == Outcome::Cancel
                                                        ? PurchaseFailureReason::UserCancelled
                                                        : PurchaseFailureReason::PaymentDeclined);
            }
        });
        return;
    }
    // Every purchase gets its own transaction id, kept in the ledger before anything is told.
    Purchase made{id, "sim-" + std::to_string(nextTransaction_++)};
    // The counter was advanced above, and both paths below save it with the purchase: with
    // nextTransaction_ at 7 the purchase is "sim-7" and 8 is stored, so the next run does not hand
    // out "sim-7" again.
    if (outcome == Outcome::Pending) {
        pending_.push_back(made);
        saveLedger();
        world_.log().info("Store: purchase of " + id + " waits for approval");
        return;
    }
    // Recorded before the delivery is queued, because the queue lives in memory only. If the
    // process ends in between, the next initialisation finds the purchase here.
    unfinished_.push_back(made);
    saveLedger();
    later([this, made] { deliver(made); });
}

void SimulatedStore::Approve(std::string_view productId) {
    std::vector<Purchase> approved;
    // Purchases of other products move to the front and those of this one to the back, both in
    // their old order. With gems, key, gems waiting, approving gems leaves key and charges the two
    // gems purchases in the order they were made.
    auto rest = std::stable_partition(pending_.begin(), pending_.end(),
                                      [&](const Purchase& p) { return p.product != productId; });
    approved.assign(rest, pending_.end());
    pending_.erase(rest, pending_.end());
    if (approved.empty()) {
        world_.log().warning("Store: no purchase of " + std::string(productId) +
                             " waits for approval");
        return;
    }
    // The approved purchases change lists before the single save, so the stored ledger has each of
    // them in one list. This also works before initialisation, where deliver returns early and the
    // purchase waits in unfinished_.
    unfinished_.insert(unfinished_.end(), approved.begin(), approved.end());
    saveLedger();
    for (const Purchase& p : approved) {
        later([this, p] { deliver(p); });
    }
}

void SimulatedStore::RestoreTransactions() {
    // The list is copied now, so a purchase that becomes owned before the answer is not part of
    // this restore. Deliveries carry the original transactions, which are no longer in
    // unfinished_, so deliver does not record them twice.
    const std::vector<Purchase> owned = owned_;
    later([this, owned] {
        for (const Purchase& p : owned) {
            deliver(p);
        }
    });
}

void SimulatedStore::RedeliverLast() {
    if (completed_.empty()) {
        world_.log().warning("Store: no completed purchase to deliver again");
        return;
    }
    // completed_ is filled from the ledger too, so the last purchase may come from an earlier run.
    // It is copied because the list can grow before the callback runs.
    const Purchase last = completed_.back();
    later([this, last] { deliver(last); });
}

// The one way a purchase reaches the listener, whether new, approved, restored or repeated. Its
// answer decides the bookkeeping: Pending changes nothing, and Complete finishes the purchase if
// it was still unfinished.
void SimulatedStore::deliver(const Purchase& purchase) {
    if (listener_ == nullptr || !initialized_) {
        return;  // stays in the ledger; the next initialisation delivers it again
    }
    Product p;
    if (const Product* known = WithID(purchase.product)) {
        p = *known;
    } else {
        p.id = purchase.product;
        p.storeSpecificID = "sim." + purchase.product;
    }
    p.transactionID = purchase.transaction;
    const PurchaseProcessingResult answer = listener_->ProcessPurchase(p);
    if (answer == PurchaseProcessingResult::Pending) {
        return;
    }
    // Searched only after the listener has answered, since its code may start or approve purchases
    // and so change unfinished_. The match is by transaction because the same product can be in
    // the list several times.
    auto it = std::find_if(unfinished_.begin(), unfinished_.end(), [&](const Purchase& u) {
        return u.transaction == purchase.transaction;
    });
    if (it == unfinished_.end()) {
        return;  // a restored or repeated delivery: already finished
    }
    unfinished_.erase(it);
    completed_.push_back(purchase);
    // Only these purchases are remembered for RestoreTransactions. They are in completed_ as well,
    // so RedeliverLast can pick them too.
    if (p.type == ProductType::NonConsumable) {
        owned_.push_back(purchase);
    }
    saveLedger();
}

void SimulatedStore::onMainThreadWork(World& world) {
    // What falls due now is taken out first: an answer may ask for more.
    std::vector<Due> now;
    std::vector<Due> rest;
    for (Due& d : due_) {
        (d.frame <= world.time().frameCount ? now : rest).push_back(std::move(d));
    }
    // The remaining callbacks go back into due_ before any due one runs. A callback that calls
    // later then appends to due_ while the loop below walks now, and the new entry waits for a
    // later frame. Callbacks due in the same call run in the order they were queued.
    due_ = std::move(rest);
    for (Due& d : now) {
        d.run();
    }
}

void SimulatedStore::loadLedger() {
    if (folder_ == nullptr) {
        return;
    }
    const auto text = folder_->readText(kLedgerFile);
    if (!text) {
        return;  // a new player (or an unreadable file, already logged)
    }
    std::string why;
    auto ledger = parseJson(*text, &why);
    std::optional<std::int64_t> next;
    if (ledger && !ledger->is_object()) {
        why = "not an object";
    } else if (ledger) {
        next = intMember(*ledger, "nextTransaction", &why);
        if (next && *next < 1) {
            next.reset();
            why = "member \"nextTransaction\" is below 1";
        }
    }
    std::optional<std::vector<Purchase>> unfinished, pending, owned, completed;
    // Each list is read only if the one before it succeeded, so completed has a value only when
    // everything was readable, and why describes the first fault. For example, a bad "pending"
    // leaves owned and completed empty and ends in the error below.
    if (next) {
        unfinished = readPurchases(*ledger, "unfinished", &why);
        pending = unfinished ? readPurchases(*ledger, "pending", &why) : std::nullopt;
        owned = pending ? readPurchases(*ledger, "owned", &why) : std::nullopt;
        completed = owned ? readPurchases(*ledger, "completed", &why) : std::nullopt;
    }
    if (!completed) {
        // Kept as it is: a damaged ledger is never overwritten with an empty one.
        ledgerWritable_ = false;
        world_.log().error(std::string("Store: ") + kLedgerFile + " cannot be read (" + why +
                           "); purchases of this run are not kept");
        return;
    }
    // The members are assigned only after the whole ledger was read, so a fault in one list never
    // leaves the store with a mix of loaded and default values.
    nextTransaction_ = *next;
    unfinished_ = std::move(*unfinished);
    pending_ = std::move(*pending);
    owned_ = std::move(*owned);
    completed_ = std::move(*completed);
}

// Writes the complete state each time, so it must be called after all lists touched by one step
// are updated. It does nothing without a folder or after loadLedger found damage.
void SimulatedStore::saveLedger() {
    if (folder_ == nullptr || !ledgerWritable_) {
        return;
    }
    // The member names must match those loadLedger asks for; a list stored under another name
    // would be taken for a missing one and read as empty.
    Json ledger{{"nextTransaction", nextTransaction_},
                {"unfinished", purchasesJson(unfinished_)},
                {"pending", purchasesJson(pending_)},
                {"owned", purchasesJson(owned_)},
                {"completed", purchasesJson(completed_)}};
    folder_->writeText(kLedgerFile, dumpJson(ledger, 1) + "\n");
}

}  // namespace altar
