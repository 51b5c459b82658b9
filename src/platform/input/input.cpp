/*
 * Events from the sources become state that lasts for one frame. Each key and mouse button is a
 * byte of flags, where kHeld carries over between frames and kWentDown and kWentUp are cleared by
 * the next latch. A latch clears the one-frame state, polls the sources, then applies the events
 * one at a time, telling the observers after each. Named buttons are looked up over the same flags
 * and hold no state of their own.
 */
#include "platform/input/input.h"

#include <algorithm>

#include "platform/world/world.h"

namespace altar {

Input::Input(Log& log) : log_(log) {
    setButton("Fire1", {Key::LeftControl}, {0});
    setButton("Fire2", {Key::LeftAlt}, {1});
    setButton("Fire3", {Key::LeftShift}, {2});
    setButton("Jump", {Key::Space}, {});
    // Space is bound to both "Jump" and "Submit", so one press triggers both.
    setButton("Submit", {Key::Return, Key::KeypadEnter, Key::Space}, {});
    setButton("Cancel", {Key::Escape}, {});
}

void Input::onInput(World& world) {
    latch(world.time().frameCount);
}

void Input::latch(std::int64_t frame) {
    // A second pass would wipe the went-down and went-up flags, the scroll and the deltas while
    // the frame still needs them. latchedFrame_ starts at -1, so frame 0 gets through.
    if (frame == latchedFrame_) {
        return;
    }
    latchedFrame_ = frame;

    // A key pressed last frame goes from 3 (held, went down) to 1 (held); one released last frame
    // goes from 4 to 0.
    for (auto& k : keys_) {
        k &= kHeld;
    }
    for (auto& b : mouseButtons_) {
        b &= kHeld;
    }
    anyKeyWentDown_ = false;
    // Taken before the new events are applied, so mouseDelta() is the net movement of this frame
    // and zero when the pointer did not move.
    previousMousePosition_ = mousePosition_;
    scrollDelta_ = {};
    // An ended touch stays listed for the frame it ended in, so components can see the Ended
    // phase, and leaves at the next latch.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (auto& t : touches_) {
        t.phase = Touch::Phase::Stationary;
        t.delta = {};
    }

    frameEvents_.clear();
    for (auto& source : sources_) {
        source->poll(frame, frameEvents_);
    }
    for (const auto& e : frameEvents_) {
        apply(e);
        // Observers may stop recording from inside; iterate over a copy of the list.
        const auto observers = observers_;
        // The copy is made per event: an observer stopped during an event may still receive that
        // event, but no later one.
        for (const auto& [id, observer] : observers) {
            observer(frame, e);
        }
    }
}

// A repeated down event for something already held changes nothing, so it does not read as a new
// press.
void Input::press(std::uint8_t& state) {
    if ((state & kHeld) == 0) {
        state |= kHeld | kWentDown;
    }
}

// Pressed and released within one frame, the state goes 0, 3, 6: both went-down and went-up are
// set and held is not, so a quick tap is not lost.
void Input::release(std::uint8_t& state) {
    if ((state & kHeld) != 0) {
        state = static_cast<std::uint8_t>((state & ~kHeld) | kWentUp);
    }
}

void Input::apply(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::KeyDown:
            // slotOf maps codes of 512 and above to slot 0, so this test drops them along with
            // Key::None.
            if (e.key != Key::None && slotOf(e.key) != 0) {
                const bool wasHeld = (keys_[slotOf(e.key)] & kHeld) != 0;
                press(keys_[slotOf(e.key)]);
                anyKeyWentDown_ = anyKeyWentDown_ || !wasHeld;
            }
            break;
        case Kind::KeyUp:
            if (e.key != Key::None && slotOf(e.key) != 0) {
                release(keys_[slotOf(e.key)]);
            }
            break;
        case Kind::MouseMove:
            mousePosition_ = e.position;
            break;
        case Kind::MouseDown:
            if (e.button >= 0 && e.button < kMouseButtonCount) {
                press(mouseButtons_[static_cast<std::size_t>(e.button)]);
            }
            break;
        case Kind::MouseUp:
            if (e.button >= 0 && e.button < kMouseButtonCount) {
                release(mouseButtons_[static_cast<std::size_t>(e.button)]);
            }
            break;
        case Kind::Scroll:
            scrollDelta_ += e.scroll;
            break;
        case Kind::TouchDown: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.id == e.touchId; });
            if (it == touches_.end()) {
                touches_.push_back({e.touchId, e.position, {}, Touch::Phase::Began});
            }
            break;
        }
        case Kind::TouchMove:
        case Kind::TouchUp: {
            auto it = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.id == e.touchId; });
            if (it == touches_.end() || it->phase == Touch::Phase::Ended) {
                break;
            }
            // Deltas add up over the frame and need the old position, so this comes before the
            // assignment. A touch at x = 10 that moves to 14 and then 20 ends with a delta of 10.
            it->delta += e.position - it->position;
            it->position = e.position;
            // A touch that begins and moves in the same frame keeps reading as Began, while an up
            // event overrides even Began.
            if (e.kind == Kind::TouchUp) {
                it->phase = Touch::Phase::Ended;
            } else if (it->phase != Touch::Phase::Began) {
                it->phase = Touch::Phase::Moved;
            }
            break;
        }
        case Kind::Quit:
            quitRequested_ = true;
            break;
    }
}

const Touch* Input::touch(int index) const {
    if (index < 0 || index >= touchCount()) {
        return nullptr;
    }
    return &touches_[static_cast<std::size_t>(index)];
}

// Replaces the whole binding of that name; keys and mouse buttons bound before are not merged in.
void Input::setButton(std::string name, std::vector<Key> keys, std::vector<int> mouseButtons) {
    bindings_[std::move(name)] = {std::move(keys), std::move(mouseButtons)};
}

// Any one bound key or mouse button is enough, and each is tested by itself: if Return is held and
// Space goes down, "Submit" reads as going down again.
bool Input::binding(std::string_view name, std::uint8_t bit) const {
    auto it = bindings_.find(std::string(name));
    if (it == bindings_.end()) {
        // Logged once per name, since components may ask every frame.
        if (unknownButtonsReported_.find(name) == unknownButtonsReported_.end()) {
            unknownButtonsReported_.emplace(name);
            log_.error("Input button not set up: " + std::string(name));
        }
        return false;
    }
    for (Key k : it->second.keys) {
        if (flag(k, bit)) {
            return true;
        }
    }
    for (int b : it->second.mouseButtons) {
        if (mouse(b, bit)) {
            return true;
        }
    }
    return false;
}

bool Input::buttonWentDown(std::string_view name) const {
    return binding(name, kWentDown);
}
bool Input::buttonHeld(std::string_view name) const {
    return binding(name, kHeld);
}
bool Input::buttonWentUp(std::string_view name) const {
    return binding(name, kWentUp);
}

std::uint64_t Input::recordEvents(Observer observer) {
    const std::uint64_t id = nextObserverId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

// Ids are not reused, so stopping twice or with an unknown id removes nothing.
void Input::stopRecording(std::uint64_t id) {
    std::erase_if(observers_, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace altar
