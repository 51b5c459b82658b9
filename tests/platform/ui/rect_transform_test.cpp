#include <gtest/gtest.h>

#include "platform/ui/ui_fixture.h"

namespace altar::testing {
namespace {

void expectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST(RectTransform, AnchoredRectanglesFollowTheScreenSize) {
    struct Case {
        Vec2 screen;
        float scale;
        ScreenRect frame, badge, centre, bar;
    };
    // Canvas reference 800x600, matched on width.
    const Case cases[] = {
        {{800, 600},
         1,
         {10, 30, 770, 530},
         {735, 35, 40, 20},
         {400, 250, 100, 50},
         {10, 560, 780, 30}},
        {{1600, 1200},
         2,
         {20, 60, 1540, 1060},
         {1470, 70, 80, 40},
         {800, 500, 200, 100},
         {20, 1120, 1560, 60}},
        // A wider screen: the canvas is 800x480 units at 1.25 pixels each.
        {{1000, 600},
         1.25f,
         {12.5f, 37.5f, 962.5f, 512.5f},
         {918.75f, 43.75f, 50, 25},
         {500, 237.5f, 125, 62.5f},
         {12.5f, 550, 975, 37.5f}},
    };
    for (const auto& c : cases) {
        UiFixture f(c.screen);
        const std::string at = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);

        // Stretched over the canvas with its edges pulled in.
        auto& frame = f.element("Frame", f.root());
        frame.stretchToParent();
        frame.setLeft(10);
        frame.setRight(20);
        frame.setTop(30);
        frame.setBottom(40);
        // Pinned by its top-right corner to the frame's top-right corner, 5 units in.
        auto& badge = f.element("Badge", frame.object());
        badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
        badge.anchoredPosition = {-5, -5};
        badge.sizeDelta = {40, 20};
        // Its lower-left corner (the pivot) on the canvas centre.
        auto& centre = f.element("Centre", f.root());
        centre.pivot = {0, 0};
        centre.sizeDelta = {100, 50};
        // Across the bottom, 10 units up, 10 units short of each side.
        auto& bar = f.element("Bar", f.root());
        bar.anchorMin = {0, 0};
        bar.anchorMax = {1, 0};
        bar.pivot = {0.5f, 0};
        bar.anchoredPosition = {0, 10};
        bar.sizeDelta = {-20, 30};
        f.step();

        EXPECT_FLOAT_EQ(f.canvas.scaleFactor(), c.scale) << at;
        expectRect(frame.screenRect(), c.frame, "frame " + at);
        expectRect(badge.screenRect(), c.badge, "badge " + at);
        expectRect(centre.screenRect(), c.centre, "centre " + at);
        expectRect(bar.screenRect(), c.bar, "bar " + at);
        EXPECT_FLOAT_EQ(frame.left(), 10) << at;
        EXPECT_FLOAT_EQ(frame.right(), 20) << at;
        EXPECT_FLOAT_EQ(frame.top(), 30) << at;
        EXPECT_FLOAT_EQ(frame.bottom(), 40) << at;
        EXPECT_FLOAT_EQ(frame.width(), c.frame.width / c.scale) << at;
    }
}

TEST(RectTransform, MatchBlendsWidthAndHeightScales) {
    UiFixture f({1600, 600});  // twice as wide, as tall as the reference
    const struct {
        float match;
        float scale;
    } cases[] = {{0, 2}, {1, 1}, {0.5f, 1.41421356f}};
    for (const auto& c : cases) {
        f.canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(f.canvas.scaleFactor(), c.scale, 1e-5) << c.match;
    }
    f.canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    f.canvas.constantScaleFactor = 3;
    EXPECT_FLOAT_EQ(f.canvas.scaleFactor(), 3);
    EXPECT_EQ(f.canvas.size(), (Vec2{1600.0f / 3, 200}));
}

TEST(RectTransform, ExpandFitsTheReferenceResolutionWholeOnWideAndNarrowScreens) {
    // The reference is 800x600: a phone-wide screen scales by its height, a narrow one by its
    // width, so the whole reference layout stays on screen either way.
    const struct {
        Vec2 screen;
        float scale;
    } cases[] = {{{1600, 600}, 1},
                 {{800, 1200}, 1},
                 {{1200, 600}, 1},
                 {{400, 600}, 0.5f},
                 {{1600, 1200}, 2}};
    for (const auto& c : cases) {
        UiFixture f(c.screen);
        f.canvas.scaleMode = CanvasScaleMode::Expand;
        f.canvas.matchWidthOrHeight = 0;  // not used when expanding
        EXPECT_FLOAT_EQ(f.canvas.scaleFactor(), c.scale) << c.screen.x << "x" << c.screen.y;
        const Vec2 size = f.canvas.size();
        EXPECT_GE(size.x + 1e-3f, 800) << c.screen.x << "x" << c.screen.y;
        EXPECT_GE(size.y + 1e-3f, 600) << c.screen.x << "x" << c.screen.y;
    }
}

TEST(RectTransform, SizeSettersKeepTheAnchoredArea) {
    UiFixture f;
    auto& panel = UiFixture::place(f.element("Panel", f.root()).object(), 100, 100, 400, 200);
    auto& strip = f.element("Strip", panel.object());
    strip.anchorMin = {0, 0};
    strip.anchorMax = {1, 0.5f};  // the lower half, stretched across
    strip.sizeDelta = {};
    f.step();
    EXPECT_FLOAT_EQ(strip.width(), 400);
    EXPECT_FLOAT_EQ(strip.height(), 100);

    strip.setWidth(300);
    strip.setHeight(150);
    EXPECT_FLOAT_EQ(strip.width(), 300);
    EXPECT_FLOAT_EQ(strip.height(), 150);
    EXPECT_EQ(strip.sizeDelta, (Vec2{-100, 50}));
    // The pivot stays at the middle of the anchored area, so the strip shrank on both sides.
    expectRect(strip.screenRect(), {150, 175, 300, 150}, "strip");
}

TEST(RectTransform, TransformScaleScalesAboutThePivotAndCarriesToChildren) {
    UiFixture f;
    auto& o = f.world.createObject("Scaled", &f.root().transform());
    auto& rt = UiFixture::place(o, 100, 100, 100, 50);  // pivot at the top left
    o.transform().setLocalScale({2, 2, 1});
    auto& child = UiFixture::place(f.world.createObject("Child", &o.transform()), 10, 10, 20, 20);
    f.step();
    expectRect(rt.screenRect(), {100, 100, 200, 100}, "scaled");
    expectRect(child.screenRect(), {120, 120, 40, 40}, "child");
}

TEST(RectTransform, MovingTheTransformMovesTheElement) {
    UiFixture f;
    auto& o = f.world.createObject("Toast", &f.root().transform());
    auto& rt = UiFixture::place(o, 50, 60, 100, 40);
    f.step();
    // The local position is the pivot relative to the parent's pivot (the canvas centre).
    EXPECT_EQ(o.transform().localPosition(), (Vec3{-350, 240, 0}));

    o.transform().setLocalPosition({-300, 240, 0});
    EXPECT_FLOAT_EQ(rt.screenRect().x, 100) << "counts before the next layout";
    f.step();
    EXPECT_EQ(rt.anchoredPosition, (Vec2{100, -60}));

    // A tween of the transform slides it like a tween of the anchored position would.
    f.world.tweens().localPosition(o, {-300, 140, 0}, 0.1f, Ease::Linear);
    f.step(10);
    EXPECT_FLOAT_EQ(rt.screenRect().y, 160);
    EXPECT_EQ(rt.anchoredPosition, (Vec2{100, -160}));

    // Setting the anchored position afterwards wins over the transform.
    rt.setAnchoredPosition({0, 0});
    f.step();
    EXPECT_EQ(rt.screenRect().x, 0);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{-400, 300, 0}));
}

TEST(RectTransform, ScreenPointsToLocalPointsPutAnIconUnderThePointer) {
    UiFixture f({1600, 1200});
    auto& parentObject = f.world.createObject("Parent", &f.root().transform());
    auto& parent = UiFixture::place(parentObject, 100, 100, 300, 200);
    auto& icon = f.element("Icon", parentObject);
    icon.sizeDelta = {20, 20};
    f.step();

    const Vec2 pointer{700, 500};
    const Vec2 local = parent.screenToLocal(pointer);
    // The parent's pivot is its top-left corner at (200, 200) px; 2 px per unit, y up.
    EXPECT_EQ(local, (Vec2{250, -150}));
    EXPECT_TRUE(parent.containsScreenPoint(pointer));
    EXPECT_FALSE(parent.containsScreenPoint({100, 100}));

    icon.setLocalPosition(local);
    expectRect(icon.screenRect(), {680, 480, 40, 40}, "icon centred on the pointer");
}

}  // namespace
}  // namespace altar::testing
