/*
 * Checks how queued input events become the per-frame state that components read, and how keys and
 * events are converted to and from text. A scripted source holds events for chosen frames; a step
 * applies those that are due, and the tests then read the pressed, held and released flags,
 * pointer, wheel and touches. Going down and coming up last for one frame, while held lasts until
 * the release. The text tests work on the conversion functions alone, without a world.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include "support/plain_field_context.h"

#include "platform/input/scripted_input.h"
#include "platform/world/world.h"

namespace altar {
namespace {

// The member order matters: members are initialised in the order declared, input refers to a
// service inside world, and script to a source inside input.
struct InputFixture {
    World world;
    Input& input;
    ScriptedInput& script;

    InputFixture()
        : input(world.addService<Input>(world.log())), script(input.addSource<ScriptedInput>()) {
        world.log().setConsole(false);
    }
    void step() { world.step(0.02f); }
};

// The defaulted comparison lets whole vectors of frames be compared in one expectation.
struct KeyFrame {
    bool down, held, up;
    bool operator==(const KeyFrame&) const = default;
};

TEST(Input, KeysGoDownAreHeldAndComeUpAcrossFrames) {
    InputFixture f;
    std::vector<KeyFrame> seen;
    // The state read after a step is what every component saw during that frame.
    f.script.keyDown(Key::Space);
    f.script.keyDown(Key::Space, 1);  // a repeated down while held is not a new press
    // The second argument is a delay in frames: 0 lands in the first step and 3 in the fourth. In
    // that fourth frame held is already false and up is true.
    f.script.keyUp(Key::Space, 3);
    for (int i = 0; i < 5; ++i) {
        f.step();
        seen.push_back({f.input.keyWentDown(Key::Space), f.input.keyHeld(Key::Space),
                        f.input.keyWentUp(Key::Space)});
    }
    EXPECT_EQ(seen, (std::vector<KeyFrame>{{true, true, false},
                                           {false, true, false},
                                           {false, true, false},
                                           {false, false, true},
                                           {false, false, false}}));
}

TEST(Input, PressAndReleaseInOneFrameReadsAsBoth) {
    InputFixture f;
    f.script.keyDown(Key::P);
    f.script.keyUp(Key::P);
    f.step();
    // Both edges are kept for the frame although the key ends it released, so a very short tap is
    // not lost; held reflects the final state.
    EXPECT_TRUE(f.input.keyWentDown(Key::P));
    EXPECT_TRUE(f.input.keyWentUp(Key::P));
    EXPECT_FALSE(f.input.keyHeld(Key::P));
    EXPECT_TRUE(f.input.anyKeyWentDown());
}

TEST(Input, StateIsLatchedOncePerFrame) {
    InputFixture f;
    // A press is a down in the coming frame and an up in the one after it.
    f.script.press(Key::V);
    f.step();
    // Latching again in the same frame (another service asking early) consumes nothing more.
    f.input.latch(f.world.time().frameCount);
    EXPECT_TRUE(f.input.keyWentDown(Key::V));
    EXPECT_TRUE(f.input.keyHeld(Key::V));
    f.step();
    EXPECT_TRUE(f.input.keyWentUp(Key::V));
}

TEST(Input, NoKeyNeverFires) {
    InputFixture f;
    f.script.keyDown(Key::None);
    // A real key in the same frame shows that ignoring None does not hold up the other events.
    f.script.keyDown(Key::B);
    f.step();
    EXPECT_FALSE(f.input.keyWentDown(Key::None));
    EXPECT_FALSE(f.input.keyHeld(Key::None));
    EXPECT_FALSE(f.input.keyWentUp(Key::None));
    EXPECT_TRUE(f.input.keyWentDown(Key::B));
}

TEST(Input, MouseButtonsPointerAndWheel) {
    InputFixture f;
    // The click also moves the pointer. The delta equals the full position because the pointer was
    // at (0, 0) before, and the release follows a frame later.
    f.script.click(1, {120, 48});
    f.script.scroll({0, 1});
    f.script.scroll({0, 2});
    f.step();
    EXPECT_TRUE(f.input.mouseWentDown(1));
    EXPECT_FALSE(f.input.mouseWentDown(0));
    EXPECT_TRUE(f.input.mouseHeld(1));
    EXPECT_EQ(f.input.mousePosition(), (Vec2{120, 48}));
    EXPECT_EQ(f.input.mouseDelta(), (Vec2{120, 48}));
    // Wheel movements within a frame are added up: 1 + 2 = 3.
    EXPECT_EQ(f.input.scrollDelta(), (Vec2{0, 3}));
    f.step();
    EXPECT_TRUE(f.input.mouseWentUp(1));
    EXPECT_EQ(f.input.scrollDelta(), (Vec2{0, 0})) << "the wheel counts per frame";
    EXPECT_EQ(f.input.mousePosition(), (Vec2{120, 48})) << "the pointer stays where it was";
    EXPECT_EQ(f.input.mouseDelta(), (Vec2{0, 0}));
    // Asking for a button number this high is allowed and gives false.
    EXPECT_FALSE(f.input.mouseHeld(7));
}

TEST(Input, NamedButtons) {
    struct Case {
        const char* button;
        InputEvent press;
    };
    const Case cases[] = {
        {"Fire1", InputEvent::mouseDown(0)},
        {"Fire1", InputEvent::keyDown(Key::LeftControl)},
        {"Submit", InputEvent::keyDown(Key::Return)},
        {"Submit", InputEvent::keyDown(Key::Space)},
        {"Cancel", InputEvent::keyDown(Key::Escape)},
    };
    // A new fixture for each row keeps a press from one row from satisfying the next, which
    // matters because several inputs lead to the same button name.
    for (const auto& c : cases) {
        InputFixture f;
        f.script.queue(c.press);
        f.step();
        EXPECT_TRUE(f.input.buttonWentDown(c.button))
            << c.button << " " << formatInputEvent(c.press);
        EXPECT_TRUE(f.input.buttonHeld(c.button));
    }

    InputFixture f;
    // An unknown name reads as not pressed. Two queries leave a single log line, so code that asks
    // each frame does not flood the log.
    EXPECT_FALSE(f.input.buttonWentDown("Jumpp"));
    EXPECT_FALSE(f.input.buttonHeld("Jumpp"));
    EXPECT_EQ(f.world.log().count("Input button not set up: Jumpp"), 1u) << "reported once";
}

TEST(Input, TouchesBeginMoveEndAndLeave) {
    InputFixture f;
    f.script.touchDown(7, {10, 10});
    f.script.touchDown(8, {50, 50});
    // The last argument delays the event by a frame, so the first step sees just the two touches
    // beginning.
    f.script.touchMove(7, {15, 12}, 1);
    f.script.touchUp(8, {50, 50}, 1);
    f.step();
    ASSERT_EQ(f.input.touchCount(), 2);
    EXPECT_EQ(f.input.touch(0)->phase, Touch::Phase::Began);
    f.step();
    ASSERT_EQ(f.input.touchCount(), 2) << "an ended touch is still seen in its last frame";
    EXPECT_EQ(f.input.touch(0)->phase, Touch::Phase::Moved);
    // The movement since the previous frame: 15 - 10 = 5 and 12 - 10 = 2.
    EXPECT_EQ(f.input.touch(0)->delta, (Vec2{5, 2}));
    EXPECT_EQ(f.input.touch(1)->phase, Touch::Phase::Ended);
    f.step();
    // The ended touch has left the list, so index 1 gives null. The remaining touch had no event
    // in this frame and reads as stationary.
    ASSERT_EQ(f.input.touchCount(), 1);
    EXPECT_EQ(f.input.touch(0)->id, 7);
    EXPECT_EQ(f.input.touch(0)->phase, Touch::Phase::Stationary);
    EXPECT_EQ(f.input.touch(1), nullptr);
}

TEST(Input, RecordersSeeEveryAppliedEventWithItsFrame) {
    InputFixture f;
    std::vector<std::string> seen;
    // The recorder runs while events are applied, and the returned id is needed to end it later.
    const auto id = f.input.recordEvents([&](std::int64_t frame, const InputEvent& e) {
        seen.push_back(std::to_string(frame) + " " + formatInputEvent(e));
    });
    f.script.press(Key::Escape);
    // Takes a frame number, not a delay: the first step is frame 1, so this event is applied in
    // the third step.
    f.script.queueAt(3, InputEvent::mouseMove({4, 5}));
    f.step();
    f.step();
    f.step();
    f.input.stopRecording(id);
    // Applied after the recorder was stopped, so it must leave no line in the list.
    f.script.press(Key::A);
    f.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"1 key down ESCAPE", "2 key up ESCAPE",
                                              "3 mouse move 4 5"}));
}

TEST(KeyNames, NamesInCapitalsAndBack) {
    const struct {
        Key key;
        const char* name;
    } cases[] = {{Key::Space, "SPACE"},
                 {Key::LeftShift, "LEFTSHIFT"},
                 {Key::P, "P"},
                 {Key::V, "V"},
                 {Key::B, "B"},
                 {Key::Escape, "ESCAPE"},
                 {Key::Return, "RETURN"},
                 {Key::Digit1, "DIGIT1"},
                 {Key::RightArrow, "RIGHTARROW"},
                 {Key::F12, "F12"},
                 {Key::None, "NONE"}};
    for (const auto& c : cases) {
        EXPECT_EQ(keyName(c.key), c.name);
        EXPECT_EQ(keyFromName(c.name), c.key) << c.name;
    }
    // Reading is more lenient than writing: case is ignored and other names such as "Enter" or "1"
    // are accepted, while keyName gives one fixed form per key.
    EXPECT_EQ(keyFromName("space"), Key::Space) << "any case";
    EXPECT_EQ(keyFromName("Enter"), Key::Return);
    EXPECT_EQ(keyFromName("1"), Key::Digit1);
    EXPECT_EQ(keyFromName("SPACEBAR"), std::nullopt);
    EXPECT_EQ(keyFromCode(32), Key::Space);
    EXPECT_EQ(keyFromCode(5000), std::nullopt);
}

using ErrorList = testing::PlainFieldContext;

TEST(KeyNames, AuthoredKeyFieldsReadNamesOrNumbersAndWriteNames) {
    ErrorList ctx;
    Key k = Key::None;
    ASSERT_TRUE(FieldCodec<Key>::read(FieldJson("LeftShift"), k, ctx));
    EXPECT_EQ(k, Key::LeftShift);
    // A number is taken as a key code; 98 is the code of B, and the field is written back by name.
    ASSERT_TRUE(FieldCodec<Key>::read(FieldJson(98), k, ctx));
    EXPECT_EQ(k, Key::B);
    EXPECT_EQ(FieldCodec<Key>::write(Key::Space, ctx), FieldJson("SPACE"));

    // Three ways to fail: an unknown name, an unknown code and a value of the wrong type. Each
    // returns false, adds one message to the context and leaves k at B from the last good read.
    EXPECT_FALSE(FieldCodec<Key>::read(FieldJson("Hyper"), k, ctx));
    EXPECT_FALSE(FieldCodec<Key>::read(FieldJson(3), k, ctx));
    EXPECT_FALSE(FieldCodec<Key>::read(FieldJson(true), k, ctx));
    EXPECT_EQ(k, Key::B) << "a bad value leaves the field as it was";
    EXPECT_EQ(ctx.errors, (std::vector<std::string>{"unknown key name \"Hyper\"",
                                                    "unknown key code 3", "expected a key name"}));
}

TEST(InputEvents, TextFormRoundTripsAndRejectsOtherLines) {
    const InputEvent events[] = {
        InputEvent::keyDown(Key::LeftShift),
        InputEvent::keyUp(Key::Z),
        InputEvent::mouseMove({12.25f, 0.1f}),
        InputEvent::mouseDown(2),
        InputEvent::mouseUp(0),
        InputEvent::wheel({0, -1.5f}),
        InputEvent::touchDown(3, {1, 2}),
        InputEvent::touchMove(3, {1.5f, 2}),
        InputEvent::touchUp(3, {1.5f, 2}),
        InputEvent::quit(),
    };
    for (const auto& e : events) {
        const std::string line = formatInputEvent(e);
        EXPECT_EQ(parseInputEvent(line), e) << line;
    }
    // The bad lines cover missing parts, an unknown key, a button number out of range, text in
    // place of a number and unknown words. Each must give an empty result, not a partly filled
    // event.
    for (const char* bad : {"", "key down", "key down HYPER", "mouse down 3", "mouse move 1",
                            "mouse move 1 x", "scroll 1", "touch hover 1 2 3", "jump"}) {
        EXPECT_EQ(parseInputEvent(bad), std::nullopt) << bad;
    }
}

}  // namespace
}  // namespace altar
