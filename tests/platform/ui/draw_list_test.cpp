/*
 * Checks the draw commands the UI system produces for a frame, and the geometry helpers that turn
 * a command into the visible part of an image or the origin of a text block. Each test builds a
 * small tree, steps the fixture so that the draw list reflects it, and then reads commands by
 * position, so the expected index depends on canvas order and tree order. Two tests also compare
 * drawing with hit testing, since what is drawn and what catches the pointer can differ.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/draw_geometry.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace altar::testing {
namespace {

// Gives null past the end of the list, so a test can stop at an ASSERT_NE instead of reading out
// of bounds. The pointer leads into the draw list itself, so look the command up again after a
// step.
const DrawCommand* commandAt(const UiSystem& ui, std::size_t i) {
    const auto& all = ui.drawList().commands();
    return i < all.size() ? &all[i] : nullptr;
}

TEST(UiDrawing, FillAmountShowsTheRightPartOfTheImage) {
    UiFixture f({1600, 1200});
    auto& bar = f.panel("Bar", f.root(), 100, 50, 200, 20);
    auto& image = *bar.getComponent<Image>();
    image.fillAmount = 0.25f;
    image.color = {1, 0, 0, 1};
    f.step();

    const DrawCommand* c = commandAt(f.ui, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, DrawCommand::Kind::Rect);
    // The canvas scale is 2 here, so the placed rectangle 100, 50, 200, 20 doubles in pixels. It
    // stays the full rectangle; the fill amount travels beside it.
    EXPECT_EQ(c->rect, (ScreenRect{200, 100, 400, 40}));
    EXPECT_FLOAT_EQ(c->fillAmount, 0.25f);
    EXPECT_EQ(c->color, (Color{1, 0, 0, 1}));

    struct Case {
        FillMethod method;
        FillOrigin origin;
        ScreenRect shown;
    };
    // A quarter of 400 x 40 is 100 wide or 10 high. Filling from the end moves the origin: 200 +
    // 400 - 100 = 500 from the right, and 100 + 40 - 10 = 130 from the bottom, because screen y
    // grows downwards.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Start, {200, 100, 100, 40}},  // from the left
        {FillMethod::Horizontal, FillOrigin::End, {500, 100, 100, 40}},    // from the right
        {FillMethod::Vertical, FillOrigin::Start, {200, 130, 400, 10}},    // from the bottom
        {FillMethod::Vertical, FillOrigin::End, {200, 100, 400, 10}},      // from the top
        {FillMethod::Radial, FillOrigin::Start, {200, 100, 400, 40}},      // an angle, not a part
    };
    for (const auto& k : cases) {
        image.fillMethod = k.method;
        image.fillOrigin = k.origin;
        // The fill settings reach the draw command only through a new frame, so each case steps
        // before reading it.
        f.step();
        const DrawCommand* cmd = commandAt(f.ui, 0);
        ASSERT_NE(cmd, nullptr);
        EXPECT_EQ(filledPart(cmd->rect, cmd->fillMethod, cmd->fillOrigin, cmd->fillAmount), k.shown)
            << static_cast<int>(k.method) << "/" << static_cast<int>(k.origin);
    }

    image.fillAmount = 1.7f;  // out of range is shown full
    f.step();
    EXPECT_FLOAT_EQ(commandAt(f.ui, 0)->fillAmount, 1);
}

TEST(UiDrawing, TextIsDrawnInItsRectangleWithItsAlignmentAndScaledFont) {
    UiFixture f({1600, 1200});
    auto& label = f.world.createObject("Label", &f.root().transform());
    UiFixture::place(label, 50, 25, 100, 20);
    auto& text = label.addComponent<Text>();
    text.text = "Ready";
    text.fontSize = 10;
    text.alignment = TextAlign::MiddleRight;
    f.step();

    const DrawCommand* c = commandAt(f.ui, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, DrawCommand::Kind::Text);
    EXPECT_EQ(c->text, "Ready");
    EXPECT_EQ(c->rect, (ScreenRect{100, 50, 200, 40}));
    EXPECT_FLOAT_EQ(c->fontSize, 20) << "font size in pixels at scale 2";
    EXPECT_EQ(c->align, TextAlign::MiddleRight);

    // A 50x12 px text block in that rectangle, for each alignment.
    const struct {
        TextAlign align;
        Vec2 origin;
    } cases[] = {
        {TextAlign::UpperLeft, {100, 50}},    {TextAlign::UpperCenter, {175, 50}},
        {TextAlign::UpperRight, {250, 50}},   {TextAlign::MiddleLeft, {100, 64}},
        {TextAlign::MiddleCenter, {175, 64}}, {TextAlign::MiddleRight, {250, 64}},
        {TextAlign::LowerLeft, {100, 78}},    {TextAlign::LowerCenter, {175, 78}},
        {TextAlign::LowerRight, {250, 78}},
    };
    // The spare room is 200 - 50 = 150 across and 40 - 12 = 28 down. Centring adds half of it,
    // giving 100 + 75 = 175 and 50 + 14 = 64; right and lower alignment add all of it, giving 250
    // and 78.
    for (const auto& k : cases) {
        EXPECT_EQ(alignedTextOrigin(c->rect, k.align, {50, 12}), k.origin)
            << static_cast<int>(k.align);
    }

    // Without font metrics the preferred size is estimated from the characters and lines.
    text.text = "ab\nlonger";
    // The longest line has 6 characters and there are 2 lines. At font size 10 that is 6 * 5 = 30
    // by 2 * 12 = 24, in canvas units and not doubled by the scale.
    EXPECT_EQ(text.preferredSize(), (Vec2{30, 24}));
}

TEST(UiDrawing, DrawOrderGroupOpacityAndStateTints) {
    UiFixture f;
    auto& back = f.panel("Back", f.root(), 0, 0, 400, 400);
    auto& group = back.addComponent<CanvasGroup>();
    group.alpha = 0.5f;
    auto& front = f.panel("Front", back, 0, 0, 100, 100);
    front.getComponent<Image>()->color = {0, 1, 0, 0.8f};
    auto& buttonObject = f.panel("Button", f.root(), 500, 0, 100, 100);
    auto& button = buttonObject.addComponent<Button>();
    button.interactable = false;
    auto& top = f.world.createObject("TopCanvas");
    top.addComponent<Canvas>().sortingOrder = 1;
    f.panel("Overlay", top, 0, 0, 10, 10);
    f.step();

    const auto& cmds = f.ui.drawList().commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].rect.width, 400) << "parent first";
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.5f);
    EXPECT_EQ(cmds[1].rect.width, 100) << "then its child";
    // Front's own alpha of 0.8 times the 0.5 of the group on its parent gives 0.4.
    EXPECT_FLOAT_EQ(cmds[1].color.a, 0.4f) << "the group's opacity multiplies";
    EXPECT_EQ(cmds[2].color, button.disabledColor) << "a disabled button shows its colour";
    EXPECT_EQ(cmds[3].rect.width, 10) << "the higher canvas last";

    group.alpha = 0;
    button.interactable = true;
    f.step();
    // Back and Front both drop out, which leaves the button as command 0 and the overlay after it.
    ASSERT_EQ(f.ui.drawList().commands().size(), 2u) << "a transparent group draws nothing";
    EXPECT_EQ(f.ui.drawList().commands()[0].color, button.normalColor);
    EXPECT_EQ(f.ui.hitTest({50, 50}), &front) << "but still catches hits";
}

TEST(UiDrawing, RectMaskClipsDrawingAndHits) {
    UiFixture f;
    auto& viewport = f.world.createObject("Viewport", &f.root().transform());
    UiFixture::place(viewport, 100, 100, 200, 100);
    viewport.addComponent<RectMask>();
    auto& row = f.panel("Row", viewport, 0, 80, 200, 60);  // half of it below the viewport
    f.step();

    // The viewport has a mask but no image, so command 0 belongs to the row.
    const DrawCommand* c = commandAt(f.ui, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->clipped);
    EXPECT_EQ(c->clip, (ScreenRect{100, 100, 200, 100}));
    // The row covers y 180 to 240 and the mask ends at 200, so 190 lies in the visible part and
    // 230 in the clipped part.
    EXPECT_EQ(f.ui.hitTest({150, 190}), &row);
    EXPECT_EQ(f.ui.hitTest({150, 230}), nullptr) << "the hidden half catches nothing";
}

}  // namespace
}  // namespace altar::testing
