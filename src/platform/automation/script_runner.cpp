/*
 * Plays parsed commands against an AutomationHost, frame by frame. beginFrame first finishes what
 * earlier frames left open (a held press, a drag, a count of frames, a wait) and then runs
 * commands until one returns false, meaning that the frame must pass before the next. The first
 * failure is kept as text and moves the position to the end, so no command after it runs.
 * endedEarly turns a program exit in the middle of a script into such a failure.
 */
#include "platform/automation/script_runner.h"

#include <cmath>
#include <cstdio>

namespace altar {

namespace {

// A decibel value as a short text: "-80", "0", "-3.5".
std::string formatNumber(double value) {
    char text[32];
    // Six significant digits without trailing zeros, which fits well within the 32 characters.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The script's spelling of a kind, for failure messages. The names repeat those in the parser's
// table, so the two have to change together.
const char* commandName(ScriptCommand::Kind kind) {
    switch (kind) {
        case ScriptCommand::Kind::Wait:
            return "wait";
        case ScriptCommand::Kind::Frames:
            return "frames";
        case ScriptCommand::Kind::Press:
            return "press";
        case ScriptCommand::Kind::KeyDown:
            return "keydown";
        case ScriptCommand::Kind::KeyUp:
            return "keyup";
        case ScriptCommand::Kind::Click:
            return "click";
        case ScriptCommand::Kind::Mouse:
            return "mouse";
        case ScriptCommand::Kind::MouseDown:
            return "mousedown";
        case ScriptCommand::Kind::MouseUp:
            return "mouseup";
        case ScriptCommand::Kind::Drag:
            return "drag";
        case ScriptCommand::Kind::Move:
            return "move";
        case ScriptCommand::Kind::Tap:
            return "tap";
        case ScriptCommand::Kind::Scroll:
            return "scroll";
        case ScriptCommand::Kind::Scene:
            return "scene";
        case ScriptCommand::Kind::Screenshot:
            return "screenshot";
        case ScriptCommand::Kind::Dump:
            return "dump";
        case ScriptCommand::Kind::ExpectScene:
            return "expect-scene";
        case ScriptCommand::Kind::ExpectPref:
            return "expect-pref";
        case ScriptCommand::Kind::ExpectText:
            return "expect-text";
        case ScriptCommand::Kind::ExpectActive:
            return "expect-active";
        case ScriptCommand::Kind::ExpectField:
            return "expect-field";
        case ScriptCommand::Kind::ExpectMixer:
            return "expect-mixer";
        case ScriptCommand::Kind::ExpectLog:
            return "expect-log";
        case ScriptCommand::Kind::ExpectFile:
            return "expect-file";
        case ScriptCommand::Kind::Sim:
            return "sim";
        case ScriptCommand::Kind::Quit:
            return "quit";
    }
    return "?";
}
}  // namespace

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::string fileName,
                           AutomationHost& host)
    : commands_(std::move(commands)), fileName_(std::move(fileName)), host_(host) {}

// Stops the script and records why, as in "smoke.txt:12: scene Menu: no such scene". A later
// failure does not replace the first.
void ScriptRunner::fail(const ScriptCommand& c, const std::string& what) {
    if (failure_.empty()) {
        failure_ = fileName_ + ":" + std::to_string(c.line) + ": " + commandName(c.kind) + " " +
                   (c.args.empty() ? "" : c.args[0]) + ": " + what;
    }
    // Moving past the last command and clearing both kinds of waiting leaves no command for later
    // frames to run.
    next_ = commands_.size();
    pendingFrames_ = 0;
    waiting_ = false;
}

// Blames the line that was under way when the program closed. It does nothing once the script has
// finished or failed, so an earlier failure keeps its message.
void ScriptRunner::endedEarly() {
    if (finished() || failed()) {
        return;
    }
    // A frames, wait or scene line still counting is the line cut short; otherwise the next.
    const bool counting = pendingFrames_ > 0 || waiting_;
    if (!counting && next_ >= commands_.size()) {
        return;  // only the release of the last press or click was left
    }
    // next_ already points past a command that is counting: with a wait at index 4 under way next_
    // is 5, and the failure names index 4.
    fail(commands_[counting ? next_ - 1 : next_], "the program ended before the script did");
}

void ScriptRunner::beginFrame(float unscaledSeconds) {
    // A press, click or mouse line went down in the last frame and is let go now. Releasing comes
    // before any new command, so two press lines in a row give the host a key up and then the next
    // key down.
    if (holding_) {
        if (!heldKey_.empty()) {
            host_.keyUp(heldKey_);
        }
        if (heldButton_ >= 0) {
            host_.mouseButton(heldButton_, false);
        }
        heldKey_.clear();
        // -1 stands for no button, since 0 is a real one.
        heldButton_ = -1;
        holding_ = false;
    }
    // A drag moves half way, then all the way, then lets go: one step a frame.
    if (dragStep_ > 0) {
        // From (0, 0) to (100, 40) the pointer goes to (50, 20), then to (100, 40), and the button
        // is released a frame later. With the press itself that is four frames; the next command
        // runs in the fifth.
        if (dragStep_ == 1) {
            host_.movePointer(dragFrom_ + (dragTo_ - dragFrom_) * 0.5f);
        } else if (dragStep_ == 2) {
            host_.movePointer(dragTo_);
        } else {
            host_.mouseButton(0, false);
        }
        dragStep_ = dragStep_ == 3 ? 0 : dragStep_ + 1;
        return;
    }
    // The count was set in an earlier frame, so "frames 1" lets the next command run in the very
    // next beginFrame, and "frames 3" in the third.
    if (pendingFrames_ > 0) {
        --pendingFrames_;
        if (pendingFrames_ > 0) {
            return;
        }
    }
    if (waiting_) {
        waitLeft_ -= unscaledSeconds;
        // The small margin absorbs the rounding left by subtracting many frame times, which could
        // otherwise cost one more frame.
        if (waitLeft_ > 1e-6) {
            return;
        }
        waiting_ = false;
    }
    // Commands that take no time run back to back in one frame. next_ moves on before run is
    // called, so a command that ends the frame is not repeated, and the end position that fail
    // sets is not changed afterwards.
    while (next_ < commands_.size() && failure_.empty()) {
        const ScriptCommand& c = commands_[next_++];
        if (!run(c)) {
            return;
        }
    }
}

// Carries out one command. True means the next may follow in the same frame, false that this frame
// must pass first. After a failure the result makes no difference, as the loop in beginFrame also
// stops on a recorded failure.
bool ScriptRunner::run(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // Relies on the parser giving every command at least one word; a list built in another way has
    // to do the same.
    const std::string& a0 = c.args[0];
    switch (c.kind) {
        case Kind::Wait:
            if (c.number <= 0) {
                return true;
            }
            waiting_ = true;
            waitLeft_ = c.number;
            return false;
        case Kind::Frames:
            pendingFrames_ = static_cast<int>(c.number);
            return pendingFrames_ == 0;
        case Kind::Press:
            if (!host_.keyDown(a0)) {
                fail(c, "unknown key");
                return false;
            }
            holding_ = true;
            heldKey_ = a0;
            return false;
        // Unlike press, this leaves holding_ unset: the key stays down until a keyup line, and the
        // script goes on in the same frame.
        case Kind::KeyDown:
            if (!host_.keyDown(a0)) {
                fail(c, "unknown key");
            }
            return true;
        case Kind::KeyUp:
            if (!host_.keyUp(a0)) {
                fail(c, "unknown key");
            }
            return true;
        case Kind::Click: {
            std::string why;
            // The element is looked up when the line runs, so it must be shown and clickable by
            // then; if not, the host's explanation becomes the failure text.
            const auto point = host_.clickPoint(a0, &why);
            if (!point) {
                fail(c, why);
                return false;
            }
            host_.movePointer(*point);
            host_.mouseButton(0, true);
            // Hands the release to the next beginFrame, so the button is down for this frame.
            holding_ = true;
            heldButton_ = 0;
            return false;
        }
        case Kind::Mouse:
            host_.movePointer({c.x, c.y});
            host_.mouseButton(c.button, true);
            holding_ = true;
            heldButton_ = c.button;
            return false;
        case Kind::MouseDown:
            host_.movePointer({c.x, c.y});
            host_.mouseButton(c.button, true);
            return false;  // held until its mouseup
        case Kind::MouseUp:
            host_.mouseButton(c.button, false);
            return false;
        case Kind::Drag: {
            std::string why;
            const auto point = host_.clickPoint(a0, &why);
            if (!point) {
                fail(c, why);
                return false;
            }
            dragFrom_ = *point;
            dragTo_ = {c.x, c.y};
            host_.movePointer(dragFrom_);
            host_.mouseButton(0, true);
            dragStep_ = 1;
            return false;
        }
        case Kind::Move:
            host_.movePointer({c.x, c.y});
            return true;
        case Kind::Tap:
            // A touch screen's tap: the finger lands somewhere new and lifts in the same frame.
            host_.movePointer({c.x, c.y});
            // Down and up both go out here, so nothing is left to hold and holding_ stays unset.
            host_.mouseButton(0, true);
            host_.mouseButton(0, false);
            return false;
        case Kind::Scroll:
            host_.scroll(static_cast<float>(c.number));
            return false;  // the wheel turns in this frame
        case Kind::Scene:
            if (!host_.loadScene(a0)) {
                fail(c, "no such scene");
                return false;
            }
            pendingFrames_ = 1;  // the switch happens at the end of this frame
            return false;
        case Kind::Screenshot:
        case Kind::Dump: {
            // The name is checked before the host sees it, so a refused one fails the line without
            // asking for a file.
            if (!isFolderRelativePath(a0)) {
                fail(c, "refused as a file name");
                return true;
            }
            std::string why;
            const bool ok =
                c.kind == Kind::Screenshot ? host_.screenshot(a0, &why) : host_.dump(a0, &why);
            if (!ok) {
                fail(c, why);
            }
            return true;
        }
        // This and the other expectations look once, at the state of this moment, and do not wait
        // for it to come true. A change that takes time needs a frames or wait line first.
        case Kind::ExpectScene: {
            const std::string found = host_.activeScene();
            if (found != a0) {
                fail(c, "expected '" + a0 + "', found '" + found + "'");
            }
            return true;
        }
        case Kind::ExpectPref: {
            const auto found = host_.pref(a0);
            if (!found || *found != c.args[1]) {
                fail(c, "expected '" + c.args[1] + "', found " +
                            (found ? "'" + *found + "'" : std::string("no value")));
            }
            return true;
        }
        case Kind::ExpectText: {
            const auto found = host_.text(a0);
            if (!found || *found != c.args[1]) {
                fail(c, "expected '" + c.args[1] + "', found " +
                            (found ? "'" + *found + "'" : std::string("no text label")));
            }
            return true;
        }
        case Kind::ExpectActive: {
            const auto found = host_.active(a0);
            const bool want = c.args[1] == "true";
            if (!found || *found != want) {
                fail(c, std::string("expected ") + (want ? "true" : "false") + ", found " +
                            (found ? (*found ? "true" : "false") : "no object"));
            }
            return true;
        }
        case Kind::ExpectField: {
            const std::string& what = c.args[1];
            // The parser has made sure of the dot: "Door.open" asks for field "open" of component
            // "Door".
            const auto dot = what.find('.');
            const auto found = host_.field(a0, what.substr(0, dot), what.substr(dot + 1));
            if (!found || *found != c.args[2]) {
                fail(c, "expected " + what + " '" + c.args[2] + "', found " +
                            (found ? "'" + *found + "'" : std::string("no such field")));
            }
            return true;
        }
        case Kind::ExpectMixer: {
            // Mixer values are decibels reached by float steps: a hundredth of a decibel is
            // far below anything audible and far above rounding.
            constexpr double kToleranceDb = 0.01;
            const auto found = host_.mixerValue(a0, c.args[1]);
            // With -3.5 expected, -3.505 passes and -3.52 fails.
            if (!found || std::abs(*found - c.number) > kToleranceDb) {
                fail(c, "expected " + c.args[1] + " " + formatNumber(c.number) + " dB, found " +
                            (found ? formatNumber(*found) + " dB"
                                   : std::string("no such mixer parameter")));
            }
            return true;
        }
        case Kind::ExpectLog:
            if (!host_.logContains(a0)) {
                fail(c, "expected the log line '" + a0 + "', found none");
            }
            return true;
        case Kind::ExpectFile:
            if (!isFolderRelativePath(a0)) {
                fail(c, "refused as a file name");
            } else if (!host_.fileExists(a0)) {
                fail(c, "expected the file, found none");
            }
            return true;
        case Kind::Sim: {
            std::string why;
            if (!host_.sim(a0, c.args[1], c.args[2], &why)) {
                fail(c, why);
            }
            return true;
        }
        // Returning false keeps later lines from running in this frame; if some remain, endedEarly
        // names the first of them.
        case Kind::Quit:
            host_.quit();
            return false;  // the program closes at the end of this frame
    }
    // Every case above returns, so only a value outside the listed kinds gets here.
    return true;
}

}  // namespace altar
