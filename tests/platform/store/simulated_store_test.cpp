/*
 * Drives a simulated in-app store through whole game runs and checks what its listener hears. A
 * request only queues work: Initialize and InitiatePurchase return at once, and the answers arrive
 * while the world is stepped, so tests step frames before they look. Runs built on the same temp
 * folder share a ledger file, which carries unfinished charges, owned products and the transaction
 * counter from one run to the next. Ids such as "sim-2" therefore tell a new purchase from a
 * repeated delivery.
 */
#include "platform/store/simulated_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/storage/data_folder.h"
#include "platform/world/world.h"
#include "support/temp_folder.h"

namespace altar::testing {
namespace {

// Writes down everything the store tells it and answers purchases as told.
struct Heard : StoreListener {
    bool initialized = false;
    std::vector<InitializationFailureReason> initFailures;
    std::vector<std::pair<std::string, std::string>> purchases;  // product, transaction
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
    // Returned for each delivery. Set it to Pending before the frames are stepped to leave a
    // charge unfinished in the ledger; Complete settles it.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    // Borrowed from the store and null until initialization succeeds.
    StoreController* controller = nullptr;
    StoreExtensionProvider* extensions = nullptr;

    void OnInitialized(StoreController& c, StoreExtensionProvider& e) override {
        initialized = true;
        controller = &c;
        extensions = &e;
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        initFailures.push_back(reason);
    }
    // Both overloads add to the same list, so a store that called the two for one failure would
    // show up as two entries.
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        initFailures.push_back(reason);
    }
    PurchaseProcessingResult ProcessPurchase(const Product& p) override {
        purchases.emplace_back(p.id, p.transactionID);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason reason) override {
        failures.emplace_back(p.id, reason);
    }
};

// Matches part of a line, so tests can look for the telling words without fixing the whole
// message.
bool logHas(const Log& log, std::string_view part) {
    for (const auto& line : log.captured()) {
        if (line.text.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// One product of each kind that matters here: "gems" can be bought again and again, while "vip" is
// owned once bought and can be restored.
StoreConfiguration catalogue() {
    StoreConfiguration c;
    c.AddProduct("gems", ProductType::Consumable).AddProduct("vip", ProductType::NonConsumable);
    return c;
}

// One run of the game over a data folder that outlives it.
struct StoreRun {
    // The order of the members matters: the folder needs the world's log, and the store needs both
    // the world and the folder. The store is a reference because the world holds it as a service.
    World world;
    DataFolder folder;
    SimulatedStore& store;
    Heard heard;

    StoreRun(const std::filesystem::path& root, SimulatedStore::Settings settings = {})
        : folder(quiet(world).log(), root),
          store(world.addService<SimulatedStore>(world, &folder, std::move(settings))) {}
    // Returns its argument so that the console can be silenced inside the initializer list, before
    // the folder is given the log.
    static World& quiet(World& w) {
        w.log().setConsole(false);
        return w;
    }
    void start() {
        // Five frames cover the default latency, so after start() the products are listed and
        // deliveries left over from an earlier run have been heard.
        store.Initialize(heard, catalogue());
        run(5);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Latency is counted in frames, so the step of 0.02 seconds does not influence when
            // answers arrive.
            world.step(0.02f);
        }
    }
    // Call start() first: until initialization has succeeded WithID gives null. The answer comes
    // later, so follow this with run().
    void buy(const std::string& id) {
        const Product* p = store.WithID(id);
        ASSERT_NE(p, nullptr);
        store.InitiatePurchase(*p);
    }
};

SimulatedStore::Settings withOutcome(const std::string& product, SimulatedStore::Outcome o) {
    SimulatedStore::Settings s;
    // The index operator creates the product's entry with default settings; products not named
    // here keep the defaults.
    s.products[product].outcome = o;
    return s;
}

TEST(SimulatedStore, AnswersComeOnTheMainThreadAfterTheLatency) {
    TempFolder dir;
    SimulatedStore::Settings s;
    s.latencyFrames = 4;
    StoreRun run(dir.path(), s);
    // Calls Initialize directly because start() would step 5 frames and pass the moment under
    // test. With a latency of 4, nothing is heard after 3 frames and the answer comes in the 4th.
    run.store.Initialize(run.heard, catalogue());
    run.run(3);
    EXPECT_FALSE(run.heard.initialized);
    run.run(1);
    ASSERT_TRUE(run.heard.initialized);
    EXPECT_EQ(run.heard.controller, &run.store);

    run.buy("gems");
    // The same count applies to purchases, starting from the request and not from initialization.
    run.run(3);
    EXPECT_TRUE(run.heard.purchases.empty());
    run.run(1);
    EXPECT_EQ(run.heard.purchases,
              (std::vector<std::pair<std::string, std::string>>{{"gems", "sim-1"}}));
}

TEST(SimulatedStore, EachOutcomeReachesTheListenerAsAStoreWouldTellIt) {
    using O = SimulatedStore::Outcome;
    // A pending purchase is neither delivered nor failed, so both expectations are needed to tell
    // it from a success or a cancel.
    struct Case {
        O outcome;
        bool delivered;
        std::optional<PurchaseFailureReason> failure;
    };
    const Case cases[] = {
        {O::Success, true, std::nullopt},
        {O::Cancel, false, PurchaseFailureReason::UserCancelled},
        {O::Failure, false, PurchaseFailureReason::PaymentDeclined},
        {O::Pending, false, std::nullopt},
    };
    for (const Case& c : cases) {
        // Names the failing case by the number of its outcome, as all of them share the same
        // checks.
        SCOPED_TRACE(static_cast<int>(c.outcome));
        TempFolder dir;
        StoreRun run(dir.path(), withOutcome("gems", c.outcome));
        run.start();
        run.buy("gems");
        run.run(5);
        EXPECT_EQ(run.heard.purchases.size(), c.delivered ? 1u : 0u);
        if (c.failure) {
            ASSERT_EQ(run.heard.failures.size(), 1u);
            EXPECT_EQ(run.heard.failures[0].second, *c.failure);
        } else {
            EXPECT_TRUE(run.heard.failures.empty());
        }
    }
}

TEST(SimulatedStore, AnUnavailableProductIsListedButCannotBeBought) {
    TempFolder dir;
    SimulatedStore::Settings s = withOutcome("gems", SimulatedStore::Outcome::Unavailable);
    s.products["vip"].price = "4,99 €";
    StoreRun run(dir.path(), s);
    run.start();
    // An unavailable product must still be found, unlike an unknown id, for which WithID gives
    // null.
    ASSERT_NE(run.store.WithID("gems"), nullptr);
    EXPECT_FALSE(run.store.WithID("gems")->availableToPurchase);
    EXPECT_TRUE(run.store.WithID("vip")->availableToPurchase);
    EXPECT_EQ(run.store.WithID("vip")->localizedPriceString, "4,99 €");
    EXPECT_EQ(run.store.WithID("vip")->storeSpecificID, "sim.vip");
    EXPECT_EQ(run.store.WithID("nothing"), nullptr);

    // Steering during the run changes the listed product at once.
    ASSERT_TRUE(run.store.Steer("outcome:gems", "success", nullptr));
    // No frame is stepped after the steering, so the change cannot be waiting for the latency.
    EXPECT_TRUE(run.store.WithID("gems")->availableToPurchase);
}

TEST(SimulatedStore, AFailedInitialisationNamesItsReason) {
    using M = SimulatedStore::InitMode;
    const std::pair<M, InitializationFailureReason> cases[] = {
        {M::Unavailable, InitializationFailureReason::PurchasingUnavailable},
        {M::NoProducts, InitializationFailureReason::NoProductsAvailable},
        {M::AppNotKnown, InitializationFailureReason::AppNotKnown},
    };
    for (const auto& [mode, reason] : cases) {
        TempFolder dir;
        SimulatedStore::Settings s;
        s.init = mode;
        StoreRun run(dir.path(), s);
        run.start();
        EXPECT_FALSE(run.heard.initialized);
        // Comparing the whole list requires exactly one report as well as the right reason.
        EXPECT_EQ(run.heard.initFailures, std::vector<InitializationFailureReason>{reason});
        EXPECT_EQ(run.store.WithID("gems"), nullptr);
    }
}

TEST(SimulatedStore, AChargeNotAnsweredCompleteIsDeliveredAgainAtTheNextStart) {
    TempFolder dir;
    {
        StoreRun first(dir.path());
        first.start();
        // Set after start() and before the purchase, so it governs the answer to this one charge.
        first.heard.answer = PurchaseProcessingResult::Pending;
        first.buy("gems");
        first.run(5);
        ASSERT_EQ(first.heard.purchases.size(), 1u);
    }
    StoreRun second(dir.path());
    second.start();
    // The same id as in the first run marks this as a repeat of one charge, not a second purchase.
    // This listener answers Complete by default, which settles it.
    EXPECT_EQ(second.heard.purchases,
              (std::vector<std::pair<std::string, std::string>>{{"gems", "sim-1"}}));
    // Answered now: the third run hears nothing, and new purchases get new ids.
    StoreRun third(dir.path());
    third.start();
    EXPECT_TRUE(third.heard.purchases.empty());
    third.buy("gems");
    third.run(5);
    // The counter continues across runs: "sim-1" was used in the first, the redelivery took no new
    // id, so this purchase is "sim-2".
    EXPECT_EQ(third.heard.purchases,
              (std::vector<std::pair<std::string, std::string>>{{"gems", "sim-2"}}));
}

TEST(SimulatedStore, AChargeMadeWhileTheGameWasGoneIsDeliveredAtTheNextStart) {
    TempFolder dir;
    {
        StoreRun first(dir.path());
        first.start();
        first.buy("gems");
        // Removes the listener while the purchase is still under way. The following frames
        // complete the charge with nobody to hear it, so it has to wait in the ledger.
        first.store.Forget(first.heard);  // the game dies before the answer
        first.run(5);
        EXPECT_TRUE(first.heard.purchases.empty());
    }
    StoreRun second(dir.path());
    second.start();
    EXPECT_EQ(second.heard.purchases.size(), 1u);
}

TEST(SimulatedStore, APendingPurchaseIsChargedOnApprovalOrAtTheNextStart) {
    TempFolder dir;
    {
        StoreRun first(dir.path(), withOutcome("gems", SimulatedStore::Outcome::Pending));
        first.start();
        // Two purchases of the same product may wait at once; they are kept as separate entries.
        first.buy("gems");
        first.buy("gems");
        first.run(5);
        ASSERT_EQ(first.store.pending().size(), 2u);
        // One approval names the product, not a transaction, and charges both waiting purchases: 2
        // pending become 2 deliveries.
        ASSERT_TRUE(first.store.Steer("approve", "gems", nullptr));
        first.run(5);
        EXPECT_EQ(first.heard.purchases.size(), 2u);
        first.buy("gems");  // this one is still waiting when the game closes
        first.run(5);
    }
    // Created without the pending outcome. The first two charges were answered Complete, so only
    // the third, "sim-3", is left to deliver, and starting the game counts as its approval.
    StoreRun second(dir.path());
    second.start();
    EXPECT_EQ(second.heard.purchases,
              (std::vector<std::pair<std::string, std::string>>{{"gems", "sim-3"}}));
    EXPECT_TRUE(second.store.pending().empty());
}

TEST(SimulatedStore, RestoringDeliversOwnedNonConsumablesOnly) {
    TempFolder dir;
    {
        StoreRun first(dir.path());
        first.start();
        first.buy("vip");
        first.buy("gems");
        first.run(5);
    }
    StoreRun second(dir.path());
    second.start();
    // Both purchases were settled in the first run, so a plain start repeats nothing; owned
    // products come back only on request.
    EXPECT_TRUE(second.heard.purchases.empty());
    ASSERT_TRUE(second.store.Steer("restore", "now", nullptr));
    second.run(5);
    // "gems" is consumable and therefore not restored, although it was bought in the same run.
    // "vip" keeps its first id.
    EXPECT_EQ(second.heard.purchases,
              (std::vector<std::pair<std::string, std::string>>{{"vip", "sim-1"}}));
    // A repeated delivery carries the transaction id of the purchase it repeats.
    ASSERT_TRUE(second.store.Steer("redeliver", "last", nullptr));
    second.run(5);
    // "last" means the latest purchase made, "sim-2" from the first run, and not the latest
    // delivery, which was the restored "vip".
    EXPECT_EQ(second.heard.purchases.back(),
              (std::pair<std::string, std::string>{"gems", "sim-2"}));
}

TEST(SimulatedStore, ADamagedLedgerIsReportedAndKept) {
    TempFolder dir;
    // Well-formed JSON with a wrong type: the product is a number where a name belongs. Parsing
    // alone would not catch it.
    const std::string damaged = R"({"nextTransaction": 3, "unfinished": [{"product": 5}]})";
    {
        // A bare world and folder write the file, because a StoreRun would already create a store
        // on top of it.
        World w;
        w.log().setConsole(false);
        DataFolder folder(w.log(), dir.path());
        ASSERT_TRUE(folder.writeText(SimulatedStore::kLedgerFile, damaged));
    }
    StoreRun run(dir.path());
    // Checked before start(), so the ledger is read and reported when the store is built.
    EXPECT_TRUE(logHas(run.world.log(), "SimulatedStore.txt cannot be read"));
    // The message also names the entry at fault, which lets someone mend the file by hand.
    EXPECT_TRUE(logHas(run.world.log(), "unfinished[0]"));
    run.start();
    run.buy("gems");
    run.run(5);
    EXPECT_EQ(run.heard.purchases.size(), 1u);
    // The purchase above worked, yet the ledger is unchanged byte for byte: after a failed read
    // the store must not write over it, or the player's record would be lost.
    EXPECT_EQ(run.folder.readText(SimulatedStore::kLedgerFile), damaged);
}

TEST(SimulatedStore, SettingsAndSteeringRefuseWhatTheyDoNotKnow) {
    std::string why;
    auto good = SimulatedStore::ReadSettings(
        R"({"latencyFrames": 0, "init": "no-products",
            "products": {"gems": {"price": "$1", "outcome": "pending"}}})",
        &why);
    ASSERT_TRUE(good) << why;
    // Zero is the lowest latency accepted; -1 is refused in the table below.
    EXPECT_EQ(good->latencyFrames, 0);
    EXPECT_EQ(good->init, SimulatedStore::InitMode::NoProducts);
    EXPECT_EQ(good->products.at("gems").outcome, SimulatedStore::Outcome::Pending);
    EXPECT_EQ(good->products.at("gems").price, "$1");

    // Each text is paired with a fragment that the reason must contain, so a refusal for some
    // other cause fails the test. Faults within a product are expected to name that product.
    const std::pair<const char*, const char*> bad[] = {
        {R"([])", "not an object"},
        {R"({"latencyFrames": -1})", "latencyFrames"},
        {R"({"init": "sometimes"})", "init"},
        {R"({"products": {"gems": {"outcome": "maybe"}}})", "products.gems"},
        {R"({"products": {"gems": {"price": 1}}})", "products.gems"},
        {R"({"latencyFrames": )", "parse error"},
    };
    for (const auto& [text, named] : bad) {
        SCOPED_TRACE(text);
        // Cleared each time so that the reason from the case before cannot satisfy the check.
        why.clear();
        EXPECT_FALSE(SimulatedStore::ReadSettings(text, &why));
        EXPECT_NE(why.find(named), std::string::npos) << why;
    }

    TempFolder dir;
    StoreRun run(dir.path());
    // Covers known keys with bad values, an outcome without a product name and an unknown key. A
    // typing mistake must be refused with a reason, not silently ignored.
    const std::pair<const char*, const char*> refused[] = {
        {"latency", "soon"},    {"init", "maybe"},  {"outcome:gems", "perhaps"},
        {"outcome:", "cancel"}, {"colour", "blue"}, {"restore", "later"},
    };
    for (const auto& [key, value] : refused) {
        SCOPED_TRACE(key);
        why.clear();
        EXPECT_FALSE(run.store.Steer(key, value, &why));
        EXPECT_FALSE(why.empty());
    }
}

}  // namespace
}  // namespace altar::testing
