/*
 * Checks how SDL events turn into lists of input events, by comparing whole lists, so an extra,
 * missing or reordered event fails as surely as a wrong one. Events that mean nothing to the game
 * must give an empty list. The key code table is also tested directly, and polling is tried with
 * no window set up.
 */
#include "platform/input/window_input.h"

#include <gtest/gtest.h>

namespace altar {
namespace {

// Window events are built by hand: translating one needs no window.
SDL_Event keyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    // SDL_Event is a union, so zeroing it first gives the fields not set below a known value.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(WindowInput, TranslatesWindowEventsIntoInputEvents) {
    using V = std::vector<InputEvent>;
    // Touch positions arrive as fractions of the window, so translation needs its size in pixels.
    const Vec2 screen{800, 600};
    EXPECT_EQ(translateWindowEvent(keyEvent(SDL_KEYDOWN, SDLK_SPACE), screen),
              V{InputEvent::keyDown(Key::Space)});
    EXPECT_EQ(translateWindowEvent(keyEvent(SDL_KEYUP, SDLK_LSHIFT), screen),
              V{InputEvent::keyUp(Key::LeftShift)});
    EXPECT_EQ(translateWindowEvent(keyEvent(SDL_KEYDOWN, SDLK_p, 1), screen), V{})
        << "typing repeats are not presses";
    EXPECT_EQ(translateWindowEvent(keyEvent(SDL_KEYDOWN, SDLK_PRINTSCREEN), screen), V{});

    // The move comes before the press, so whoever handles the press already has the pointer at
    // (30, 40).
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 30;
    press.button.y = 40;
    EXPECT_EQ(translateWindowEvent(press, screen),
              (V{InputEvent::mouseMove({30, 40}), InputEvent::mouseDown(1)}));

    // A flipped wheel reports the opposite sign, so y = 1 must come out as -1.
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_EQ(translateWindowEvent(wheel, screen), V{InputEvent::wheel({0, -1})});

    // 0.5 of 800 is 400 and 0.25 of 600 is 150.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 4;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    EXPECT_EQ(translateWindowEvent(finger, screen), V{InputEvent::touchDown(4, {400, 150})});

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translateWindowEvent(quit, screen), V{InputEvent::quit()});
}

TEST(WindowInput, KeyCodesCoverLettersDigitsAndFunctionKeys) {
    EXPECT_EQ(keyFromWindowKeycode(SDLK_a), Key::A);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_z), Key::Z);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_0), Key::Digit0);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_9), Key::Digit9);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_F1), Key::F1);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_F12), Key::F12);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(keyFromWindowKeycode(SDLK_RCTRL), Key::RightControl);
}

TEST(WindowInput, WithoutAWindowSystemThereIsNothingToRead) {
    WindowInput source;
    std::vector<InputEvent> out;
    source.poll(1, out);
    EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace altar
