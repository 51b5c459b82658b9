#include "inventory/ui_item.h"

#include <gtest/gtest.h>

#include "inventory/item_assets.h"
#include "inventory/panel_world.h"
#include "inventory/ui_item_drag.h"

namespace altar {
namespace {

// A draggable icon and the floating icon on a canvas of 1280 x 720 pixels for 640 x 360
// units (two pixels a unit), with the item assets' sword sprite.
class UI_ItemTest : public ::testing::Test {
  protected:
    testing::PanelWorld w;
    Sprite sword;
    UI_Item* icon = nullptr;
    UI_ItemDrag* drag = nullptr;

    void SetUp() override {
        w.g.ui.setScreenSize({1280, 720});
        w.canvas.getComponent<Canvas>()->referenceResolution = {640, 360};
        w.g.world.createObject("ItemAssets").addComponent<ItemAssets>().s_Sword = &sword;

        SceneObject& iconObject = w.ui("Icon", w.canvas);
        iconObject.getComponent<RectTransform>()->anchoredPosition = {-100, 0};
        iconObject.addComponent<Image>();
        iconObject.addComponent<CanvasGroup>();
        w.image("image", iconObject).raycastTarget = false;
        icon = &iconObject.addComponent<UI_Item>();

        SceneObject& dragObject = w.ui("Drag", w.canvas);
        dragObject.addComponent<CanvasGroup>();
        w.image("image", dragObject).raycastTarget = false;
        drag = &dragObject.addComponent<UI_ItemDrag>();
        icon->SetItem(std::make_shared<Item>());
        w.g.run(1);
    }
};

TEST_F(UI_ItemTest, DraggingFadesTheIconMovesItWithThePointerAndShowsTheFloatingIcon) {
    EXPECT_EQ(UI_ItemDrag::Instance.get(), drag);
    EXPECT_FALSE(drag->object().activeSelf());  // hidden from the start
    // Game items are of kind None and show the sword.
    EXPECT_EQ(icon->image->sprite, &sword);

    // The icon's centre: 100 units left of the middle is 200 pixels.
    w.g.script.moveMouse({440, 360});
    w.g.script.mouseDown(0);
    w.g.script.moveMouse({520, 300}, 1);
    w.g.script.moveMouse({540, 200}, 2);
    w.g.run(3);
    EXPECT_TRUE(w.g.world.log().contains("clicked onNone"));
    ASSERT_TRUE(drag->object().activeSelf());
    EXPECT_EQ(drag->image->sprite, &sword);
    EXPECT_EQ(drag->GetItem(), icon->item);
    EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, 0.5f);
    EXPECT_FALSE(icon->canvasGroup->blocksRaycasts);
    // The floating icon sits under the pointer: (540, 200) px is (-50, 80) units from the
    // middle.
    const Vec2 at = drag->rectTransform->localPosition();
    EXPECT_NEAR(at.x, -50, 0.01f);
    EXPECT_NEAR(at.y, 80, 0.01f);

    w.g.script.mouseUp(0);
    w.g.run(1);
    EXPECT_FALSE(drag->object().activeSelf());
    EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, 1);
    EXPECT_TRUE(icon->canvasGroup->blocksRaycasts);
    // Moved as far as the pointer: 100 px right, 160 px up = 50 and 80 units.
    const Vec2 moved = icon->rectTransform->effectiveAnchoredPosition();
    EXPECT_NEAR(moved.x, -50, 0.01f);
    EXPECT_NEAR(moved.y, 80, 0.01f);
}

TEST_F(UI_ItemTest, WithoutTheFloatingIconOrTheItemAssetsThoseStepsAreSkipped) {
    w.g.world.destroyNow(drag->object());
    w.g.world.destroyNow(ItemAssets::Instance->object());
    icon->SetItem(std::make_shared<Item>());
    EXPECT_TRUE(
        w.g.world.log().contains("UI_Item 'Canvas/Icon': no ItemAssets for the item's sprite"));
    w.g.script.moveMouse({440, 360});
    w.g.script.mouseDown(0);
    w.g.script.moveMouse({540, 200}, 1);
    w.g.script.mouseUp(0, 2);
    w.g.run(3);
    EXPECT_TRUE(w.g.world.log().contains("UI_Item 'Canvas/Icon': no UI_ItemDrag to show"));
    EXPECT_TRUE(w.g.world.log().contains("UI_Item 'Canvas/Icon': no UI_ItemDrag to hide"));
    EXPECT_FLOAT_EQ(icon->canvasGroup->alpha, 1);
}

}  // namespace
}  // namespace altar
