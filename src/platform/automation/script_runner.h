#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/automation/automation_host.h"
#include "platform/automation/script.h"
#include "platform/math/vec.h"

namespace altar {

// Plays a parsed script against the game, one step per frame: `beginFrame` is called at the
// input phase of every frame and runs commands until one needs frames to pass (wait, frames,
// press, mouse, mousedown, mouseup, drag). A failing command or expectation stops the script with a
// failure line "script.txt:12: expect-text Canvas/Timer: expected 'Playing', found 'Ready'".
class ScriptRunner {
  public:
    ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName, AutomationHost& host);

    // `unscaledSeconds` is the frame's real (or fixed) time, so waits pass while paused.
    void beginFrame(float unscaledSeconds);
    bool finished() const {
        return next_ >= commands_.size() && pendingFrames_ == 0 && !waiting_ && !holding_ &&
               dragStep_ == 0;
    }
    bool failed() const { return !failure_.empty(); }
    // The program ends while lines are left to play (a quit, a closed window): a failure at the
    // line cut short, "script.txt:7: expect-scene Map: the program ended before the script did".
    void endedEarly();
    const std::string& failure() const { return failure_; }

  private:
    // Runs one command; false when it needs frames before the next may run.
    bool run(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& what);

    std::vector<ScriptCommand> commands_;
    std::string fileName_;
    AutomationHost& host_;
    std::size_t next_ = 0;
    int pendingFrames_ = 0;
    double waitLeft_ = 0;
    bool waiting_ = false;
    bool holding_ = false;  // a press or click to release in the next frame
    std::string heldKey_;
    int heldButton_ = -1;
    int dragStep_ = 0;  // 1 to 3 while a drag is under way
    Vec2 dragFrom_;
    Vec2 dragTo_;
    std::string failure_;
};

}  // namespace altar
