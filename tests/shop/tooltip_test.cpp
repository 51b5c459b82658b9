/*
 * Checks the tooltip in a shop world with a scripted mouse: its text, its place among its
 * siblings, its position and its hover callbacks. The fixture puts the tooltip between two
 * siblings on one canvas and runs a frame before a test begins. Tests show and hide it through
 * static calls that take the world, or through a clickable area's pointer events. Moving the mouse
 * takes effect only after a further frame, which pointAt runs.
 */
#include "shop/tooltip.h"

#include <gtest/gtest.h>

#include "platform/touch/clickable_area.h"
#include "shop/shop_world.h"

namespace altar {
namespace {

class TooltipTest : public ::testing::Test {
  protected:
    // Members initialise in the order they are declared, so the world must stay first, and the
    // background and text children exist before SetUp adds the Tooltip component.
    testing::ShopWorld w;
    SceneObject& other = w.ui("Other", w.canvas);
    SceneObject& tip = w.ui("Tooltip", w.canvas);
    RectTransform& rect = *tip.getComponent<RectTransform>();
    RectTransform& background = *w.ui("background", tip).getComponent<RectTransform>();
    Text& text = w.ui("text", tip).addComponent<Text>();
    Tooltip* tooltip = nullptr;
    // Created after the tooltip, so the tooltip does not start as the last child and the test for
    // being in front proves a real move.
    SceneObject& after = w.ui("After", w.canvas);

    void SetUp() override {
        // Placed from the canvas's lower-left corner, so anchored positions are canvas units.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        tooltip = &tip.addComponent<Tooltip>();
        tooltip->canvasRectTransform = w.canvas.getComponent<RectTransform>();
        w.g.run(1);
    }
    Vec2 canvasSize() const { return w.canvas.getComponent<RectTransform>()->size(); }
    // The screen point of a canvas point.
    Vec2 screenOf(Vec2 canvasPoint) const {
        // Canvas points count from the lower-left corner and local points from the centre, so {0,
        // 0} becomes minus half the canvas size.
        return w.canvas.getComponent<RectTransform>()->localToScreen(canvasPoint -
                                                                     canvasSize() / 2);
    }
    void pointAt(Vec2 canvasPoint) {
        w.g.script.moveMouse(screenOf(canvasPoint));
        w.g.run(1);
    }
};

TEST_F(TooltipTest, HiddenUntilShownThenInFrontWithABackgroundFittingItsText) {
    EXPECT_FALSE(tip.activeSelf());
    Tooltip::ShowTooltip_Static(w.g.world, "Iron helmet");
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_EQ(w.canvas.child(w.canvas.childCount() - 1), &tip);
    EXPECT_EQ(text.text, "Iron helmet");
    const Vec2 preferred = text.preferredSize();
    // The background is 8 units larger each way: a text of 60 by 12 needs 68 by 20.
    EXPECT_EQ(background.sizeDelta, Vec2(preferred.x + 8, preferred.y + 8));
    Tooltip::HideTooltip_Static(w.g.world);
    EXPECT_FALSE(tip.activeSelf());
}

TEST_F(TooltipTest, FollowsThePointerAndStaysInsideTheCanvas) {
    Tooltip::ShowTooltip_Static(w.g.world, "Sword");
    pointAt({100, 120});
    EXPECT_NEAR(rect.anchoredPosition.x, 100, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition.y, 120, 0.5f);
    const Vec2 size = background.sizeDelta;
    const Vec2 canvas = canvasSize();
    // This close to the top-right corner the tooltip has no room, so its far edges must land on
    // the canvas's edges. On a canvas 800 wide, a background 100 wide must sit at x 700, not 798.
    pointAt({canvas.x - 2, canvas.y - 2});
    EXPECT_NEAR(rect.anchoredPosition.x + size.x, canvas.x, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition.y + size.y, canvas.y, 0.5f);
}

TEST_F(TooltipTest, AFunctionsTextIsAskedForEveryFrame) {
    int calls = 0;
    Tooltip::ShowTooltip_Static(w.g.world, [&calls] { return "call " + std::to_string(++calls); });
    w.g.run(2);
    // One call on showing and one in each of the two frames make three.
    EXPECT_EQ(text.text, "call 3");
}

TEST_F(TooltipTest, AClickableAreaShowsAndHidesTheTooltipOnEnterAndExit) {
    SceneObject& row = w.ui("Row", w.canvas);
    // The area has to be there first: AddTooltip sets callbacks on an existing one and does not
    // create it, as the plain object below shows.
    auto& area = row.addComponent<ClickableArea>();
    Tooltip_Extensions::AddTooltip(row.transform(), "Potion: heals");
    ASSERT_TRUE(area.MouseOverOnceFunc && area.MouseOutOnceFunc);
    area.onPointerEnter({});
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_EQ(text.text, "Potion: heals");
    area.onPointerExit({});
    EXPECT_FALSE(tip.activeSelf());

    SceneObject& plain = w.ui("Plain", w.canvas);
    Tooltip::AddTooltip(plain.transform(), "never");  // nothing to hang it on: nothing happens
    EXPECT_EQ(plain.getComponent<ClickableArea>(), nullptr);

    // With the tooltip gone, the area's callbacks report instead of reaching it.
    w.g.world.destroyNow(tip);
    area.onPointerEnter({});
    EXPECT_TRUE(
        w.g.world.log().contains(LogLevel::Error, "Tooltip: no tooltip in the scene to show"));
}

}  // namespace
}  // namespace altar
