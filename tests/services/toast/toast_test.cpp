#include "services/toast/toast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/text.h"
#include "services/service_world.h"
#include "support/require.h"

namespace altar::testing {
namespace {

constexpr float kHeight = 60;  // the test template's height

struct ToastWorld : ServiceWorld {
    ToastWorld() {
        buildHolder();
        g.run(1);
    }
    // The toasts on the canvas, oldest first.
    std::vector<RectTransform*> toasts() {
        std::vector<RectTransform*> out;
        for (const auto& child : canvas->children()) {
            if (!child->isDestroyed()) {
                out.push_back(child->getComponent<RectTransform>());
            }
        }
        return out;
    }
    static std::string textOf(RectTransform* toast) {
        SceneObject& label =
            testing::require(toast->object().childByName("Text"), "the toast's Text");
        return testing::require(label.getComponent<Text>(), "the toast's text").text;
    }
    static float y(RectTransform* toast) { return toast->effectiveAnchoredPosition().y; }
    // Frames of 0.02 s.
    void frames(int n) { g.run(n); }
};

TEST(Toast, SlidesInRestsAndSlidesOut) {
    for (float duration : {1.0f, 0.0f}) {
        SCOPED_TRACE(duration);
        ToastWorld s;
        Toast::Show(s.world, "Gem Bought", duration);
        auto shown = s.toasts();
        ASSERT_EQ(shown.size(), 1u);
        RectTransform* t = shown[0];
        EXPECT_EQ(ToastWorld::textOf(t), "Gem Bought");
        // One own height below its resting place, spanning the width between its anchors.
        EXPECT_EQ(t->effectiveAnchoredPosition(), (Vec2{0, -kHeight}));
        EXPECT_FLOAT_EQ(t->left(), 0);
        EXPECT_FLOAT_EQ(t->right(), 0);
        EXPECT_FLOAT_EQ(t->height(), kHeight);

        s.frames(10);
        EXPECT_NEAR(ToastWorld::y(t), -kHeight / 2, 0.01f);  // halfway after 0.2 s
        s.frames(10);
        EXPECT_EQ(t->effectiveAnchoredPosition(), (Vec2{0, 0}));

        const int rest = static_cast<int>(duration / 0.02f + 0.5f);
        s.frames(rest);
        EXPECT_FLOAT_EQ(ToastWorld::y(t), 0);  // still resting
        s.frames(10);
        EXPECT_NEAR(ToastWorld::y(t), -kHeight / 2, 0.01f);
        s.frames(9);
        ASSERT_EQ(s.toasts().size(), 1u);
        s.frames(1);  // duration + 0.8 s after Show
        EXPECT_TRUE(s.toasts().empty());
        EXPECT_FALSE(Toast::instance->oldRect);
    }
}

TEST(Toast, TwoShowsInOneFramePushTheFirstOutAtOnce) {
    ToastWorld s;
    Toast::Show(s.world, "first", 2);
    Toast::Show(s.world, "second", 2);
    auto shown = s.toasts();
    ASSERT_EQ(shown.size(), 2u);
    RectTransform* first = shown[0];
    RectTransform* second = shown[1];
    EXPECT_EQ(Toast::instance->oldRect.get(), second);
    const Handle<RectTransform> firstHandle(first);

    s.frames(10);
    EXPECT_FLOAT_EQ(ToastWorld::y(first), -kHeight);  // pushed from where it was placed
    s.frames(10);
    EXPECT_FALSE(firstHandle);  // removed after 0.4 s, never slid in
    ASSERT_EQ(s.toasts().size(), 1u);
    EXPECT_EQ(ToastWorld::textOf(s.toasts()[0]), "second");
    EXPECT_FLOAT_EQ(ToastWorld::y(second), 0);
    s.frames(100);  // a pushed toast's own steps were dropped: nothing more happens to it
    EXPECT_FLOAT_EQ(ToastWorld::y(second), 0);
}

TEST(Toast, APreviousToastSlidingOutDoesNotDisturbTheNewOne) {
    ToastWorld s;
    Toast::Show(s.world, "old", 0.2f);
    RectTransform* old = s.toasts()[0];
    const Handle<RectTransform> oldHandle(old);
    s.frames(20 + 10 + 8);  // in, resting, and part of the way out
    const float partWay = ToastWorld::y(old);
    ASSERT_LT(partWay, 0);
    ASSERT_GT(partWay, -kHeight);

    Toast::Show(s.world, "new", 1);
    RectTransform* fresh = s.toasts()[1];
    s.frames(1);
    EXPECT_LT(ToastWorld::y(old), partWay);  // keeps going down
    s.frames(19);
    EXPECT_FALSE(oldHandle);
    EXPECT_EQ(Toast::instance->oldRect.get(), fresh);
    EXPECT_FLOAT_EQ(ToastWorld::y(fresh), 0);

    // The new toast is still the current one: a third pushes it out.
    Toast::Show(s.world, "third", 1);
    s.frames(5);
    EXPECT_LT(ToastWorld::y(fresh), 0);
}

// The holder outlives the scene it came with, and so its canvas: a later scene's toasts go on
// top of that scene (its highest canvas), not nowhere, and not on an overlay that outlives
// scenes too.
TEST(Toast, OnceTheHoldersCanvasIsGoneToastsShowOnTheTopCanvasOfTheScene) {
    ToastWorld s;
    s.world.destroyNow(*s.canvas);
    auto rootCanvas = [&](const std::string& name, int order) -> SceneObject& {
        SceneObject& o = s.world.createObject(name);
        o.addComponent<Canvas>().sortingOrder = order;
        return o;
    };
    SceneObject& popups = rootCanvas("PopupCanvas", 10);
    SceneObject& hud = rootCanvas("Canvas", 0);
    SceneObject& hidden = rootCanvas("Hidden", 20);
    hidden.setActive(false);
    SceneObject& banner = rootCanvas("AdBanner", 30);  // an overlay kept across scenes
    s.world.keepAcrossScenes(banner);
    s.frames(1);

    Toast::Show(s.world, "Gem Bought", 1);
    EXPECT_FALSE(s.log().contains(LogLevel::Error, "Toast needs a canvas"));
    ASSERT_EQ(popups.childCount(), 1);
    EXPECT_EQ(ToastWorld::textOf(popups.child(0)->getComponent<RectTransform>()), "Gem Bought");
    EXPECT_EQ(hud.childCount(), 0);
    EXPECT_EQ(hidden.childCount(), 0);
    EXPECT_EQ(banner.childCount(), 0);
}

TEST(Toast, WithoutAnActiveServiceNothingIsShown) {
    {
        ServiceWorld s;  // no holder, so no toast service
        Toast::Show(s.world, "Not Enough", 2);
        EXPECT_TRUE(s.log().contains(LogLevel::Error, "Toas not active"));
    }
    ToastWorld s;
    Toast::instance->isActive = false;
    Toast::Show(s.world, "Not Enough", 2);
    EXPECT_TRUE(s.log().contains(LogLevel::Error, "Toas not active"));
    EXPECT_TRUE(s.toasts().empty());
}

TEST(Toast, DelayRunsItsCallbackOnceAfterTheDelay) {
    ToastWorld s;
    int calls = 0;
    Toast::instance->Delay(0.5f, [&] { ++calls; });
    Toast::instance->Delay(0.5f, nullptr);  // no callback: nothing to run
    s.frames(24);
    EXPECT_EQ(calls, 0);
    s.frames(2);
    EXPECT_EQ(calls, 1);
    s.frames(50);
    EXPECT_EQ(calls, 1);
    Toast::instance->Delay(0, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace altar::testing
