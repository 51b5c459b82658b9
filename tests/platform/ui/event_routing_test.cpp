#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_fixture.h"

namespace altar::testing {
namespace {

using Log = std::vector<std::string>;

// A plain click receiver that is not a control.
class ClickLog : public Component, public PointerClickHandler {
  public:
    ClickLog(Log& log, std::string line) : log_(&log), line_(std::move(line)) {}
    void onPointerClick(const PointerEvent&) override { log_->push_back(line_); }

  private:
    Log* log_;
    std::string line_;
};

TEST(PointerRouting, TopmostElementWinsByCanvasOrderThenSiblingOrder) {
    UiFixture f;
    Log log;
    // Two overlapping siblings: the later one is drawn on top.
    auto& a = f.panel("A", f.root(), 100, 100, 200, 200);
    auto& b = f.panel("B", f.root(), 200, 200, 200, 200);
    a.addComponent<PointerRecorder>(log);
    b.addComponent<PointerRecorder>(log);
    // A canvas made later but sorted below the first one must not cover it.
    auto& low = f.world.createObject("LowCanvas");
    low.addComponent<Canvas>().sortingOrder = -1;
    auto& c = f.panel("C", low, 200, 200, 600, 400);
    c.addComponent<PointerRecorder>(log);
    f.step();

    f.click({250, 250});  // A and B overlap here
    f.click({150, 150});  // only A
    f.click({600, 500});  // only the low canvas
    EXPECT_EQ(log, (Log{"B:enter", "B:down", "B:up", "B:click", "B:exit", "A:enter", "A:down",
                        "A:up", "A:click", "A:exit", "C:enter", "C:down", "C:up", "C:click"}));

    // Raising the low canvas above the other makes it cover everything.
    low.getComponent<Canvas>()->sortingOrder = 5;
    f.step();
    EXPECT_EQ(f.ui.hitTest({250, 250}), &c);
}

TEST(PointerRouting, CanvasGroupsBlockLetThroughOrSwallow) {
    struct Case {
        const char* name;
        bool blocksRaycasts;
        bool interactable;
        Log expected;
        bool uiUnderPointer;
    };
    const Case cases[] = {
        {"blocking overlay takes the click", true, true, {"Overlay:click"}, true},
        {"see-through overlay lets it reach below", false, true, {"Below:click"}, true},
        {"non-interactable overlay swallows it", true, false, {}, true},
    };
    for (const auto& c : cases) {
        UiFixture f;
        Log clicks;
        auto& below = f.panel("Below", f.root(), 0, 0, 400, 400);
        below.addComponent<Button>().addListener([&] { clicks.push_back("Below:click"); });
        auto& overlay = f.panel("Overlay", f.root(), 0, 0, 400, 400);
        auto& group = overlay.addComponent<CanvasGroup>();
        group.blocksRaycasts = c.blocksRaycasts;
        group.interactable = c.interactable;
        // The overlay's receiver is not a control (which would check its groups itself) and
        // sits on a child, so the group has to act on its whole subtree.
        f.panel("Inner", overlay, 0, 0, 400, 400).addComponent<ClickLog>(clicks, "Overlay:click");
        f.step();

        f.script.click(0, {50, 50});
        f.step();
        EXPECT_EQ(f.ui.uiUnderPointer(), c.uiUnderPointer) << c.name;
        f.step();
        EXPECT_EQ(clicks, c.expected) << c.name;
    }
}

TEST(PointerRouting, DisabledButtonRefusesClicksAndOnlyTheLeftButtonClicks) {
    UiFixture f;
    int clicks = 0;
    auto& buttonObject = f.panel("Button", f.root(), 0, 0, 200, 100);
    auto& button = buttonObject.addComponent<Button>();
    button.addListener([&] { ++clicks; });
    // The label on top catches the hit; the click bubbles up to the button.
    auto& label = f.world.createObject("Label", &buttonObject.transform());
    UiFixture::place(label, 0, 0, 200, 100);
    label.addComponent<Text>().text = "Play";
    f.step();

    f.click({100, 50});
    EXPECT_EQ(clicks, 1);
    f.click({100, 50}, 1);  // right button
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    f.click({100, 50});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(f.ui.uiUnderPointer()) << "a disabled button still covers what lies beneath";
    EXPECT_EQ(button.state(), Selectable::State::Disabled);

    // Code may still run it as if pressed.
    button.invoke();
    EXPECT_EQ(clicks, 2);
}

TEST(PointerRouting, EventsBubbleToTheNearestEnabledHandler) {
    UiFixture f;
    Log log;
    auto& outer = f.panel("Outer", f.root(), 0, 0, 400, 400);
    outer.addComponent<PointerRecorder>(log);
    auto& middle = f.panel("Middle", outer, 0, 0, 400, 400);
    auto& off = middle.addComponent<PointerRecorder>(log);
    off.setEnabled(false);                    // a disabled handler is passed over
    f.panel("Leaf", middle, 0, 0, 400, 400);  // no handler of its own
    f.step();

    f.script.click(0, {10, 10});
    f.step(2);
    EXPECT_EQ(log, (Log{"Outer:enter", "Outer:down", "Outer:up", "Outer:click"}));
}

TEST(PointerRouting, EnterAndExitFollowTheChainUnderThePointer) {
    UiFixture f;
    Log log;
    auto& a = f.panel("A", f.root(), 100, 100, 300, 300);
    a.addComponent<PointerRecorder>(log);
    auto& child = f.panel("Child", a, 100, 100, 100, 100);
    child.addComponent<PointerRecorder>(log);
    auto& b = f.panel("B", f.root(), 500, 100, 100, 100);
    b.addComponent<PointerRecorder>(log);
    f.step();

    const auto moveTo = [&](Vec2 p) {
        f.script.moveMouse(p);
        f.step();
    };
    moveTo({350, 350});  // A
    moveTo({250, 250});  // A's child: A stays entered
    moveTo({550, 150});  // B
    moveTo({700, 500});  // nothing
    moveTo({250, 250});  // straight into the child: the innermost hears it first
    EXPECT_EQ(log, (Log{"A:enter", "Child:enter", "Child:exit", "A:exit", "B:enter", "B:exit",
                        "Child:enter", "A:enter"}));
    EXPECT_EQ(f.ui.hovered(), &child);
}

TEST(PointerRouting, ClickNeedsPressAndReleaseOnTheSameReceiver) {
    UiFixture f;
    Log log;
    f.panel("A", f.root(), 0, 0, 100, 100).addComponent<PointerRecorder>(log);
    f.panel("B", f.root(), 200, 0, 100, 100).addComponent<PointerRecorder>(log);
    f.step();

    f.script.moveMouse({50, 50});
    f.script.mouseDown(0);
    f.script.moveMouse({250, 50}, 1);
    f.script.mouseUp(0, 1);
    f.step(2);
    // The release goes to where the press went; nobody is clicked.
    EXPECT_EQ(log, (Log{"A:enter", "A:down", "A:exit", "B:enter", "A:up"}));
}

TEST(PointerRouting, SelectionFollowsPressesOnInteractableControls) {
    UiFixture f;
    auto& first = f.panel("First", f.root(), 0, 0, 100, 100);
    first.addComponent<Button>();
    auto& locked = f.panel("Locked", f.root(), 200, 0, 100, 100);
    locked.addComponent<Button>().interactable = false;
    f.panel("Plain", f.root(), 400, 0, 100, 100);
    f.step();

    f.click({50, 50});
    EXPECT_EQ(f.ui.selected(), &first);
    f.click({450, 50});  // an element that is not a control clears the selection
    EXPECT_EQ(f.ui.selected(), nullptr);
    f.click({50, 50});
    f.click({250, 50});  // so does a control that cannot be used
    EXPECT_EQ(f.ui.selected(), nullptr);

    f.ui.setSelected(&locked);
    EXPECT_EQ(f.ui.selected(), &locked);
    f.world.destroy(locked);
    f.step();
    EXPECT_EQ(f.ui.selected(), nullptr);
}

TEST(PointerRouting, UiUnderPointerOnlyOverHitTargets) {
    UiFixture f;
    f.panel("Solid", f.root(), 0, 0, 100, 100);
    auto& ghost = f.panel("Ghost", f.root(), 200, 0, 100, 100);
    ghost.getComponent<Image>()->raycastTarget = false;
    auto& hidden = f.panel("Hidden", f.root(), 400, 0, 100, 100);
    f.step();
    hidden.setActive(false);

    const struct {
        Vec2 at;
        bool expected;
    } cases[] = {{{50, 50}, true}, {{250, 50}, false}, {{450, 50}, false}, {{650, 50}, false}};
    for (const auto& c : cases) {
        f.script.moveMouse(c.at);
        f.step();
        EXPECT_EQ(f.ui.uiUnderPointer(), c.expected) << c.at.x;
    }
}

}  // namespace
}  // namespace altar::testing
