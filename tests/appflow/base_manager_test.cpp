/*
 * Checks which seasonal effects a BaseManager switches on for a given day, and how it raises its
 * skip event. Where the date matters, a test puts a ManualClock into a GameWorld, hands the
 * manager one entry that points at an inactive effect object, and runs a frame or two. The result
 * is read from the object's active flag and the captured log. Since the effect starts inactive,
 * only the manager's own start can turn it on.
 */
#include "appflow/base_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "appflow/main_manager.h"
#include "platform/render/particle_effect.h"
#include "platform/time/clock.h"
#include "support/game_world.h"

namespace altar::testing {
namespace {

TEST(BaseManager, SeasonalEntriesSwitchOnForTodayWithBothEndsIncluded) {
    struct Case {
        const char* start;
        const char* end;
        bool on;
        const char* unreadable;  // the field named in the warning; none when readable
    };
    // Today is 2026-12-24.
    const std::vector<Case> cases = {
        {"2026-12-24", "2026-12-24", true, nullptr},  // starts and ends today
        {"2026-12-20", "2027-01-06", true, nullptr},
        {"2026-12-01", "2026-12-23", false, nullptr},      // ended yesterday
        {"2026-12-25", "2027-01-01", false, nullptr},      // starts tomorrow
        {"24/12/2026", "2026-12-31", false, "startDate"},  // not an ISO date
        {"2026-12-01", "2026-02-30", false, "endDate"},    // a day February does not have
        {"2026-12-1", "2026-12-31", false, "startDate"},
        {"", "2026-12-31", false, "startDate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " .. " + c.end);
        GameWorld g;
        // One minute before midnight, so an end date of today has to cover the whole day. An end
        // taken as 00:00 on the 24th would fail the first case.
        g.world.setClock(std::make_unique<ManualClock>(LocalDateTime{2026, 12, 24, 23, 59, 0, 0}));
        g.world.beginBuild();
        SceneObject& effectObject = g.world.createObject("Snow");
        auto& effect = effectObject.addComponent<ParticleEffect>();
        effectObject.setActive(false);
        auto& manager = g.world.createObject("Seasons").addComponent<BaseManager>();
        // The entry goes in before createTree is called for the manager, so it is already there
        // when the manager starts.
        manager.seasonalContents.push_back({"Winter", &effect, c.start, c.end, nullptr, nullptr});
        g.world.endBuild();
        g.world.createTree(effectObject);
        g.world.createTree(manager.object());
        g.run(1);
        EXPECT_EQ(effectObject.activeSelf(), c.on);
        // The message names the field and quotes its text: the fifth case expects "startDate
        // '24/12/2026'", the sixth "endDate '2026-02-30'".
        const std::string warning =
            c.unreadable == nullptr
                ? std::string()
                : "BaseManager: seasonal entry 'Winter' left off: " + std::string(c.unreadable) +
                      " '" + (std::string(c.unreadable) == "startDate" ? c.start : c.end) +
                      "' is not a date like 2026-12-24";
        EXPECT_EQ(g.world.log().contains(LogLevel::Warning, warning), c.unreadable != nullptr);
    }
}

TEST(BaseManager, DerivedManagersDoNotStartSeasonalContent) {
    GameWorld g;
    g.world.setClock(std::make_unique<ManualClock>(LocalDateTime{2026, 12, 24, 12, 0, 0, 0}));
    SceneObject& effectObject = g.world.createObject("Snow");
    auto& effect = effectObject.addComponent<ParticleEffect>();
    effectObject.setActive(false);
    auto& manager = g.world.createObject("Main").addComponent<MainManager>();
    // The range includes the clock's day, 24 December, so the date cannot be what keeps the effect
    // off.
    manager.seasonalContents.push_back(
        {"Winter", &effect, "2026-12-01", "2026-12-31", nullptr, nullptr});
    g.run(2);
    EXPECT_FALSE(effectObject.activeSelf());
}

TEST(BaseManager, OnInitializeMethodRaisesTheSkipOnlyToListenersAndLogsCalled) {
    GameWorld g;
    auto& manager = g.world.createObject("Base").addComponent<BaseManager>();
    manager.OnInitializeMethod();  // no listeners: nothing raised, nothing breaks
    int raised = 0;
    manager.OnSkipLevel.add([&](BaseManager* sender, const EmptyEventArgs&) {
        EXPECT_EQ(sender, &manager);
        ++raised;
    });
    manager.OnInitializeMethod();
    EXPECT_EQ(raised, 1);
    // Two calls, two lines: the log is written even when nobody listens.
    EXPECT_EQ(g.world.log().count("called"), 2u);
}

}  // namespace
}  // namespace altar::testing
