/*
 * Turns SDL events into the game's own input events. Each poll drains the SDL queue, passes every
 * event through the translator and appends the results in arrival order. The translator keeps no
 * state between events and relies on small helpers for key codes, button numbers and finger
 * positions. An event that translates to nothing goes to the optional handler, and a quit request
 * goes both to the handler and into the output.
 */
#include "platform/input/window_input.h"

namespace altar {

// Letters, digits and F1 to F12 are consecutive in both numberings, so an offset from the first of
// each run is enough: SDLK_F5 is 4 past SDLK_F1 and becomes 265 + 4 = 269, Key::F5. Reordering
// those runs in Key would break this arithmetic without a compile error. The remaining keys are
// matched one by one.
Key keyFromWindowKeycode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    }
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    }
    switch (code) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_QUOTE:
            return Key::Quote;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_PERIOD:
            return Key::Period;
        case SDLK_SLASH:
            return Key::Slash;
        case SDLK_SEMICOLON:
            return Key::Semicolon;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_LEFTBRACKET:
            return Key::LeftBracket;
        case SDLK_BACKSLASH:
            return Key::Backslash;
        case SDLK_RIGHTBRACKET:
            return Key::RightBracket;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        case SDLK_INSERT:
            return Key::Insert;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_PAGEUP:
            return Key::PageUp;
        case SDLK_PAGEDOWN:
            return Key::PageDown;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_CAPSLOCK:
            return Key::CapsLock;
        case SDLK_KP_ENTER:
            return Key::KeypadEnter;
        default:
            return Key::None;
    }
}

namespace {

// Window buttons are numbered 1 left, 2 middle, 3 right; the game's 0 left, 1 right, 2 middle.
int gameButton(Uint8 windowButton) {
    // Left keeps its place at the front while middle and right swap: 3 becomes 1 and 2 becomes 2.
    // Extra buttons, such as side buttons, give -1, which the caller takes as "drop this event".
    switch (windowButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// SDL reports fingers as fractions of the window, so the current window size is preferred over
// `screenSize`, which may differ after a resize. The fallback applies when video is not running,
// the id names no window or the size is not positive. At 1280 by 720, a finger at (0.5, 0.25)
// lands on (640, 180).
Vec2 fingerPosition(const SDL_TouchFingerEvent& f, Vec2 screenSize) {
    Vec2 size = screenSize;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_Window* window = SDL_GetWindowFromID(f.windowID)) {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(window, &w, &h);
            if (w > 0 && h > 0) {
                size = {static_cast<float>(w), static_cast<float>(h)};
            }
        }
    }
    return {f.x * size.x, f.y * size.y};
}

}  // namespace

std::vector<InputEvent> translateWindowEvent(const SDL_Event& event, Vec2 screenSize) {
    std::vector<InputEvent> out;
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(InputEvent::quit());
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Leaving here returns an empty list, so in WindowInput::poll a repeat ends up at the
            // handler for other events, as does a key that has no Key value.
            if (event.key.repeat != 0) {
                break;  // held keys report "went down" once, not at the typing repeat rate
            }
            const Key key = keyFromWindowKeycode(event.key.keysym.sym);
            if (key != Key::None) {
                out.push_back(event.type == SDL_KEYDOWN ? InputEvent::keyDown(key)
                                                        : InputEvent::keyUp(key));
            }
            break;
        }
        case SDL_MOUSEMOTION:
            out.push_back(InputEvent::mouseMove(
                {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = gameButton(event.button.button);
            if (button < 0) {
                break;
            }
            // The move goes first so that whoever applies the events in order has the pointer at
            // the click position before the button changes, even if no motion event came before
            // it.
            out.push_back(InputEvent::mouseMove(
                {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
            out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::mouseDown(button)
                                                            : InputEvent::mouseUp(button));
            break;
        }
        case SDL_MOUSEWHEEL: {
            float x = static_cast<float>(event.wheel.x);
            float y = static_cast<float>(event.wheel.y);
            // With flipped ("natural") scrolling SDL delivers both axes with the opposite sign;
            // negating them gives one direction convention on all systems.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                x = -x;
                y = -y;
            }
            out.push_back(InputEvent::wheel({x, y}));
            break;
        }
        // The mask keeps 31 bits, so the id fits an int and is never negative. The same finger
        // gets the same id in its down, motion and up events, which lets them be matched.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger ids are 64-bit; the low bits tell fingers of one screen apart.
            const int id = static_cast<int>(event.tfinger.fingerId & 0x7fffffff);
            const Vec2 p = fingerPosition(event.tfinger, screenSize);
            if (event.type == SDL_FINGERDOWN) {
                out.push_back(InputEvent::touchDown(id, p));
            } else if (event.type == SDL_FINGERMOTION) {
                out.push_back(InputEvent::touchMove(id, p));
            } else {
                out.push_back(InputEvent::touchUp(id, p));
            }
            break;
        }
        default:
            break;
    }
    return out;
}

// The frame number is not needed, since whatever is queued at the time of the call belongs to the
// current frame.
void WindowInput::poll(std::int64_t, std::vector<InputEvent>& out) {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        auto events = translateWindowEvent(event, screenSize_);
        // The handler runs inside the drain loop, before this event's own results are appended.
        // Quit is named separately because it does translate to an event and would otherwise not
        // reach the handler.
        if (events.empty() || event.type == SDL_QUIT) {
            if (otherEvents_) {
                otherEvents_(event);
            }
        }
        out.insert(out.end(), events.begin(), events.end());
    }
}

}  // namespace altar
