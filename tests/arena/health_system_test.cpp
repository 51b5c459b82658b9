/*
 * Checks a plain health counter and the rounding of damage, with no world or frames. The tests
 * change a HealthSystem and compare its value and the order of the events it raises during the
 * call; the limits of 32-bit numbers are covered as well.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "arena/health/health_system.h"

namespace altar {
namespace {

// Notes the events in the order they arrive. The handlers keep a pointer to this object, so it
// must not be copied or moved, and the health system must raise nothing after it is gone.
struct Heard {
    std::vector<std::string> events;
    explicit Heard(HealthSystem& h) {
        h.OnHealthChanged.add(
            [this](HealthSystem*, const EmptyEventArgs&) { events.push_back("changed"); });
        h.OnHealthMaxChanged.add(
            [this](HealthSystem*, const EmptyEventArgs&) { events.push_back("max"); });
        h.OnDamaged.add(
            [this](HealthSystem*, const EmptyEventArgs&) { events.push_back("damaged"); });
        h.OnHealed.add(
            [this](HealthSystem*, const EmptyEventArgs&) { events.push_back("healed"); });
        h.OnDead.add([this](HealthSystem*, const EmptyEventArgs&) { events.push_back("dead"); });
    }
};

TEST(HealthSystemTest, DamageNotifiesInOrderStopsAtZeroAndDiesAgainAtZero) {
    HealthSystem h(100);
    Heard heard(h);
    h.Damage(0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"changed", "damaged"}));
    EXPECT_EQ(h.GetHealth(), 100);
    heard.events.clear();
    h.Damage(130);
    EXPECT_EQ(h.GetHealth(), 0);
    EXPECT_TRUE(h.IsDead());
    EXPECT_EQ(heard.events, (std::vector<std::string>{"changed", "damaged", "dead"}));
    heard.events.clear();
    // A hit on a dead system raises dead again, so a listener that may act just once has to guard
    // itself.
    h.Damage(5);
    EXPECT_EQ(h.GetHealth(), 0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"changed", "damaged", "dead"}));
}

TEST(HealthSystemTest, HealStopsAtTheMaximumAndNegativeAmountsChangeNothing) {
    HealthSystem h(100);
    h.Damage(60);
    Heard heard(h);
    h.Heal(1000);
    EXPECT_EQ(h.GetHealth(), 100);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"changed", "healed"}));
    h.Damage(-50);
    // Added as it stands, −50 would leave 50.
    h.Heal(-50);
    EXPECT_EQ(h.GetHealth(), 100);
}

TEST(HealthSystemTest, SetHealthMaxFillsOnlyWhenAskedAndDoesNotCutHealth) {
    HealthSystem full(100);
    full.SetHealthMax(50, true);
    EXPECT_EQ(full.GetHealth(), 50);
    EXPECT_EQ(full.GetHealthMax(), 50);

    HealthSystem kept(100);
    Heard heard(kept);
    kept.SetHealthMax(50, false);
    EXPECT_EQ(kept.GetHealth(), 100);
    // 100 of 50 is 2: the share may exceed 1.
    EXPECT_FLOAT_EQ(kept.GetHealthNormalized(), 2.0f);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"max", "changed"}));
}

TEST(HealthSystemTest, NormalisedHealthOfAMaximumAtOrBelowZeroIsZero) {
    // Health is still 100 here, so a plain division would give infinity or −10.
    for (std::int32_t max : {0, -10}) {
        HealthSystem h(100);
        h.SetHealthMax(max, false);
        EXPECT_EQ(h.GetHealthNormalized(), 0.0f) << max;
    }
    HealthSystem zero(0);
    EXPECT_EQ(zero.GetHealthNormalized(), 0.0f);
    EXPECT_TRUE(zero.IsDead());
}

TEST(HealthSystemTest, SumsAtTheLimitsSaturate) {
    HealthSystem h(std::numeric_limits<std::int32_t>::max());
    h.Damage(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(h.GetHealth(), 0);
    h.Heal(std::numeric_limits<std::int32_t>::max());
    // The first heal reaches the limit; this one would overflow a 32-bit sum.
    h.Heal(std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(h.GetHealth(), std::numeric_limits<std::int32_t>::max());
}

TEST(RoundedDamageTest, HalvesGoToEvenAndHugeOrNonNumbersSaturate) {
    // Converting a double that does not fit is undefined in C++, so the limits and the non-number
    // have to be handled before the cast. 2.5 and 3.5 both go to the even neighbour.
    const std::vector<std::pair<double, std::int32_t>> cases = {
        {2.5, 2},
        {3.5, 4},
        {36.0, 36},
        {28.8, 29},
        {-2.5, -2},
        {1e300, std::numeric_limits<std::int32_t>::max()},
        {-1e300, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<std::int32_t>::max()},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(roundedDamage(in), out) << in;
    }
}

}  // namespace
}  // namespace altar
