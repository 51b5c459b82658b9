/*
 * Holds scripted events in two stores, one counted in polls from now and one keyed by frame
 * number, and hands over what is due at each poll, frame-numbered events first.
 */
#include "platform/input/scripted_input.h"

namespace altar {

// A negative delay counts as 0, and frames skipped over get empty slots.
void ScriptedInput::queue(InputEvent event, int framesFromNow) {
    const std::size_t slot = framesFromNow < 0 ? 0 : static_cast<std::size_t>(framesFromNow);
    if (relative_.size() <= slot) {
        relative_.resize(slot + 1);
    }
    relative_[slot].push_back(event);
}

void ScriptedInput::queueAt(std::int64_t frame, InputEvent event) {
    absolute_.emplace(frame, event);
}

void ScriptedInput::press(Key key, int framesFromNow) {
    keyDown(key, framesFromNow);
    keyUp(key, framesFromNow + 1);
}

void ScriptedInput::click(int button, Vec2 position, int framesFromNow) {
    moveMouse(position, framesFromNow);
    mouseDown(button, framesFromNow);
    mouseUp(button, framesFromNow + 1);
}

void ScriptedInput::clear() {
    relative_.clear();
    absolute_.clear();
}

void ScriptedInput::poll(std::int64_t frame, std::vector<InputEvent>& out) {
    // A multimap keeps events of one frame in the order they were queued.
    while (!absolute_.empty() && absolute_.begin()->first <= frame) {
        out.push_back(absolute_.begin()->second);
        absolute_.erase(absolute_.begin());
    }
    if (!relative_.empty()) {
        for (const auto& e : relative_.front()) {
            out.push_back(e);
        }
        // One slot goes per call, even an empty one, which is how delays count down; a second poll
        // within a frame would play later events early.
        relative_.pop_front();
    }
}

}  // namespace altar
