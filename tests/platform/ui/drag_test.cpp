#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_fixture.h"

namespace altar::testing {
namespace {

// An icon that follows the pointer the way inventory icons do: it adds each drag delta
// (already in canvas units) to its anchored position, and goes half transparent meanwhile.
class DraggedIcon : public Component,
                    public DragBeginHandler,
                    public DragHandler,
                    public DragEndHandler {
  public:
    std::vector<Vec2> deltas;
    int begun = 0;
    int ended = 0;
    void onDragBegin(const PointerEvent&) override {
        ++begun;
        getComponent<CanvasGroup>()->alpha = 0.5f;
        getComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void onDrag(const PointerEvent& e) override {
        deltas.push_back(e.delta);
        auto* rt = getComponent<RectTransform>();
        rt->anchoredPosition += e.delta;
    }
    void onDragEnd(const PointerEvent&) override {
        ++ended;
        getComponent<CanvasGroup>()->alpha = 1;
        getComponent<CanvasGroup>()->blocksRaycasts = true;
    }
};

class DropTarget : public Component, public DropHandler {
  public:
    int drops = 0;
    void onDrop(const PointerEvent&) override { ++drops; }
};

TEST(Dragging, DeltaIsTheScreenMovementDividedByTheCanvasScale) {
    // Twice the reference resolution: one canvas unit is two pixels.
    UiFixture f({1600, 1200});
    auto& slot = f.panel("Slot", f.root(), 500, 0, 100, 100);
    auto& target = slot.addComponent<DropTarget>();
    auto& iconObject = f.panel("Icon", f.root(), 100, 100, 50, 50);
    iconObject.addComponent<CanvasGroup>();
    auto& icon = iconObject.addComponent<DraggedIcon>();
    f.step();
    ASSERT_FLOAT_EQ(f.canvas.scaleFactor(), 2);
    const ScreenRect start = iconObject.getComponent<RectTransform>()->screenRect();
    EXPECT_EQ(start, (ScreenRect{200, 200, 100, 100}));

    f.script.moveMouse({250, 250});
    f.script.mouseDown(0);
    f.script.moveMouse({254, 250}, 1);   // under the drag threshold: nothing yet
    f.script.moveMouse({370, 250}, 2);   // the drag begins
    f.script.moveMouse({1050, 150}, 3);  // over the slot
    f.script.mouseUp(0, 4);
    f.step(2);
    EXPECT_EQ(icon.begun, 0);
    f.step();
    EXPECT_EQ(icon.begun, 1);
    EXPECT_FLOAT_EQ(iconObject.getComponent<CanvasGroup>()->alpha, 0.5f);
    f.step(2);

    ASSERT_EQ(icon.deltas.size(), 2u);
    // The first step covers everything since the press; canvas units have y up.
    EXPECT_EQ(icon.deltas[0], (Vec2{60, 0}));
    EXPECT_EQ(icon.deltas[1], (Vec2{340, 50}));
    EXPECT_EQ(icon.ended, 1);
    EXPECT_EQ(target.drops, 1) << "the icon let hits through while dragged, so the slot got it";
    // The icon moved exactly as far as the pointer did.
    const ScreenRect end = iconObject.getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(end.x - start.x, 1050 - 250);
    EXPECT_FLOAT_EQ(end.y - start.y, 150 - 250);
}

TEST(Dragging, DraggingAScrollViewDoesNotClickTheButtonUnderThePointer) {
    UiFixture f;
    auto& view = f.panel("View", f.root(), 0, 0, 200, 200);
    auto& scroll = view.addComponent<ScrollRect>();
    auto& content = f.world.createObject("Content", &view.transform());
    scroll.content = &UiFixture::place(content, 0, 0, 200, 600);
    scroll.horizontal = false;
    int clicks = 0;
    auto& row = f.panel("Row", content, 0, 0, 200, 200);
    row.addComponent<Button>().addListener([&] { ++clicks; });
    f.step();

    f.script.moveMouse({100, 150});
    f.script.mouseDown(0);
    f.script.moveMouse({100, 30}, 1);  // drag up by 120 px: the list scrolls down
    f.script.mouseUp(0, 2);
    f.step(3);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(scroll.contentOffset(), (Vec2{0, 120}));
    EXPECT_NE(row.getComponent<Button>()->state(), Selectable::State::Pressed)
        << "the press on the row ended when the drag began";

    // A plain click on a row still clicks.
    f.click({100, 20});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace altar::testing
