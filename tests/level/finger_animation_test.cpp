#include "level/finger_animation.h"

#include <gtest/gtest.h>

#include "level/popup_world.h"
#include "platform/ui/rect_transform.h"

namespace altar {
namespace {

// A canvas with two destinations and the hint, built in one go like a scene.
struct Hint {
    testing::GameWorld g;
    RectTransform* top = nullptr;
    RectTransform* bottom = nullptr;
    FingerAnimation* finger = nullptr;

    explicit Hint(const std::function<void(FingerAnimation&)>& configure = {}) {
        g.world.beginBuild();
        auto& canvas = g.world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto rect = [&](const char* name, Vec2 at) -> RectTransform& {
            auto& r = g.world.createObject(name, &canvas.transform()).addComponent<RectTransform>();
            r.anchoredPosition = at;
            return r;
        };
        top = &rect("Top", {30, 40});
        bottom = &rect("Bottom", {0, -60});
        auto& hintRect = rect("Finger", {0, 0});
        finger = &hintRect.object().addComponent<FingerAnimation>();
        finger->destinations = {top, bottom};
        finger->speed = 100;
        if (configure) {
            configure(*finger);
        }
        g.world.endBuild();
        g.world.createTree(canvas);
    }
    Vec2 at() const { return finger->rect->effectiveAnchoredPosition(); }
};

TEST(FingerAnimation, GlidesBetweenTheHeightsOfItsDestinationsForever) {
    Hint h;
    // Each frame's height and the frames at which the hint turned round.
    std::vector<float> heights;
    std::vector<int> turns;
    for (int frame = 1; frame <= 110; ++frame) {
        const bool before = h.finger->movingLeft;
        h.g.run(1);
        heights.push_back(h.at().y);
        EXPECT_EQ(h.at().x, 0.0f);  // only the height moves
        if (h.finger->movingLeft != before) {
            turns.push_back(frame);
            EXPECT_EQ(h.at().y, before ? -60.0f : 40.0f) << frame;  // lands exactly
        }
    }
    // Up to entry 0 is 50 units (30 across, 40 up): half a second at 100 units a second;
    // down to entry 1 is 100 units: one second; then up again.
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_NEAR(turns[0], 25, 1);
    EXPECT_NEAR(turns[1], 75, 1);
    // Easing out: past half the height at half the time.
    EXPECT_GT(heights[11], 20.0f);
    EXPECT_GT(heights[105], heights[95]);
}

TEST(FingerAnimation, ASetUpItCannotMoveWithIsReportedAndLeavesTheHintStill) {
    struct Case {
        const char* name;
        std::function<void(FingerAnimation&)> configure;
        const char* error;
    };
    const Case cases[] = {
        {"one destination", [](FingerAnimation& f) { f.destinations.pop_back(); },
         "FingerAnimation on 'Canvas/Finger' needs two destinations"},
        {"no speed", [](FingerAnimation& f) { f.speed = 0; },
         "FingerAnimation on 'Canvas/Finger': speed must be above 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Hint h(c.configure);
        h.g.runSeconds(1);
        EXPECT_EQ(h.at(), (Vec2{0, 0}));
        EXPECT_TRUE(h.g.world.log().contains(LogLevel::Error, c.error));
    }
}

}  // namespace
}  // namespace altar
