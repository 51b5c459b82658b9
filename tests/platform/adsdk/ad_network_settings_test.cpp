/*
 * Checks how AdNetworkSettings turns text into settings, one key at a time through set and as a
 * JSON object through apply. A taken value leaves the reason text empty, and a refused one fills
 * it and returns false. apply puts the member's name in front of the reason, and members read
 * before the refused one stay applied, so a failed file can leave the settings partly changed.
 */
#include "platform/adsdk/ad_network_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace altar {
namespace {

TEST(AdNetworkSettings, KeysTakeTheirValuesAndRefuseWhatTheyCannotUse) {
    struct Case {
        const char* key;
        const char* value;
        const char* why;  // empty: taken
    };
    const std::vector<Case> cases = {
        {"latency", "12", ""},
        {"latency", "0", "bad value '0' for 'latency'"},
        {"latency", "601", "bad value '601' for 'latency'"},
        {"latency", "3.5", "bad value '3.5' for 'latency'"},
        {"ads-allowed", "false", ""},
        {"ads-allowed", "no", "bad value 'no' for 'ads-allowed'"},
        {"watch-seconds", "-1", "bad value '-1' for 'watch-seconds'"},
        {"auto-close", "nan", "bad value 'nan' for 'auto-close'"},
        {"mediation", "A:ready,B:not-ready", ""},
        {"mediation", "A:maybe", "bad value 'A:maybe' for 'mediation'"},
        {"mediation", ":ready", "bad value ':ready' for 'mediation'"},
        {"reward-amount", "1e12", "bad value '1e12' for 'reward-amount'"},
        {"serving-adapter", "", "bad value '' for 'serving-adapter'"},
        {"warp", "9", "unknown key 'warp'"},
    };
    for (const Case& c : cases) {
        AdNetworkSettings s;
        // Every case starts from default settings, so after a refusal the two members compared
        // below must still hold their defaults.
        const AdNetworkSettings before = s;
        std::string why;
        const bool taken = s.set(c.key, c.value, &why);
        EXPECT_EQ(taken, std::string(c.why).empty()) << c.key << " " << c.value;
        EXPECT_EQ(why, c.why) << c.key << " " << c.value;
        if (!taken) {
            EXPECT_EQ(s.latencyFrames, before.latencyFrames);
            EXPECT_EQ(s.mediation, before.mediation);
        }
    }
    AdNetworkSettings s;
    ASSERT_TRUE(s.set("mediation", "A:ready,B:not-ready"));
    EXPECT_EQ(s.mediation,
              (AdapterStatusMap{{"A", AdapterState::Ready}, {"B", AdapterState::NotReady}}));
    ASSERT_TRUE(s.set("banner-load-error", "No fill"));
    EXPECT_EQ(s.bannerLoadError, "No fill");
    // The word none is stored as empty text, which is how these settings express that a load
    // succeeds.
    ASSERT_TRUE(s.set("banner-load-error", "none"));
    EXPECT_EQ(s.bannerLoadError, "");
}

TEST(AdNetworkSettings, AFileSetsEveryMemberAndNamesTheOneItCannotTake) {
    AdNetworkSettings s;
    std::string why;
    ASSERT_TRUE(s.apply(R"({"latency": 7, "ads-allowed": false, "watch-seconds": 0.5,
                            "rewarded-load-error": "No fill"})",
                        &why))
        << why;
    EXPECT_EQ(s.latencyFrames, 7);
    EXPECT_FALSE(s.adsAllowed);
    EXPECT_FLOAT_EQ(s.watchSeconds, 0.5f);
    EXPECT_EQ(s.loadError(AdFormat::Rewarded), "No fill");
    EXPECT_EQ(s.loadError(AdFormat::Interstitial), "");

    // A list is refused by its JSON type, with a different reason from a text that set cannot use.
    EXPECT_FALSE(s.apply(R"({"latency": 2, "mediation": ["A"]})", &why));
    EXPECT_EQ(why, "'mediation': expected a text, a number or true or false");
    EXPECT_EQ(s.latencyFrames, 2);  // the members before it stay applied
    EXPECT_FALSE(s.apply(R"({"latency": -4})", &why));
    EXPECT_EQ(why, "'latency': bad value '-4' for 'latency'");
    EXPECT_FALSE(s.apply("[1, 2]", &why));
    EXPECT_EQ(why, "expected an object of settings");
    // For malformed JSON only the presence of a reason is checked, so its wording is free to
    // change.
    EXPECT_FALSE(s.apply("{", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace altar
