/*
 * Checks where the vertical, grid and horizontal layout groups put their children, as screen
 * rectangles after a frame. The list and grid tests fill their container through TemplateList,
 * which keeps an inactive template beside the real entries; the alignment test places two panels
 * directly. Layout happens during a step, so each change to children or settings is followed by
 * one before the rectangles are read. Scale is 1 throughout, so canvas units and pixels have equal
 * size.
 */
#include <gtest/gtest.h>

#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"
#include "platform/ui/vertical_layout_group.h"
#include "support/require.h"

namespace altar::testing {
namespace {

// A list panel rebuilt the way the game's panels are: a hidden template child, and one copy
// of it per entry added under the same parent. The copy is written out by hand here.
struct TemplateList {
    // Held by reference: the fixture and the container must outlive this helper.
    UiFixture& f;
    SceneObject& container;
    SceneObject& templ;

    TemplateList(UiFixture& fixture, SceneObject& c)
        : f(fixture),
          container(c),
          templ(fixture.world.createObject("itemTemplate", &c.transform())) {
        auto& rt = templ.addComponent<RectTransform>();
        rt.sizeDelta = {120, 30};
        templ.addComponent<Image>();
        templ.addComponent<Text>().text = "template";
        // An inactive child takes no room in the layout. Left active, the template would hold the
        // first place and push every copy down by one entry.
        templ.setActive(false);
    }

    // Takes anchors, pivot and size from the template but not its position, which the layout group
    // decides. Each copy becomes the container's last child, so entries are laid out in the order
    // of the calls. The world owns the object, so the returned reference is good only until it is
    // destroyed.
    SceneObject& addCopy(const std::string& label) {
        auto& copy = f.world.createObject(label, &container.transform());
        auto& rt = copy.addComponent<RectTransform>();
        const auto& from = *templ.getComponent<RectTransform>();
        rt.anchorMin = from.anchorMin;
        rt.anchorMax = from.anchorMax;
        rt.pivot = from.pivot;
        rt.sizeDelta = from.sizeDelta;
        copy.addComponent<Image>();
        copy.addComponent<Text>().text = label;
        copy.setActive(true);
        return copy;
    }
};

// Goes through require() so that an object without a RectTransform is reported by its path instead
// of being dereferenced as null.
ScreenRect rectOf(const SceneObject& o) {
    return testing::require(o.getComponent<RectTransform>(), "the rect of " + o.path())
        .screenRect();
}

TEST(Layout, VerticalListBuiltFromATemplateLaysItselfOut) {
    UiFixture f;
    auto& container = f.world.createObject("Content", &f.root().transform());
    UiFixture::place(container, 100, 50, 200, 400);
    auto& layout = container.addComponent<VerticalLayoutGroup>();
    layout.padding = {.left = 5, .right = 0, .top = 10, .bottom = 0};
    layout.spacing = 4;
    TemplateList list(f, container);
    auto& a = list.addCopy("A");
    auto& b = list.addCopy("B");
    auto& c = list.addCopy("C");
    f.step();

    // The container's corner plus the padding gives x 100 + 5 = 105 and y 50 + 10 = 60. Each later
    // entry starts one height and one gap further down: 60 + 30 + 4 = 94, then 128.
    EXPECT_EQ(rectOf(a), (ScreenRect{105, 60, 120, 30}));
    EXPECT_EQ(rectOf(b), (ScreenRect{105, 94, 120, 30}));
    EXPECT_EQ(rectOf(c), (ScreenRect{105, 128, 120, 30}));

    // Rebuilt with one entry fewer, and one added later: the gaps close, the new one follows.
    f.world.destroy(b);
    // The step lets the destruction of B take effect before D is added.
    f.step();
    auto& d = list.addCopy("D");
    f.step();
    EXPECT_EQ(rectOf(c), (ScreenRect{105, 94, 120, 30}));
    EXPECT_EQ(rectOf(d), (ScreenRect{105, 128, 120, 30}));

    // Hiding an entry takes it out of the layout too.
    a.setActive(false);
    f.step();
    EXPECT_EQ(rectOf(c), (ScreenRect{105, 60, 120, 30}));
}

TEST(Layout, GridFillsRowsLeftToRightThenTopToBottom) {
    UiFixture f;
    auto& container = f.world.createObject("Grid", &f.root().transform());
    UiFixture::place(container, 0, 0, 300, 100);
    auto& grid = container.addComponent<GridLayoutGroup>();
    grid.cellSize = {54, 54};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 5;
    grid.resizeToFit = true;
    TemplateList list(f, container);
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(&list.addCopy("Cell" + std::to_string(i)));
    }
    f.step();

    // With five columns, cell i sits at column i % 5 and row i / 5, each times 54; cell 6 is
    // therefore at 54, 54.
    const Vec2 expected[] = {{0, 0}, {54, 0}, {108, 0}, {162, 0}, {216, 0}, {0, 54}, {54, 54}};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const ScreenRect r = rectOf(*cells[i]);
        EXPECT_EQ((Vec2{r.x, r.y}), expected[i]) << "cell " << i;
        EXPECT_EQ((Vec2{r.width, r.height}), (Vec2{54, 54})) << "cells take the cell size";
    }
    // Seven cells in five columns need two rows, 2 * 54 = 108, so resizeToFit has replaced the
    // height of 100 set above.
    EXPECT_FLOAT_EQ(container.getComponent<RectTransform>()->height(), 108) << "two rows";

    // A flexible grid takes as many columns as fit: 300 wide with 10 spacing fits 4.
    grid.constraint = GridConstraint::Flexible;
    grid.spacing = {10, 10};
    f.step();
    // Four cells need 4 * 54 + 3 * 10 = 246, while five would need 310. Cell 3 starts at 3 * 64 =
    // 192, and cell 4 wraps to the second row at y 64.
    EXPECT_EQ(rectOf(*cells[3]).x, 192);
    EXPECT_EQ(rectOf(*cells[4]).x, 0);
    EXPECT_EQ(rectOf(*cells[4]).y, 64);
}

TEST(Layout, AlignmentPlacesTheBlockInsideTheGroup) {
    struct Case {
        ChildAlignment alignment;
        // Stretching acts across the row only: the children grow from 40 to the full height of 100
        // and keep their width.
        bool stretch;
        ScreenRect first, second;
    };
    // A 400x100 row holding two 100x40 children 20 apart (a block 220 wide).
    const Case cases[] = {
        {ChildAlignment::UpperLeft, false, {0, 0, 100, 40}, {120, 0, 100, 40}},
        {ChildAlignment::MiddleCenter, false, {90, 30, 100, 40}, {210, 30, 100, 40}},
        {ChildAlignment::LowerRight, false, {180, 60, 100, 40}, {300, 60, 100, 40}},
        {ChildAlignment::MiddleCenter, true, {90, 0, 100, 100}, {210, 0, 100, 100}},
    };
    // The spare room is 400 - 220 = 180 across and 100 - 40 = 60 down. The middle uses half,
    // giving 90 and 30, and the lower right uses all of it; the second child always follows 100 +
    // 20 further right.
    for (const auto& c : cases) {
        UiFixture f;
        auto& row = f.world.createObject("Row", &f.root().transform());
        UiFixture::place(row, 0, 0, 400, 100);
        auto& h = row.addComponent<HorizontalLayoutGroup>();
        h.spacing = 20;
        h.childAlignment = c.alignment;
        h.stretchChildren = c.stretch;
        auto& first = f.panel("First", row, 0, 0, 100, 40);
        auto& second = f.panel("Second", row, 0, 0, 100, 40);
        // A centred pivot must not shift the result.
        second.getComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        f.step();
        const int index = static_cast<int>(c.alignment);
        EXPECT_EQ(rectOf(first), c.first) << index << " stretch " << c.stretch;
        EXPECT_EQ(rectOf(second), c.second) << index << " stretch " << c.stretch;
    }
}

}  // namespace
}  // namespace altar::testing
