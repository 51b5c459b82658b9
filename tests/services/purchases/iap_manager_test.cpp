/*
 * Plays gem purchases against a simulated store in a full world and checks that a paid pack raises
 * the quantity once, whatever interrupts it. A test builds a PurchaseRun over a temporary folder,
 * buys through CurrencyManager or IAPManager, steps frames so the store can answer, then reads
 * quantity, log, toasts and ledger. Nothing is granted at the buying call itself, so a check made
 * before stepping sees the old quantity. A restart is a second PurchaseRun over the same folder:
 * the files there carry over, while the constructor resets the managers' static data.
 */
#include "services/purchases/iap_manager.h"

#include <gtest/gtest.h>

#include "services/purchases/purchase_ledger.h"
#include "services/purchases/purchase_world.h"
#include "support/temp_folder.h"

namespace altar::testing {
namespace {

using Outcome = SimulatedStore::Outcome;

// Indexing the map creates an entry with default settings for a new id, so only the outcome
// differs from the defaults. If an id is listed twice, the later outcome wins.
SimulatedStore::Settings outcomes(std::vector<std::pair<std::string, Outcome>> list) {
    SimulatedStore::Settings s;
    for (auto& [id, o] : list) {
        s.products[id].outcome = o;
    }
    return s;
}

// Buys pack `index` of the gems, as the buy panel does.
void buyGems(PurchaseRun& run, int index) {
    // Index 0 is 5 gems for rm_small and index 1 is 30 gems for rm_medium, in the order of
    // purchaseCurrencies(). The callback is empty because the tests judge a purchase by its
    // effects.
    CurrencyManager::BuyCurrency(run.world, "igc_gem", index,
                                 [](bool, const IGCurrency&, const IGCurrency&) {});
}

std::string ledgerText(PurchaseRun& run) {
    return run.data.readText(PurchaseLedger::kFile).value_or("");
}

TEST(IAPManager, BuyingWithoutAReadyStoreOrASellableProductOnlyLogs) {
    TempFolder dir;
    SimulatedStore::Settings slow = outcomes({{"rm_medium", Outcome::Unavailable}});
    // Ten frames of latency leave a window after the first frame in which the manager has started
    // but has no store yet. The later run(10) brings the total to 11 frames and closes it.
    slow.latencyFrames = 10;
    PurchaseRun run(dir.path(), slow);
    int answers = 0;
    auto count = [&answers](bool) { ++answers; };

    // No frame has been stepped, so the manager is not active yet. The price is then an empty
    // string, while a started manager without a store answer gives "0".
    IAPManager::BuyProduct(run.world, "rm_small", count);
    EXPECT_TRUE(run.log().contains(LogLevel::Error, "IAPManager not active"));
    EXPECT_EQ(IAPManager::LocalizedPrice(run.world, "rm_small"), "");

    run.run(1);  // started; the store answers later
    EXPECT_FALSE(IAPManager::IsInitialized());
    EXPECT_EQ(IAPManager::LocalizedPrice(run.world, "rm_small"), "0");
    IAPManager::BuyProduct(run.world, "rm_small", count);
    EXPECT_TRUE(run.log().contains(LogLevel::Info, "BuyProductID FAIL. Not initialized."));
    // The id is recorded even though the purchase was refused, so a set currentBuyProductId does
    // not prove that a purchase is under way.
    EXPECT_EQ(run.iap->currentBuyProductId, "rm_small");

    run.run(10);
    ASSERT_TRUE(IAPManager::IsInitialized());
    EXPECT_EQ(IAPManager::LocalizedPrice(run.world, "rm_small"), "$0.99");
    // The first product is known but unavailable, the second is not in the catalogue. Both must
    // end in the same message.
    for (const char* id : {"rm_medium", "rm_nothing"}) {
        SCOPED_TRACE(id);
        // Without clearing, the message logged for rm_medium would also satisfy the check for
        // rm_nothing.
        run.log().clearCapture();
        IAPManager::BuyProduct(run.world, id, count);
        EXPECT_TRUE(run.log().contains(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not "
            "available for purchase"));
        EXPECT_EQ(run.iap->currentBuyProductId, id);
    }
    run.run(20);
    // Four BuyProduct calls were made with this callback, and none of these refusals answers it or
    // shows a toast.
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(run.toasts().empty());
}

TEST(IAPManager, ABoughtPackIsGrantedOnceEvenWhenTheStoreDeliversItAgain) {
    TempFolder dir;
    PurchaseRun run(dir.path());
    run.start();
    buyGems(run, 1);
    EXPECT_TRUE(run.log().contains("Purchasing product asychronously: 'rm_medium'"));
    // The grant waits for the store's delivery in a later frame.
    EXPECT_EQ(run.quantity("igc_gem"), 0);
    run.run(5);
    EXPECT_TRUE(run.log().contains("Purchase Successfull rm_medium"));
    EXPECT_EQ(run.quantity("igc_gem"), 30);
    EXPECT_EQ(run.prefs.getInt("igc_gem", 0), 30);
    // The ledger keeps the store's purchase id, which is what lets a repeated delivery be told
    // from a new purchase.
    EXPECT_NE(ledgerText(run).find("sim-1"), std::string::npos);
    EXPECT_TRUE(run.store.unfinished().empty());
    // OnPurchase stays set after use: a second purchase of the same product grants again.
    ASSERT_TRUE(run.iap->OnPurchase);

    // The same sim-1 arrives again, so the quantity stays at 30 instead of reaching 60.
    run.store.RedeliverLast();
    run.run(5);
    EXPECT_EQ(run.quantity("igc_gem"), 30);
    EXPECT_TRUE(run.log().contains("Purchase sim-1 of rm_medium is already granted"));

    // A fresh purchase of the same product is not a repeat: 30 + 30 = 60.
    buyGems(run, 1);
    run.run(5);
    EXPECT_EQ(run.quantity("igc_gem"), 60);
}

TEST(IAPManager, ACancelledOrDeclinedPurchaseAnswersFalse) {
    const std::pair<Outcome, const char*> cases[] = {
        {Outcome::Cancel, "UserCancelled"},
        {Outcome::Failure, "PaymentDeclined"},
    };
    for (const auto& [outcome, reason] : cases) {
        SCOPED_TRACE(reason);
        TempFolder dir;
        PurchaseRun run(dir.path(), outcomes({{"rm_small", outcome}}));
        run.start();
        buyGems(run, 0);
        run.run(5);
        // The failure message carries the store's own product id, with its "sim." prefix, not the
        // id the game buys with.
        EXPECT_TRUE(run.log().contains(
            std::string(
                "OnPurchaseFailed: FAIL. Product: 'sim.rm_small', PurchaseFailureReason: ") +
            reason));
        EXPECT_EQ(run.quantity("igc_gem"), 0);
        EXPECT_EQ(run.toasts(), std::vector<std::string>{"Purchase Failed"});
    }
}

TEST(IAPManager, AFailedInitialisationLogsItsReasonAndAnswersAWaitingPurchase) {
    TempFolder dir;
    SimulatedStore::Settings s;
    s.init = SimulatedStore::InitMode::Unavailable;
    PurchaseRun run(dir.path(), s);
    run.run(1);
    bool answered = false;
    // Starts as true so that the final false can only have been written by the callback.
    bool result = true;
    // Made after the start but before the store reports its failure, so the request is waiting
    // when initialisation fails and must be answered then.
    IAPManager::BuyProduct(run.world, "rm_small", [&](bool ok) {
        answered = true;
        result = ok;
    });
    run.run(5);
    EXPECT_TRUE(
        run.log().contains("OnInitializeFailed InitializationFailureReason:PurchasingUnavailable"));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(result);
    EXPECT_FALSE(IAPManager::IsInitialized());
}

TEST(IAPManager, APurchaseOfAnotherProductGrantsItsOwnPack) {
    TempFolder dir;
    PurchaseRun run(dir.path(), outcomes({{"rm_small", Outcome::Pending}}));
    run.start();
    buyGems(run, 0);  // waits for approval
    run.run(5);
    // Replaces rm_small as the current purchase while the first one is still pending. A grant that
    // looked only at the current purchase would later pay the wrong pack.
    buyGems(run, 1);  // now the purchase in progress
    run.run(5);
    EXPECT_EQ(run.quantity("igc_gem"), 30);
    run.store.Approve("rm_small");
    run.run(5);
    // The late approval adds the 5 gems of rm_small to the 30 already there. Paying the current
    // product's pack would give 60.
    EXPECT_EQ(run.quantity("igc_gem"), 35);
    EXPECT_TRUE(run.log().contains("Purchase sim-1 of rm_small granted outside a purchase"));
    EXPECT_EQ(run.toasts().back(), "Gems Bought");
}

TEST(IAPManager, APurchaseApprovedWhileTheGameWasClosedIsGrantedOnceAtTheNextStart) {
    TempFolder dir;
    {
        PurchaseRun first(dir.path(), outcomes({{"rm_small", Outcome::Pending}}));
        first.start();
        buyGems(first, 0);
        first.run(5);
        EXPECT_EQ(first.quantity("igc_gem"), 0);
    }
    // The first start must deliver the waiting pack, and the second must leave it at 5 rather than
    // add another 5.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        PurchaseRun again(dir.path());
        again.start();
        EXPECT_EQ(again.quantity("igc_gem"), 5);
    }
}

// What a crash leaves behind at each point of a purchase's grant, and what the next start
// must make of it: the pack granted exactly once.
TEST(IAPManager, NoCrashLosesOrDoublesAPurchase) {
    // The order of the values matters: the steps below compare with >=, so each crash point
    // includes the steps of those before it.
    enum class CrashAfter { Charge, LedgerBegun, QuantityStored, LedgerFinished };
    for (CrashAfter crash : {CrashAfter::Charge, CrashAfter::LedgerBegun,
                             CrashAfter::QuantityStored, CrashAfter::LedgerFinished}) {
        SCOPED_TRACE(static_cast<int>(crash));
        TempFolder dir;
        {
            PurchaseRun first(dir.path());
            first.start();
            buyGems(first, 0);  // charged; the game is gone before the store delivers it
        }
        {
            // The steps the purchases service takes, in its order, up to the crash.
            World w;
            w.log().setConsole(false);
            DataFolder data(w.log(), dir.path());
            // Must be the file PurchaseRun opens, or the next start would not see the quantity
            // stored here.
            PreferenceStore prefs(w.log(), dir.path() / "prefs.sqlite");
            PurchaseLedger ledger(&data, w.log());
            // LedgerBegun and QuantityStored leave the same unfinished entry and differ only in
            // the stored quantity, 0 or 5. Recovery must add 5 in the first case and nothing in
            // the second.
            if (crash >= CrashAfter::LedgerBegun) {
                ASSERT_TRUE(ledger.Begin({"sim-1", "rm_small", "igc_gem", 0}));
            }
            if (crash >= CrashAfter::QuantityStored) {
                prefs.setInt("igc_gem", 5);
            }
            if (crash >= CrashAfter::LedgerFinished) {
                ASSERT_TRUE(ledger.Finish("sim-1"));
            }
        }
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            PurchaseRun again(dir.path());
            again.start();
            EXPECT_EQ(again.quantity("igc_gem"), 5);
            // Even when the ledger was finished before the crash, the store still has to be told,
            // or it would keep the purchase open.
            EXPECT_TRUE(again.store.unfinished().empty());
        }
    }
}

TEST(IAPManager, AnUnreadableLedgerGrantsNothingAndTheStoreKeepsThePurchase) {
    TempFolder dir;
    {
        World w;
        w.log().setConsole(false);
        // Written before the PurchaseRun exists, because the ledger is already read while that is
        // being constructed.
        ASSERT_TRUE(DataFolder(w.log(), dir.path()).writeText(PurchaseLedger::kFile, "{granted"));
    }
    PurchaseRun run(dir.path());
    EXPECT_TRUE(logHas(run.log(), "GrantedPurchases.txt cannot be read"));
    run.start();
    buyGems(run, 0);
    run.run(5);
    EXPECT_EQ(run.quantity("igc_gem"), 0);
    EXPECT_EQ(run.toasts(), std::vector<std::string>{"Purchase Failed"});
    // Leaving the purchase open at the store keeps the paid pack from being lost while the ledger
    // cannot show what was granted.
    EXPECT_EQ(run.store.unfinished().size(), 1u);
    // The damaged text is left as it was, not replaced by an empty ledger that would forget
    // earlier grants.
    EXPECT_EQ(ledgerText(run), "{granted");
}

TEST(IAPManager, TheStoreHandlesGoWithTheWorld) {
    TempFolder dir;
    {
        PurchaseRun run(dir.path());
        run.start();
        ASSERT_TRUE(IAPManager::IsInitialized());
    }
    // The destructor of PurchaseRun resets only CurrencyManager, so these static handles must be
    // cleared by the end of the world itself.
    EXPECT_FALSE(IAPManager::IsInitialized());
    EXPECT_EQ(IAPManager::m_StoreController, nullptr);
}

}  // namespace
}  // namespace altar::testing
