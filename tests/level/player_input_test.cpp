/*
 * Drives the player input with scripted mouse and key events and checks which actions it raises,
 * in which frame and in what order. InputScene wires listeners to the three actions and runs one
 * frame during construction, so events scripted right afterwards arrive in frame 2. The frame
 * numbers expected by the tests all count from there. The last test uses a bare World instead, to
 * see what happens with no input service.
 */
#include "level/player_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/game_world.h"
#include "support/require.h"

namespace altar {
namespace {

// The player input with a pause control in the middle of the screen, and the frames at
// which each action was raised.
struct InputScene {
    testing::GameWorld g;
    PlayerInput* input = nullptr;
    Button* button = nullptr;
    std::vector<std::int64_t> interacts, pauses, ends;
    // One letter per raised action, 'i' or 'p', because frame numbers alone can't tell which came
    // first within a frame.
    std::vector<char> order;

    explicit InputScene(bool withButton = true) {
        auto& canvas = g.world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        auto& pause = g.world.createObject("Pause", &canvas.transform());
        pause.addComponent<RectTransform>();
        pause.addComponent<Image>();
        button = &pause.addComponent<Button>();
        auto& end = g.world.createObject("End", &canvas.transform());
        // Moved 200 to the side so that a click on the centre of one control doesn't land on the
        // other.
        end.addComponent<RectTransform>().setAnchoredPosition({200, 0});
        end.addComponent<Image>();
        Button& endButton = end.addComponent<Button>();

        input = &g.world.createObject("Input").addComponent<PlayerInput>();
        input->pauseKey = Key::Escape;
        input->endKey = Key::E;
        input->endButton = &endButton;
        // The pause button exists either way; without this assignment a click on it has no link to
        // the input.
        if (withButton) {
            input->pauseButton = button;
        }
        auto frame = [this] { return g.world.time().frameCount; };
        input->OnInteractAction.add([this, frame](PlayerInput*, const EmptyEventArgs&) {
            interacts.push_back(frame());
            order.push_back('i');
        });
        input->OnPauseAction.add([this, frame](PlayerInput*, const EmptyEventArgs&) {
            pauses.push_back(frame());
            order.push_back('p');
        });
        input->OnEndAction.add(
            [this, frame](PlayerInput*, const EmptyEventArgs&) { ends.push_back(frame()); });
        // The first frame lets the input start with its keys and buttons already set. The refresh
        // comes before centerOf reads any screen rectangle.
        g.run(1);
        g.ui.refresh(g.world);
    }
    Vec2 centerOf(const char* path) {
        SceneObject& o =
            testing::require(g.world.findObject(path), std::string("the object ") + path);
        return testing::require(o.getComponent<RectTransform>(), "the rect of " + o.path())
            .screenRect()
            .center();
    }
};

TEST(PlayerInput, HoldingTheMouseButtonInteractsOnceOnTheFrameItGoesDown) {
    InputScene s;
    s.g.script.mouseDown(0);
    s.g.run(10);
    EXPECT_EQ(s.interacts, std::vector<std::int64_t>{2});
    s.g.script.mouseUp(0);
    // The first run ends with frame 11, so the release arrives in frame 12 and the new press,
    // delayed by 3, in frame 15.
    s.g.script.mouseDown(0, 3);
    s.g.run(5);
    EXPECT_EQ(s.interacts, (std::vector<std::int64_t>{2, 15}));
    EXPECT_TRUE(s.pauses.empty());
}

TEST(PlayerInput, OnlyTheAuthoredMouseButtonInteracts) {
    struct Case {
        std::int32_t mouseKey;
        int pressed;
        std::size_t expected;
    };
    // The authored button and the pressed one must match. With 7 authored, a left click raises
    // nothing, so an unusual value doesn't fall back to button 0.
    const Case cases[] = {{0, 0, 1}, {0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 1}, {7, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mouseKey) + " pressed " + std::to_string(c.pressed));
        InputScene s;
        s.input->mouseKey = c.mouseKey;
        s.g.script.click(c.pressed, {1, 1});
        s.g.run(3);
        EXPECT_EQ(s.interacts.size(), c.expected);
    }
}

TEST(PlayerInput, KeysRaiseOnlyThePauseActionAndNoKeyNeverFires) {
    struct Case {
        const char* name;
        Key pauseKey;
        Key pressed;
        std::size_t pauses;
    };
    // The Key::None case guards against treating "no key" as "any key": pressing A must not pause.
    const Case cases[] = {
        {"the pause key", Key::Escape, Key::Escape, 1},
        {"the end key raises nothing", Key::Escape, Key::E, 0},
        {"another key", Key::Escape, Key::Space, 0},
        {"no pause key, any key", Key::None, Key::A, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputScene s;
        s.input->pauseKey = c.pauseKey;
        s.g.script.keyDown(c.pressed);
        s.g.run(5);  // held: still one
        EXPECT_EQ(s.pauses.size(), c.pauses);
        EXPECT_TRUE(s.ends.empty());
        EXPECT_TRUE(s.interacts.empty());
    }
}

// The button and the key are separate sources and aren't merged. The click goes down in frame 2
// and up in frame 3, and Escape, delayed by 1, also lands in frame 3, giving {3, 3}. Without the
// button only the key's pause remains. A listener that toggles on pause would thus be called twice
// in that frame.
TEST(PlayerInput, ButtonClickAndKeyInOneFrameRaiseThePauseActionTwice) {
    for (const bool withButton : {true, false}) {
        SCOPED_TRACE(withButton ? "with pauseButton" : "without pauseButton");
        InputScene s(withButton);
        s.g.script.click(0, s.centerOf("Canvas/Pause"));  // the click lands on the release
        s.g.script.press(Key::Escape, 1);
        s.g.run(4);
        if (withButton) {
            EXPECT_EQ(s.pauses, (std::vector<std::int64_t>{3, 3}));
        } else {
            EXPECT_EQ(s.pauses, std::vector<std::int64_t>{3});
        }
        // The press raises the interact action even though it is over the pause control.
        EXPECT_EQ(s.interacts, std::vector<std::int64_t>{2});  // the press went down first
    }
}

TEST(PlayerInput, InteractComesBeforePauseInTheSameFrame) {
    InputScene s;
    s.g.script.mouseDown(0);
    s.g.script.keyDown(Key::Escape);
    s.g.run(1);
    // Both events arrive in frame 2, so only the order in which the input handles them decides the
    // result.
    EXPECT_EQ(s.order, (std::vector<char>{'i', 'p'}));
}

// The scene sets both endKey and endButton, so the silence here isn't due to a missing assignment.
TEST(PlayerInput, TheEndControlRaisesNothing) {
    InputScene s;
    s.g.script.click(0, s.centerOf("Canvas/End"));
    s.g.run(3);
    EXPECT_TRUE(s.ends.empty());
    EXPECT_TRUE(s.pauses.empty());
}

TEST(PlayerInput, APauseButtonOutlivingTheInputNoLongerCallsIt) {
    InputScene s;
    s.g.world.destroy(s.input->object());
    // Runs a frame so that the removal has taken effect before the button is invoked. The input
    // must have taken its listener off the button by then, or the click would reach a destroyed
    // component.
    s.g.run(1);
    s.button->invoke();
    EXPECT_TRUE(s.pauses.empty());
    EXPECT_EQ(s.button->onClick.listenerCount(), 0u);
    EXPECT_FALSE(PlayerInput::Instance);
}

TEST(PlayerInput, ALaterInstanceReplacesTheEarlierOne) {
    InputScene s;
    EXPECT_EQ(PlayerInput::Instance.get(), s.input);
    auto& second = s.g.world.createObject("Input2").addComponent<PlayerInput>();
    // No frame has run since the second input was added, so Instance changes on creation and not
    // at start.
    EXPECT_EQ(PlayerInput::Instance.get(), &second);
}

TEST(PlayerInput, WithoutAnInputServiceItReportsOnceAndStaysSilent) {
    World w;
    w.log().setConsole(false);
    auto& input = w.createObject("Input").addComponent<PlayerInput>();
    int raised = 0;
    input.OnInteractAction.add([&](PlayerInput*, const EmptyEventArgs&) { ++raised; });
    // Three steps with a single logged line show that the error isn't repeated every frame.
    for (int i = 0; i < 3; ++i) {
        w.step(0.02f);
    }
    EXPECT_EQ(
        w.log().count("PlayerInput on Input: no Input service; the interact and pause actions stay "
                      "silent"),
        1u);
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace altar
