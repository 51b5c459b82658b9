#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/math/vec.h"

namespace altar {

// What a script may do to and ask of the running game. The program implements it over the
// real input, UI, renderer, content and storage; tests implement it over fakes.
class AutomationHost {
  public:
    virtual ~AutomationHost() = default;

    // Input for the current frame. False when the key name is unknown.
    virtual bool keyDown(std::string_view key) = 0;
    virtual bool keyUp(std::string_view key) = 0;
    virtual void mouseButton(int button, bool down) = 0;
    virtual void movePointer(Vec2 screen) = 0;
    virtual void scroll(float amount) = 0;
    // Closes the program at the end of the frame, as a player closing its window does.
    virtual void quit() = 0;
    // The screen centre of the UI element at the path, if it is shown and clickable;
    // otherwise an explanation in `why`.
    virtual std::optional<Vec2> clickPoint(std::string_view path, std::string* why) = 0;

    virtual bool loadScene(std::string_view name) = 0;
    virtual bool screenshot(std::string_view file, std::string* why) = 0;
    virtual bool dump(std::string_view file, std::string* why) = 0;

    virtual std::string activeScene() = 0;
    // The stored value as text (an integer in decimal); empty when the key is absent.
    virtual std::optional<std::string> pref(std::string_view key) = 0;
    // The text of the label at the path; empty when there is no label there.
    virtual std::optional<std::string> text(std::string_view path) = 0;
    // Whether the object at the path is active in the hierarchy; empty when missing.
    virtual std::optional<bool> active(std::string_view path) = 0;
    // A declared field of the first component of that type on the object at the path, as a
    // dump writes it (texts without quotes, other values as JSON); empty when there is none.
    virtual std::optional<std::string> field(std::string_view path, std::string_view component,
                                             std::string_view fieldName) = 0;
    // The live value (decibels) of a parameter the mixer at that resource path exposes;
    // empty when there is no such mixer or parameter.
    virtual std::optional<float> mixerValue(std::string_view mixer, std::string_view parameter) = 0;
    virtual bool logContains(std::string_view line) = 0;
    // Relative to the data folder.
    virtual bool fileExists(std::string_view path) = 0;
    // Steers a simulated backend ("ads", "store"): sets its KEY to VALUE. False, with the
    // reason in `why`, for a subsystem the program does not simulate or a setting it refuses.
    virtual bool sim(std::string_view subsystem, std::string_view key, std::string_view value,
                     std::string* why) {
        (void)key;
        (void)value;
        if (why != nullptr) {
            *why = "no simulated subsystem '" + std::string(subsystem) + "'";
        }
        return false;
    }
};

}  // namespace altar
