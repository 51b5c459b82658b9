#include "services/web/web.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/web/web_pump.h"
#include "services/service_world.h"

namespace altar::testing {
namespace {

// Nothing listens on port 1 of the loopback address: every request there fails at once.
constexpr const char* kNobody = "http://user:secret@127.0.0.1:1/day";

struct WebWorld : ServiceWorld {
    WebPump& pump = g.world.addService<WebPump>(g.world.log());
    WebWorld() {
        buildHolder([](Retention& r) {
            r.dailyChallenges.useDailyChallenges = true;
            r.dailyChallenges.tabType = DailyChallenges::SERVERFILE;
            r.dailyChallenges.hostUrl = "";  // the challenges ask nobody by themselves
        });
    }
    void finish() { pump.client().pumpUntilIdle(std::chrono::milliseconds(5000)); }
};

TEST(Web, AFailedRequestIsOnlyLoggedAndTheAddressLosesItsPassword) {
    WebWorld s;
    bool answered = false;
    ASSERT_TRUE(Web::Get(s.world, kNobody, [&](const std::optional<Json>&) { answered = true; }));
    EXPECT_TRUE(s.log().contains("Calling:: http://127.0.0.1:1/day"));
    ASSERT_TRUE(Web::Post(s.world, kNobody, {Web::Param("a", "b")},
                          [&](const std::optional<Json>&) { answered = true; }));
    ASSERT_TRUE(Web::Put(s.world, kNobody, {Web::Header{"X-Test", "1"}}, "{}",
                         [&](const std::optional<Json>&) { answered = true; }));
    s.finish();
    EXPECT_FALSE(answered);
    std::size_t errors = 0;
    for (const auto& line : s.log().captured()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        errors += line.level == LogLevel::Error ? 1 : 0;
    }
    EXPECT_EQ(errors, 3u);
}

TEST(Web, AnAnswerAfterTheServiceIsGoneIsDropped) {
    WebWorld s;
    bool answered = false;
    ASSERT_TRUE(Web::Get(s.world, kNobody, [&](const std::optional<Json>&) { answered = true; }));
    s.world.destroyNow(*s.holder);
    s.log().clearCapture();
    s.finish();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(s.log().captured().empty());  // not even the failure: nobody is left to hear it
}

}  // namespace
}  // namespace altar::testing
