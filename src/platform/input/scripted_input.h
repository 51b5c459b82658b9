#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/input/input_source.h"

namespace altar {

// Input played from code: automation scripts, tests and replays queue what the player would
// have done. `framesFromNow` 0 means the next frame the input service latches, 1 the one
// after, and so on; replays place events at the frame numbers they were recorded at.
class ScriptedInput : public InputSource {
  public:
    void queue(InputEvent event, int framesFromNow = 0);
    // At an absolute frame number; events for frames already past come with the next frame.
    void queueAt(std::int64_t frame, InputEvent event);

    void keyDown(Key key, int framesFromNow = 0) { queue(InputEvent::keyDown(key), framesFromNow); }
    void keyUp(Key key, int framesFromNow = 0) { queue(InputEvent::keyUp(key), framesFromNow); }
    // Down in that frame, up in the following one.
    void press(Key key, int framesFromNow = 0);
    void moveMouse(Vec2 position, int framesFromNow = 0) {
        queue(InputEvent::mouseMove(position), framesFromNow);
    }
    void mouseDown(int button, int framesFromNow = 0) {
        queue(InputEvent::mouseDown(button), framesFromNow);
    }
    void mouseUp(int button, int framesFromNow = 0) {
        queue(InputEvent::mouseUp(button), framesFromNow);
    }
    // Moves to `position` and presses there in that frame, releases in the following one.
    void click(int button, Vec2 position, int framesFromNow = 0);
    void scroll(Vec2 notches, int framesFromNow = 0) {
        queue(InputEvent::wheel(notches), framesFromNow);
    }
    void touchDown(int id, Vec2 p, int framesFromNow = 0) {
        queue(InputEvent::touchDown(id, p), framesFromNow);
    }
    void touchMove(int id, Vec2 p, int framesFromNow = 0) {
        queue(InputEvent::touchMove(id, p), framesFromNow);
    }
    void touchUp(int id, Vec2 p, int framesFromNow = 0) {
        queue(InputEvent::touchUp(id, p), framesFromNow);
    }

    // Nothing left to play.
    bool idle() const { return relative_.empty() && absolute_.empty(); }
    void clear();

    void poll(std::int64_t frame, std::vector<InputEvent>& out) override;

  private:
    std::deque<std::vector<InputEvent>> relative_;  // [0] = the next frame polled
    std::multimap<std::int64_t, InputEvent> absolute_;
};

}  // namespace altar
