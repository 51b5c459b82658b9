/*
 * Drives buttons, listener lists, toggles, sliders and scroll views through direct calls and
 * scripted mouse input. The control tests each build a UiFixture, put the control under its root,
 * and step frames where input, layout or destruction has to take effect. Change listeners append
 * to a vector, so a missing, repeated or unwanted notification shows up as a wrong sequence.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_fixture.h"

namespace altar::testing {
namespace {

TEST(Button, ListenersBoundToAnOwnerAreDroppedWithIt) {
    UiFixture f;
    auto& button = f.panel("Button", f.root(), 0, 0, 100, 100).addComponent<Button>();
    auto& panel = f.world.createObject("Panel");
    auto& listener = panel.addComponent<RectTransform>();  // any component can own a listener
    std::vector<std::string> calls;
    button.addListener(listener, [&] { calls.push_back("panel"); });
    button.addListener([&] { calls.push_back("free"); });
    button.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"panel", "free"}));

    f.world.destroy(panel);
    f.step();
    calls.clear();
    button.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
    EXPECT_EQ(button.onClick.listenerCount(), 1u);

    button.removeAllListeners();
    button.invoke();
    // The vector was not cleared after the previous invoke, so a size of 1 means that this invoke
    // added nothing.
    EXPECT_EQ(calls.size(), 1u);
}

TEST(Button, ListenersMayChangeTheListWhileItRuns) {
    ListenerList<> list;
    std::vector<int> calls;
    // Declared before the first listener because that lambda captures it by reference; the real id
    // is stored only when the second listener is added.
    ListenerList<>::Id second = 0;
    list.addListener([&] {
        calls.push_back(1);
        list.removeListener(second);                    // not called after its removal
        list.addListener([&] { calls.push_back(3); });  // first called next time
    });
    second = list.addListener([&] { calls.push_back(2); });
    list.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    // The first listener runs again and adds one more 3, but only the 3 added during the first
    // invoke is called, which gives 1, 3 after the earlier 1.
    list.invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(Toggle, ClickFlipsItAndTellsListenersOnlyOfChanges) {
    UiFixture f;
    auto& o = f.panel("Toggle", f.root(), 0, 0, 100, 100);
    auto& toggle = o.addComponent<Toggle>();
    auto& check = f.panel("Check", o, 10, 10, 20, 20);
    toggle.graphic = check.getComponent<Image>();
    std::vector<bool> heard;
    toggle.onValueChanged.addListener([&](bool v) { heard.push_back(v); });
    f.step();
    EXPECT_FALSE(check.getComponent<Image>()->enabled()) << "the check mark shows the value";

    f.click({50, 50});
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(check.getComponent<Image>()->enabled());
    toggle.setIsOn(true);  // no change, no call
    toggle.setIsOnWithoutNotify(false);
    f.click({50, 50});
    // The silent reset to false is not heard, so the second click turns the toggle on again and
    // the list holds two trues with no false between them.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));

    toggle.interactable = false;
    f.click({50, 50});
    EXPECT_TRUE(toggle.isOn);
}

TEST(Slider, ValueStaysInItsRange) {
    UiFixture f;
    auto& slider = f.panel("Slider", f.root(), 0, 0, 200, 20).addComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged.addListener([&](float v) { heard.push_back(v); });
    slider.setMaxValue(10);
    slider.setValue(12);
    EXPECT_FLOAT_EQ(slider.value, 10);
    slider.setValue(-3);
    EXPECT_FLOAT_EQ(slider.value, 0);
    slider.setValue(7.5f);
    slider.setMaxValue(5);  // shrinking the range pulls the value in, and says so
    EXPECT_FLOAT_EQ(slider.value, 5);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
    slider.wholeNumbers = true;
    slider.setValue(2.4f);
    EXPECT_FLOAT_EQ(slider.value, 2);
    // One entry per change, each after limiting: 12 became 10, -3 became 0, 7.5 fitted, the
    // smaller maximum gave 5, and 2.4 was rounded to 2.
    EXPECT_EQ(heard, (std::vector<float>{10, 0, 7.5f, 5, 2}));

    // Authored out of range: laid out clamped, silently.
    slider.value = 40;
    f.step();
    EXPECT_FLOAT_EQ(slider.value, 5);
    EXPECT_EQ(heard.size(), 5u);
}

TEST(Slider, PressingAlongTheTrackSetsTheValueAndMovesTheFill) {
    UiFixture f;
    auto& o = f.panel("Slider", f.root(), 100, 100, 200, 20);
    auto& slider = o.addComponent<Slider>();
    slider.maxValue = 100;
    auto& fill = f.world.createObject("Fill", &o.transform()).addComponent<RectTransform>();
    // The fill starts with no width and the full height of the track, so the width checked below
    // comes from the slider.
    fill.anchorMin = {0, 0};
    fill.anchorMax = {0, 1};
    fill.sizeDelta = {};
    slider.fillRect = &fill;
    f.step();

    f.script.moveMouse({150, 110});
    f.script.mouseDown(0);
    f.step(2);
    // The track runs from x 100 to 300, so a press at 150 is 50 / 200 = 0.25 of the way: value 25
    // of 100, and a fill 50 pixels wide.
    EXPECT_FLOAT_EQ(slider.value, 25);
    EXPECT_EQ(fill.screenRect(), (ScreenRect{100, 100, 50, 20}));

    f.script.moveMouse({400, 110});  // dragged past the end
    f.script.mouseUp(0, 1);
    f.step(2);
    EXPECT_FLOAT_EQ(slider.value, 100);
    EXPECT_EQ(fill.screenRect().width, 200);
}

TEST(ScrollRect, WheelScrollsTheContentWithinItsEnds) {
    UiFixture f({1600, 1200});
    auto& view = f.panel("View", f.root(), 0, 0, 200, 200);
    auto& scroll = view.addComponent<ScrollRect>();
    auto& content =
        UiFixture::place(f.world.createObject("Content", &view.transform()), 0, 0, 200, 500);
    scroll.content = &content;
    f.step();

    f.script.moveMouse({100, 100});
    f.script.scroll({0, -2});  // towards the player: later rows come into view
    f.step();
    // Two wheel steps move the content 40 units, so one step is worth 20.
    EXPECT_EQ(scroll.contentOffset(), (Vec2{0, 40}));
    f.script.scroll({0, -100});
    f.step();
    // The offset ends at content height minus view height, 500 - 200 = 300, although 100 more
    // steps would ask for 2000.
    EXPECT_EQ(scroll.contentOffset(), (Vec2{0, 300})) << "the content's bottom meets the view's";
    f.script.scroll({0, 100});
    f.step();
    EXPECT_EQ(scroll.contentOffset(), (Vec2{0, 0}));

    // Content narrower than the view stays at the left edge.
    scroll.setContentOffset({50, 0});
    // Content and view are both 200 wide, which leaves a horizontal range of zero.
    EXPECT_EQ(scroll.contentOffset(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace altar::testing
